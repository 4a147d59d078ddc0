/*
 * Plays animation clips by name and keeps a frame count beside the animator's own time. Awake must
 * run first, as it finds the animator, fills AniClips and takes the base speed. SetAnimation then
 * changes the current clip and UpdateFrame advances its count. Names are looked up in AniClips, so
 * one that is not there starts nothing.
 */
#include "battle/AnimationController.h"

#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

ENGINE_REGISTER_COMPONENT(AnimationController);

void AnimationController::Awake() {
    currentCharacter = GetGameObject();
    customAnimationSpeed = 1.0f;
    engine::Animator* animator = GetComponent<engine::Animator>();
    if (animator == nullptr)
        animator = GetComponentInChildren<engine::Animator>(true);
    curAnimator = animator;
    runTimeAnimator = animator ? animator->RuntimeController() : nullptr;
    SetAnimationClipsData();
    if (animator == nullptr)
        return;
    const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    // The match relies on states being named after their clips. The speed is read here, before
    // SetAnimation or UpdateFrame overwrites it with the scaled value, so a base of 1.2 with a
    // factor of 1.5 stays at 1.8 and does not compound.
    for (const auto& [name, clip] : AniClips) {
        if (state.IsName(name)) {
            currentClip = clip;
            currentClipName = name;
            originalAnimatipnSpeed = animator->speed;
            break;
        }
    }
    animator->applyRootMotion = true;
}

void AnimationController::SetAnimationClipsData() {
    AniClips.clear();
    if (!runTimeAnimator)
        return;
    for (const ClipPtr& clip : runTimeAnimator->AnimationClips()) {
        if (!GetAniClip(clip->name))
            AniClips.emplace_back(clip->name, clip);
    }
}

AnimationController::ClipPtr AnimationController::GetAniClip(std::string_view aniClipName) const {
    for (const auto& [name, clip] : AniClips)
        if (name == aniClipName)
            return clip;
    return nullptr;
}

bool AnimationController::SetAnimation(std::string_view strSetName, float fFadeTime, bool isPlay) {
    ClipPtr clip = GetAniClip(strSetName);
    if (!clip)
        return false;
    if (engine::Animator* animator = curAnimator.Get()) {
        animator->speed = CurAniSpeed();
        if (isPlay)
            animator->Play(strSetName, -1, 0.0f);
        else
            animator->CrossFade(strSetName, fFadeTime);
    }
    currentClip = std::move(clip);
    currentClipName = strSetName;
    currentFrame = 0.0f;
    return true;
}

const std::string& AnimationController::GetCurrentAniClipName() const {
    static const std::string none;
    return currentClip ? currentClip->name : none;
}

std::shared_ptr<const engine::RuntimeAnimatorController> AnimationController::RunTimeAnimator()
    const {
    const engine::Animator* animator = curAnimator.Get();
    return animator ? animator->RuntimeController() : nullptr;
}

float AnimationController::NormalizedTime() const {
    const engine::Animator* animator = curAnimator.Get();
    return animator ? animator->CurrentNormalizedTime(0) : 0.0f;
}

void AnimationController::UpdateFrame() {
    engine::Animator* animator = curAnimator.Get();
    if (currentClip) {
        const float speed = CurAniSpeed();
        if (animator)
            animator->speed = speed;
        frameRate = currentClip->frameRate;
        maxTime = currentClip->length;
        // Only whole frames count: 0.55 s at 30 frames a second is 16.5, cut to 16, so
        // AnimationCenter turns true at frame 8.
        maxFrame = static_cast<float>(static_cast<int>(maxTime * frameRate));
        currentFrame += engine::Time::DeltaTime() * frameRate * speed;
    }
    if (NormalizedTime() >= 1.0f)
        currentFrame = 0.0f;
}

engine::Routine AnimationController::SetAttackAni() {
    co_await engine::WaitForSeconds(attackspeed);
    // The name is read after the wait to get the clip current by then, and copied because
    // SetAnimation assigns currentClipName from the view it is given.
    const std::string clip = currentClipName;
    SetAnimation(clip, 0.0f, false);
}
