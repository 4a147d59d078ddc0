/*
 * Keeps a rewarded video on hand for one ad unit. InitializeRewardedAds picks the unit, subscribes
 * and loads; a closed or undisplayable video triggers another load at once, a failed load one
 * after a growing delay. The caller's actions sit in separate subscriptions, so replacing them
 * leaves this loop running.
 */
#include "services/MaxSDKRewardedAds.h"

#include "engine/core/Reflection.h"
#include "platform/BuildSettings.h"

#include <algorithm>
#include <cmath>
#include <utility>

ENGINE_REGISTER_COMPONENT(MaxSDKRewardedAds);

// Doubles per attempt and stops growing at the sixth: attempt 1 gives 2, attempt 3 gives 8,
// attempt 6 or later gives 64.
float MaxSDKRewardedAds::RetryDelay(int attempt) {
    return std::pow(2.0f, static_cast<float>(std::min(6, attempt)));
}

void MaxSDKRewardedAds::InitializeRewardedAds() {
    // Without build settings (an engine started bare) the unit stays as it was.
    if (platform::BuildSettings::HasCurrent())
        adUnitId = platform::BuildSettings::Current().GetString("adsRewardedUnitId", "");
    platform::RewardedAdService& ads = platform::RewardedAdService::Current();
    // _isLoaded records that these subscriptions exist, not that a video is ready; a repeated call
    // only rereads the unit and loads again.
    if (!_isLoaded) {
        loadedSub_ = ads.loaded.Subscribe([this](const std::string&) { retryAttempt = 0; });
        loadFailedSub_ = ads.loadFailed.Subscribe([this](const std::string&, const std::string&) {
            ++retryAttempt;
            Invoke("LoadRewardedAd", RetryDelay(retryAttempt), [this] { LoadRewardedAd(); });
        });
        displayFailedSub_ = ads.displayFailed.Subscribe(
            [this](const std::string&, const std::string&) { LoadRewardedAd(); });
        hiddenSub_ = ads.hidden.Subscribe([this](const std::string&) { LoadRewardedAd(); });
        _isLoaded = true;
    }
    LoadRewardedAd();
}

void MaxSDKRewardedAds::LoadRewardedAd() {
    platform::RewardedAdService::Current().Load(adUnitId);
}

void MaxSDKRewardedAds::SetAdsAction(SuccessAct successAct, FailAct failAct) {
    // Drops the earlier pair first, so an empty action leaves its event with no caller's action.
    ResetAdsAction();
    platform::RewardedAdService& ads = platform::RewardedAdService::Current();
    if (successAct) {
        successSub_ = ads.rewardReceived.Subscribe(std::move(successAct));
    }
    if (failAct) {
        failSub_ = ads.loadFailed.Subscribe(std::move(failAct));
    }
}

void MaxSDKRewardedAds::ResetAdsAction() {
    successSub_.Reset();
    failSub_.Reset();
}

bool MaxSDKRewardedAds::ShowAds() {
    platform::RewardedAdService& ads = platform::RewardedAdService::Current();
    if (!ads.IsReady(adUnitId)) {
        return false;
    }
    ads.Show(adUnitId);
    return true;
}
