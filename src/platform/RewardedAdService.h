#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace platform {

/// The reward a watched video grants, as the mediation service reports it.
struct AdReward {
    std::string label;
    int amount = 0;
};

/// The rewarded-video mediation SDK: an SDK key and a user id before initialisation; per ad
/// unit a load, a readiness question and a show; and its events, each with the ad unit id.
/// Several handlers may listen to one event; they run in the order they were added. Events
/// fire on the frame thread, from `Poll`, which `RewardedAdModule` calls once per frame.
class RewardedAdService {
public:
    virtual ~RewardedAdService() = default;

    engine::Event<const std::string&> loaded;
    engine::Event<const std::string&, const std::string&> loadFailed;  // (unit, error)
    engine::Event<const std::string&> displayed;
    engine::Event<const std::string&, const std::string&> displayFailed;  // (unit, error)
    engine::Event<const std::string&> clicked;
    /// The video was closed (earned, skipped or failed while shown).
    engine::Event<const std::string&> hidden;
    engine::Event<const std::string&, const AdReward&> rewardReceived;
    engine::Event<const std::string&> revenuePaid;

    virtual void SetSdkKey(const std::string& key);
    virtual void SetUserId(const std::string& userId);
    virtual void Initialize();
    virtual void Load(const std::string& adUnitId);
    virtual bool IsReady(const std::string& adUnitId);
    virtual void Show(const std::string& adUnitId);
    /// Delivers what is due at the unscaled time `now` (seconds).
    virtual void Poll(double now);

    /// The process-wide instance (the local stand-in until another is made current).
    static RewardedAdService& Current();
    static void SetCurrent(std::unique_ptr<RewardedAdService> service);
    static void ResetCurrent();
};

}  // namespace platform
