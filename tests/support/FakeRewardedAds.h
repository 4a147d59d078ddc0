#pragma once

#include <string>

#include "platform/RewardedAdService.h"

namespace testsupport {

/// A rewarded-video service scripted by the test: a video is ready or not, a shown video pays
/// out `rewardsPerShow` reward events (0: it closes without reward), and a load fails when
/// `failLoads` is set. What a show or load brings is delivered at the next frame's poll, as the
/// mediation service delivers its events. `Install()` makes one current for the engine's life.
class FakeRewardedAds : public platform::RewardedAdService {
public:
    bool ready = true;
    int rewardsPerShow = 1;
    bool failLoads = false;
    int shows = 0;
    int loads = 0;

    /// Makes a new fake the current service and returns it.
    static FakeRewardedAds& Install();

    void Load(const std::string& adUnitId) override;
    bool IsReady(const std::string& adUnitId) override;
    void Show(const std::string& adUnitId) override;
    void Poll(double now) override;

    /// The service reports a failed load at the next poll (as the network does on its own).
    void FailNextLoad() { pendingLoadFailures_ += 1; }

private:
    int pendingRewards_ = 0;
    int pendingHidden_ = 0;
    int pendingLoadFailures_ = 0;
};

}  // namespace testsupport
