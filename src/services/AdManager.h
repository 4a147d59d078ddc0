#pragma once

#include <functional>
#include <string>

#include "engine/core/Subscription.h"

/// The engine's rewarded-video ads service as the login scene starts it and the older home
/// screen uses it. That service does not exist on this machine: it runs on the local
/// rewarded-video service under its own placement (`placeIdService`), which prepares a video
/// when the service starts and again after each shown one. Only a video watched to its reward
/// counts as watched; one closed before it is a skip, one that could not play a failure.
class AdManager {
public:
    /// How a shown video ended.
    enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

    /// The placement the rewarded video is played for.
    static constexpr const char* placeIdService = "rewardedVideo";

    static AdManager& Instance();

    bool isInitialize = false;
    bool isShowServiceAd = true;
    /// A video of the placement is prepared (set when it loaded, cleared when one starts).
    bool isServiceAdReady = false;
    std::function<void()> successCallback;
    std::function<void(const std::string&)> failureCallback;

    /// Starts the service once per run (when service ads are on): listens to it and has a video
    /// prepared.
    void InitAD();
    /// Stores the callbacks and shows a video when one is ready; false otherwise.
    bool ShowVideoAD(std::function<void()> success,
                     std::function<void(const std::string&)> failure);
    /// Shows the placement's video when the service has one ready; false otherwise. The stored
    /// callbacks hear how it ended.
    bool ShowVideoADService();
    /// A video was watched: the game server hears of it, then `successCallback` runs.
    void AdWatchedSuccess();

    // The service's listener.
    void OnServiceAdsReady(const std::string& placementId);
    void OnServiceAdsDidError(const std::string& message);
    void OnServiceAdsDidStart(const std::string& placementId);
    void OnServiceAdsDidFinish(const std::string& placementId, ShowResult result);

private:
    engine::Subscription loaded_, loadFailed_, displayed_, displayFailed_, reward_, hidden_;
    /// The video being shown paid its reward.
    bool earned_ = false;
};
