#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

/// The animation driver on a battle unit's model. It wraps the model's animator: collects the
/// controller's clips by name, starts clips by name (played from the start or cross-faded), plays
/// them at a speed made of the animator's own speed times a factor the unit sets, counts frames of
/// the current clip and answers the timing questions of the unit states. Times are the animator
/// state's normalised time on layer 0 (elapsed / length, growing past 1), which the engine
/// advances once per frame after the frame's updates.
class AnimationController : public engine::Component {
    ENGINE_COMPONENT(AnimationController)
public:
    using ClipPtr = std::shared_ptr<const engine::AnimationClip>;

    /// Rebuilds AniClips from the animator's controller: every clip under its name, in the
    /// controller's order; of two clips with one name the first is kept.
    void SetAnimationClipsData();

    /// Starts the clip of that name at CurAniSpeed: from its start when `isPlay`, else a
    /// cross-fade over `fFadeTime` (a fraction of the length of the state being left). The clip
    /// becomes the current one and the frame counter restarts. False, changing nothing, when no
    /// clip has that name.
    bool SetAnimation(std::string_view strSetName, float fFadeTime, bool isPlay);

    /// The current clip's own name; empty before the first clip.
    const std::string& GetCurrentAniClipName() const;
    /// The clip of that name, or null.
    ClipPtr GetAniClip(std::string_view aniClipName) const;

    /// Advances the frame counter by the frame's scaled time x frame rate x CurAniSpeed (with a
    /// current clip, after applying the speed again), and restarts it when the animator's current
    /// state has reached a normalised time of 1. Called once per frame by the unit.
    void UpdateFrame();

    /// The animator's current state has reached a normalised time of 1 or more.
    bool AnimationEnd() const { return NormalizedTime() >= 1.0f; }
    /// The frame counter has reached half of the clip's whole frames.
    bool AnimationCenter() const { return currentFrame >= maxFrame * 0.5f; }
    /// Normalised time of the current state >= 0.5.
    bool CurrentAniCheck() const { return NormalizedTime() >= 0.5f; }
    /// Normalised time of the current state >= fCheckTime.
    bool CurrentAniNormalizedTimeCheck(float fCheckTime) const {
        return NormalizedTime() >= fCheckTime;
    }
    /// The current clip is marked looping (false without a clip).
    bool CheckLoop() const { return currentClip && currentClip->isLooping; }
    /// The animator's current state's normalised time on layer 0; 0 without an animator or state.
    float NormalizedTime() const;

    /// The delayed attack replay: waits AttackSpeed seconds of scaled time, then cross-fades with
    /// no transition to the clip current then. Nothing starts it.
    engine::Routine SetAttackAni();
    /// Always 0.
    float TimeToFrame() const { return 0.0f; }
    /// Always 0.
    float FrameToTime() const { return 0.0f; }

    // Properties.
    engine::GameObject* CurrentCh() const { return currentCharacter.Get(); }
    engine::Animator* CurAnimator() const { return curAnimator.Get(); }
    void SetCurAnimator(engine::Animator* animator) { curAnimator = animator; }
    /// The animator's controller now (the one taken at creation is kept in runTimeAnimator).
    std::shared_ptr<const engine::RuntimeAnimatorController> RunTimeAnimator() const;
    void SetRunTimeAnimator(std::shared_ptr<const engine::RuntimeAnimatorController> controller) {
        runTimeAnimator = std::move(controller);
    }
    const ClipPtr& CurClip() const { return currentClip; }
    const std::string& CurClipName() const { return currentClipName; }
    float FrameRate() const { return frameRate; }
    float CurFrame() const { return currentFrame; }
    float MaxFrame() const { return maxFrame; }
    float MaxTime() const { return maxTime; }
    float OriAniSpeed() const { return originalAnimatipnSpeed; }
    float CustomAniSpeed() const { return customAnimationSpeed; }
    void SetCustomAniSpeed(float speed) { customAnimationSpeed = speed; }
    float AttackSpeed() const { return attackspeed; }
    void SetAttackSpeed(float seconds) { attackspeed = seconds; }
    /// The speed every clip plays at: the animator's own speed x the unit's factor.
    float CurAniSpeed() const { return originalAnimatipnSpeed * customAnimationSpeed; }

    /// Every clip of the controller by name, in the controller's order.
    std::vector<std::pair<std::string, ClipPtr>> AniClips;
    /// Kept with the timing fields; no operation uses it.
    float attackcooltime = 0.0f;

protected:
    /// Setup: finds the animator (on the object, else the first among its children), its clips
    /// and the clip playing now, whose speed becomes the animator's own speed; root motion on.
    void Awake() override;

private:
    engine::Ref<engine::GameObject> currentCharacter;
    engine::Ref<engine::Animator> curAnimator;
    std::shared_ptr<const engine::RuntimeAnimatorController> runTimeAnimator;
    ClipPtr currentClip;
    std::string currentClipName;
    float frameRate = 0.0f;
    float currentFrame = 0.0f;
    float maxFrame = 0.0f;
    float maxTime = 0.0f;
    float originalAnimatipnSpeed = 0.0f;
    float customAnimationSpeed = 1.0f;
    float attackspeed = 0.0f;
};
