/*
 * Simulates rewarded videos with a queue of timed requests and a list of ready units. Load and
 * Show append to pending_, and Poll delivers whatever has come due, so nothing completes unless
 * Poll keeps being called. A finished load puts its unit in ready_, and Show takes it out again.
 * Show itself fires displayed, or displayFailed when the unit is not ready.
 */
#include "platform/LocalRewardedAdService.h"

#include "platform/BuildSettings.h"

#include <algorithm>
#include <utility>

namespace platform {

void LocalRewardedAdService::Load(const std::string& adUnitId) {
    // The -1 marks a request whose deadline Poll has yet to set, as no clock is available here.
    // Initialisation is checked when the load comes due, so an Initialize made in the meantime
    // still counts.
    pending_.push_back({Pending::Kind::Load, adUnitId, -1, loadSeconds});
}

bool LocalRewardedAdService::IsReady(const std::string& adUnitId) {
    return std::find(ready_.begin(), ready_.end(), adUnitId) != ready_.end();
}

void LocalRewardedAdService::Show(const std::string& adUnitId) {
    const auto it = std::find(ready_.begin(), ready_.end(), adUnitId);
    if (it == ready_.end()) {
        displayFailed.Invoke(adUnitId, "no ad is ready");
        return;
    }
    // Readiness is used up before displayed fires, so a second Show needs another completed Load.
    ready_.erase(it);
    displayed.Invoke(adUnitId);
    pending_.push_back({Pending::Kind::Watch, adUnitId, -1, watchSeconds});
}

void LocalRewardedAdService::Poll(double now) {
    // Due requests are moved out first because handlers may append to pending_, which would
    // invalidate the iterator. Requests due in the same poll are delivered in the order they were
    // made.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due < 0) {
            // With a wait of 0.5 and a first poll at 10.0, the deadline is 10.5: a poll at 10.4
            // keeps the request and one at 10.6 delivers it.
            it->due = now + it->wait;
        }
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Handlers may load or show again; what they ask for counts from the next poll.
    for (const Pending& p : due) {
        if (p.kind == Pending::Kind::Load) {
            if (!initialized) {
                loadFailed.Invoke(p.unit, "the ad service is not initialised");
            } else if (!IsReady(p.unit)) {
                ready_.push_back(p.unit);
                loaded.Invoke(p.unit);
            } else {
                loaded.Invoke(p.unit);
            }
            continue;
        }
        // Read when the video ends, not when it starts. Any value other than "failed" and
        // "skipped" counts as earned.
        const std::string outcome =
            BuildSettings::HasCurrent()
                ? BuildSettings::Current().GetString("adsLocalOutcome", "earned")
                : std::string("earned");
        if (outcome == "failed") {
            displayFailed.Invoke(p.unit, "the video could not be played");
            continue;
        }
        if (outcome != "skipped") {
            // The reward comes before hidden, so a listener to hidden can already tell whether one
            // was granted.
            rewardReceived.Invoke(p.unit, AdReward{"reward", 1});
            revenuePaid.Invoke(p.unit);
        }
        hidden.Invoke(p.unit);
    }
}

}  // namespace platform
