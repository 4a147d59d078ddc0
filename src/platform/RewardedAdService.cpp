/*
 * Gives the ad service interface its do-nothing defaults and routes access to the shared instance
 * through one slot. A subclass overrides what it supports; the rest stays silent, and IsReady
 * answers false.
 */
#include "platform/RewardedAdService.h"

#include "engine/core/TeardownHook.h"
#include "platform/CurrentSlot.h"
#include "platform/LocalRewardedAdService.h"

#include <utility>

namespace platform {

namespace {

using AdServiceSlot = CurrentSlot<RewardedAdService, LocalRewardedAdService>;

// The stand-in's pending videos and listeners live as long as the engine.
const engine::TeardownHook kForgetAdService([] { AdServiceSlot::Set(nullptr); });

}  // namespace

void RewardedAdService::SetSdkKey(const std::string& /*key*/) {}
void RewardedAdService::SetUserId(const std::string& /*userId*/) {}
void RewardedAdService::Initialize() {}
void RewardedAdService::Load(const std::string& /*adUnitId*/) {}
bool RewardedAdService::IsReady(const std::string& /*adUnitId*/) {
    return false;
}
void RewardedAdService::Show(const std::string& /*adUnitId*/) {}
void RewardedAdService::Poll(double /*now*/) {}

RewardedAdService& RewardedAdService::Current() {
    return AdServiceSlot::Get();
}

// The slot takes ownership of the service. Events are members of the service object, so listeners
// added to the previous one do not carry over and must be added again.
void RewardedAdService::SetCurrent(std::unique_ptr<RewardedAdService> service) {
    AdServiceSlot::Set(std::move(service));
}

void RewardedAdService::ResetCurrent() {
    AdServiceSlot::Reset();
}

}  // namespace platform
