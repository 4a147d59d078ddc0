#pragma once

#include <string>

#include "services/MaxSDKRewardedAds.h"

/// The rewarded video of the chest popups (the timed chest's and the idle chest's): the video's
/// outcome routed to the shown popup, the video shown from its commercial button, and the
/// notices of no video ready and of a video that failed. What the reward buys stays with each
/// popup.
class ChestVideo {
public:
    ChestVideo() = delete;

    /// Routes the video's reward to `popup.WatchADCompleted` and its load failures to
    /// `popup.WatchADFailed`, replacing the previous screen's handlers. Call it from the popup's
    /// OnEnable and `Stop` from its OnDisable.
    template <class Popup>
    static void Listen(Popup& popup) {
        MaxSDKRewardedAds::GetInstance()->SetAdsAction(
            [&popup](const std::string& unit, const platform::AdReward& reward) {
                popup.WatchADCompleted(unit, reward);
            },
            [&popup](const std::string& unit, const std::string& error) {
                popup.WatchADFailed(unit, error);
            });
    }
    /// Drops the handlers `Listen` set.
    static void Stop();
    /// Shows the loaded video; the notice "20118" when none is ready.
    static void Show();
    /// The notice "20119" of a video that failed to load.
    static void NoticeFailed();
};
