#pragma once

#include <functional>
#include <string>

#include "engine/core/Subscription.h"
#include "platform/RewardedAdService.h"
#include "tables/MonoSingleton.h"

/// The rewarded-video wrapper the lobby and battle screens use. It keeps one rewarded ad of the
/// mediation service loaded (loading again after each closed or failed video, and retrying a
/// failed load after 2, 4, ... 64 seconds), and hands the reward and the load failures to the
/// one screen that is open. A screen grants its reward only from the reward event: a video
/// closed before its reward was earned grants nothing.
class MaxSDKRewardedAds : public MonoSingleton<MaxSDKRewardedAds> {
    ENGINE_COMPONENT(MaxSDKRewardedAds)
public:
    using SuccessAct = std::function<void(const std::string& adUnitId, const platform::AdReward&)>;
    using FailAct = std::function<void(const std::string& adUnitId, const std::string& error)>;

    std::string adUnitId = "YOUR_AD_UNIT_ID";
    int retryAttempt = 0;
    bool _isLoaded = false;

    /// Subscribes the wrapper's handlers once, then asks for a load.
    void InitializeRewardedAds();
    /// The open screen's handlers: the reward and the load failures. A previous pair is
    /// removed first.
    void SetAdsAction(SuccessAct successAct, FailAct failAct);
    void ResetAdsAction();
    /// Shows the loaded video; false when none is ready.
    bool ShowAds();
    void LoadRewardedAd();

    /// Seconds before the next retry after `attempt` failed loads.
    static float RetryDelay(int attempt);

private:
    engine::Subscription loadedSub_, loadFailedSub_, displayFailedSub_, hiddenSub_;
    engine::Subscription successSub_, failSub_;
};
