#pragma once

#include <string>
#include <vector>

#include "platform/RewardedAdService.h"

namespace testsupport {

/// A rewarded-video service scripted by the test: a video is ready or not, a shown video pays
/// out `rewardsPerShow` reward events (0: it closes without reward) or fails to play
/// (`failShows`), and a load fails when `failLoads` is set (otherwise a load while `ready`
/// reports the video loaded). What a show or load brings is delivered at the next frame's poll,
/// with the ad unit it was asked for, as the mediation service delivers its events. `Install()`
/// makes one current for the engine's life.
class FakeRewardedAds : public platform::RewardedAdService {
public:
    bool ready = true;
    int rewardsPerShow = 1;
    bool failLoads = false;
    bool failShows = false;
    int shows = 0;
    int loads = 0;

    /// Makes a new fake the current service and returns it.
    static FakeRewardedAds& Install();

    void Load(const std::string& adUnitId) override;
    bool IsReady(const std::string& adUnitId) override;
    void Show(const std::string& adUnitId) override;
    void Poll(double now) override;

    /// The service reports a failed load of `adUnitId` at the next poll (as the network does
    /// on its own).
    void FailNextLoad(const std::string& adUnitId = "fake-unit") {
        pending_.push_back({Kind::LoadFailed, adUnitId});
    }

private:
    enum class Kind { LoadFailed, Loaded, Displayed, DisplayFailed, Reward, Hidden };
    struct Pending {
        Kind kind;
        std::string unit;
    };
    std::vector<Pending> pending_;
};

}  // namespace testsupport
