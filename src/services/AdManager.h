#pragma once

#include <functional>
#include <string>

/// The engine's rewarded-video ads service as the login scene starts it. No such service runs
/// on this machine: initialising marks it started, and no video is ever ready, so a show
/// answers false and the caller shows its own notice.
class AdManager {
public:
    static AdManager& Instance();

    bool isInitialize = false;
    bool isShowServiceAd = true;
    bool isServiceAdReady = false;
    std::function<void()> successCallback;
    std::function<void(const std::string&)> failureCallback;

    /// Starts the service once per run (when service ads are on).
    void InitAD();
    /// Stores the callbacks and shows a video when one is ready; false otherwise.
    bool ShowVideoAD(std::function<void()> success,
                     std::function<void(const std::string&)> failure);
};
