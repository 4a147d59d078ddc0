/*
 * Runs one round of loading and showing a rewarded video for a single placement. LoadRewardedVideo
 * drops the former round, stores the two actions, subscribes and requests a video; the loaded
 * event sets isLoaded, which ShowRewardedVideo uses up. A reward only sets _succeed, and the
 * hidden event then decides whether the success action runs. Nothing here loads again after a
 * show, so each round starts with LoadRewardedVideo.
 */
#include "services/FacebookVideoAD.h"

#include "engine/core/Reflection.h"
#include "platform/BuildSettings.h"
#include "platform/RewardedAdService.h"

#include <utility>

ENGINE_REGISTER_COMPONENT(FacebookVideoAD);

std::string FacebookVideoAD::PlacementId() {
    return platform::BuildSettings::Current().GetString("adsSecondPlacementId", "");
}

void FacebookVideoAD::LoadRewardedVideo(std::function<void()> successAction,
                                        std::function<void()> failAction) {
    // Must come before the moves below, because it also clears both stored actions.
    ResetDelegate();
    successAction_ = std::move(successAction);
    failAction_ = std::move(failAction);
    platform::RewardedAdService& ads = platform::RewardedAdService::Current();
    const std::string placement = PlacementId();
    loaded_ = ads.loaded.Subscribe([this, placement](const std::string& unit) {
        if (unit == placement) {
            isLoaded = true;
            didClose = false;
        }
    });
    reward_ = ads.rewardReceived.Subscribe(
        [this, placement](const std::string& unit, const platform::AdReward&) {
            if (unit == placement) {
                _succeed = true;
            }
        });
    failed_ =
        ads.displayFailed.Subscribe([this, placement](const std::string& unit, const std::string&) {
            if (unit == placement && failAction_) {
                failAction_();
            }
        });
    closed_ = ads.hidden.Subscribe([this, placement](const std::string& unit) {
        if (unit != placement) {
            return;
        }
        didClose = true;
        // Only an earned reward counts as watched.
        const bool earned = std::exchange(_succeed, false);
        if (earned && successAction_) {
            successAction_();
        }
    });
    ads.Load(placement);
}

void FacebookVideoAD::ShowRewardedVideo(std::function<void()> NotLoadAct) {
    if (isLoaded) {
        // One load allows one show: a second call runs NotLoadAct until another loaded event
        // arrives.
        isLoaded = false;
        platform::RewardedAdService::Current().Show(PlacementId());
    } else if (NotLoadAct) {
        NotLoadAct();
    }
}

// didClose keeps its value here; the next loaded event clears it.
void FacebookVideoAD::ResetDelegate() {
    loaded_.Reset();
    reward_.Reset();
    failed_.Reset();
    closed_.Reset();
    successAction_ = nullptr;
    failAction_ = nullptr;
    isLoaded = false;
    _succeed = false;
}
