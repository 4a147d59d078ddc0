/*
 * Plays one rewarded-video placement and turns the ad service's events into a single outcome for
 * the caller. InitAD subscribes and asks for the first video, and without it no show succeeds.
 * ShowVideoAD stores the two callbacks and shows a ready video; control then comes back through
 * the subscriptions. A reward event only marks earned_, while the hidden or display-failed event
 * picks the outcome, runs a callback and loads the next video.
 */
#include "services/AdManager.h"

#include "engine/core/TeardownHook.h"
#include "platform/RewardedAdService.h"
#include "state/EventRequests.h"
#include "state/GameData.h"

#include <memory>
#include <utility>

namespace {

// A function-local static exists from its first use, so the hook below and Instance() can reach
// the slot whatever the order of static initialisation.
std::unique_ptr<AdManager>& AdManagerSlot() {
    static std::unique_ptr<AdManager> instance;
    return instance;
}

// Started once per run: the run ends with the engine.
const engine::TeardownHook kForget([] { AdManagerSlot().reset(); });

}  // namespace

AdManager& AdManager::Instance() {
    // After the teardown hook empties the slot, the next call builds a fresh manager whose
    // isInitialize is false, so InitAD has to run again.
    if (!AdManagerSlot()) {
        AdManagerSlot() = std::make_unique<AdManager>();
    }
    return *AdManagerSlot();
}

void AdManager::InitAD() {
    // With service ads off isInitialize stays false, so a later call can still start the service.
    if (!isShowServiceAd || isInitialize) {
        return;
    }
    isInitialize = true;
    platform::RewardedAdService& ads = platform::RewardedAdService::Current();
    // The local service carries other units too: only this placement's events are the service's.
    const std::string placement = placeIdService;
    loaded_ = ads.loaded.Subscribe([this, placement](const std::string& unit) {
        if (unit == placement) {
            OnServiceAdsReady(unit);
        }
    });
    loadFailed_ = ads.loadFailed.Subscribe(
        [this, placement](const std::string& unit, const std::string& error) {
            if (unit == placement) {
                OnServiceAdsDidError(error);
            }
        });
    displayed_ = ads.displayed.Subscribe([this, placement](const std::string& unit) {
        if (unit == placement) {
            OnServiceAdsDidStart(unit);
        }
    });
    displayFailed_ =
        ads.displayFailed.Subscribe([this, placement](const std::string& unit, const std::string&) {
            if (unit == placement) {
                OnServiceAdsDidFinish(unit, ShowResult::Failed);
            }
        });
    reward_ = ads.rewardReceived.Subscribe(
        [this, placement](const std::string& unit, const platform::AdReward&) {
            if (unit == placement) {
                // Only noted here; the outcome is reported when the video closes.
                earned_ = true;
            }
        });
    hidden_ = ads.hidden.Subscribe([this, placement](const std::string& unit) {
        if (unit == placement) {
            // Reads and clears the flag in one step: reward then hidden gives Finished, hidden
            // alone gives Skipped.
            OnServiceAdsDidFinish(
                unit, std::exchange(earned_, false) ? ShowResult::Finished : ShowResult::Skipped);
        }
    });
    // Comes after the subscriptions so that no event of this first load is missed.
    ads.Load(placement);
}

bool AdManager::ShowVideoAD(std::function<void()> success,
                            std::function<void(const std::string&)> failure) {
    successCallback = std::move(success);
    failureCallback = std::move(failure);
    return isShowServiceAd && ShowVideoADService();
}

bool AdManager::ShowVideoADService() {
    platform::RewardedAdService& ads = platform::RewardedAdService::Current();
    // Without the listener no end of the video would be heard.
    if (!isInitialize || !ads.IsReady(placeIdService)) {
        return false;
    }
    // Cleared before Show, so a reward left from an earlier video cannot count for this one.
    earned_ = false;
    ads.Show(placeIdService);
    return true;
}

void AdManager::AdWatchedSuccess() {
    // The reply is not handled here, so successCallback does not depend on the server's answer.
    GameData::GetInstance()->Send(EventRequests::RequestGetMissionAd{}, &GameData::EmptyCallback);
    if (successCallback) {
        successCallback();
    }
}

void AdManager::OnServiceAdsReady(const std::string&) {
    isServiceAdReady = true;
}

void AdManager::OnServiceAdsDidError(const std::string&) {}

void AdManager::OnServiceAdsDidStart(const std::string&) {
    isServiceAdReady = false;
}

void AdManager::OnServiceAdsDidFinish(const std::string&, ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            if (failureCallback) {
                failureCallback("AD Failed");
            }
            break;
        case ShowResult::Skipped:
            if (failureCallback) {
                failureCallback("User Skip");
            }
            break;
        case ShowResult::Finished:
            AdWatchedSuccess();
            break;
    }
    // The service prepares the next video.
    platform::RewardedAdService::Current().Load(placeIdService);
}
