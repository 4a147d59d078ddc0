#pragma once

#include <string>
#include <vector>

#include "platform/RewardedAdService.h"

namespace platform {

/// The stand-in that works on this machine: a load completes after `loadSeconds`; a shown
/// video runs `watchSeconds` and ends as the build setting `adsLocalOutcome` says: "earned"
/// (the reward, then hidden), "skipped" (hidden without reward) or "failed" (display failed).
/// A load before `Initialize` fails. A shown video is no longer ready.
class LocalRewardedAdService : public RewardedAdService {
public:
    double loadSeconds = 0.5;
    double watchSeconds = 2.0;

    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    void SetUserId(const std::string& id) override { userId = id; }
    void Initialize() override { initialized = true; }
    void Load(const std::string& adUnitId) override;
    bool IsReady(const std::string& adUnitId) override;
    void Show(const std::string& adUnitId) override;
    void Poll(double now) override;

    std::string sdkKey;
    std::string userId;
    bool initialized = false;

private:
    struct Pending {
        enum class Kind { Load, Watch } kind;
        std::string unit;
        double due = -1;  // set at the first poll after the request
        double wait = 0;
    };
    std::vector<Pending> pending_;
    std::vector<std::string> ready_;
};

}  // namespace platform
