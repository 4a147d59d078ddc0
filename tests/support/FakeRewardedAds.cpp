#include "support/FakeRewardedAds.h"

#include <memory>

namespace testsupport {

FakeRewardedAds& FakeRewardedAds::Install() {
    auto fake = std::make_unique<FakeRewardedAds>();
    FakeRewardedAds& out = *fake;
    platform::RewardedAdService::SetCurrent(std::move(fake));
    return out;
}

void FakeRewardedAds::Load(const std::string&) {
    ++loads;
    if (failLoads)
        ++pendingLoadFailures_;
}

bool FakeRewardedAds::IsReady(const std::string&) {
    return ready;
}

void FakeRewardedAds::Show(const std::string&) {
    ++shows;
    pendingRewards_ += rewardsPerShow;
    ++pendingHidden_;
}

void FakeRewardedAds::Poll(double) {
    for (; pendingLoadFailures_ > 0; --pendingLoadFailures_)
        loadFailed.Invoke("fake-unit", "no fill");
    for (; pendingRewards_ > 0; --pendingRewards_)
        rewardReceived.Invoke("fake-unit", platform::AdReward{"reward", 1});
    for (; pendingHidden_ > 0; --pendingHidden_)
        hidden.Invoke("fake-unit");
}

}  // namespace testsupport
