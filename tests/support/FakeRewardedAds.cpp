/*
 * Imitates a rewarded-video service by turning load and show requests into queued events. The
 * requests call no handler themselves; polling empties the queue and raises the matching event for
 * each entry, so test code sees results only after a poll.
 */
#include "support/FakeRewardedAds.h"

#include <memory>
#include <utility>

namespace testsupport {

FakeRewardedAds& FakeRewardedAds::Install() {
    auto fake = std::make_unique<FakeRewardedAds>();
    FakeRewardedAds& out = *fake;
    platform::RewardedAdService::SetCurrent(std::move(fake));
    return out;
}

void FakeRewardedAds::Load(const std::string& adUnitId) {
    ++loads;
    // A failure wins over `ready`. With neither flag set nothing is queued, and the load stays
    // unanswered.
    if (failLoads)
        pending_.push_back({Kind::LoadFailed, adUnitId});
    else if (ready)
        pending_.push_back({Kind::Loaded, adUnitId});
}

// One flag answers for every ad unit.
bool FakeRewardedAds::IsReady(const std::string&) {
    return ready;
}

void FakeRewardedAds::Show(const std::string& adUnitId) {
    ++shows;
    if (failShows) {
        pending_.push_back({Kind::DisplayFailed, adUnitId});
        return;
    }
    // Rewards arrive between the display and the close: with `rewardsPerShow` at 2, one show
    // queues four events, Displayed, Reward, Reward, Hidden.
    pending_.push_back({Kind::Displayed, adUnitId});
    for (int i = 0; i < rewardsPerShow; ++i)
        pending_.push_back({Kind::Reward, adUnitId});
    pending_.push_back({Kind::Hidden, adUnitId});
}

void FakeRewardedAds::Poll(double) {
    // In the order they were asked for; what the handlers ask for meanwhile (a new load after a
    // closed video) comes at the next poll.
    const std::vector<Pending> due = std::exchange(pending_, {});
    // The batch is a separate local list, so a handler that queues more cannot invalidate this
    // iteration.
    for (const Pending& p : due) {
        switch (p.kind) {
            case Kind::LoadFailed:
                loadFailed.Invoke(p.unit, "no fill");
                break;
            case Kind::Loaded:
                loaded.Invoke(p.unit);
                break;
            case Kind::Displayed:
                displayed.Invoke(p.unit);
                break;
            case Kind::DisplayFailed:
                displayFailed.Invoke(p.unit, "the video could not be played");
                break;
            case Kind::Reward:
                rewardReceived.Invoke(p.unit, platform::AdReward{"reward", 1});
                break;
            case Kind::Hidden:
                hidden.Invoke(p.unit);
                break;
        }
    }
}

}  // namespace testsupport
