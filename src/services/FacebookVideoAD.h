#pragma once

#include <functional>
#include <string>

#include "engine/core/Subscription.h"
#include "tables/MonoSingleton.h"

/// The second ad network's rewarded video, one placement. On this machine it runs on the
/// local rewarded-video service under its own placement id (the setting
/// `adsSecondPlacementId`). Closing the video runs the success action only when its reward
/// was earned; a video closed before that grants nothing.
class FacebookVideoAD : public MonoSingleton<FacebookVideoAD> {
    ENGINE_COMPONENT(FacebookVideoAD)
public:
    bool isLoaded = false;
    bool didClose = false;
    bool _succeed = false;

    /// Loads a video for the placement with the two actions (either may be empty).
    void LoadRewardedVideo(std::function<void()> successAction, std::function<void()> failAction);
    /// Shows the loaded video, or runs `NotLoadAct` when none is loaded.
    void ShowRewardedVideo(std::function<void()> NotLoadAct);
    /// Forgets the actions and the video.
    void ResetDelegate();

    /// The placement the video plays for.
    static std::string PlacementId();

private:
    std::function<void()> successAction_;
    std::function<void()> failAction_;
    engine::Subscription loaded_, reward_, failed_, closed_;
};
