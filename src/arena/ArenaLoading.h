#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class FadeOut;

/// The versus intro of an arena fight: the player's panel and the opponent's slide to the
/// horizontal centre of the screen, the centre image to the vertical centre; once the centre
/// image has been near its target for more than a second it grows while everything fades out
/// over a second, and then the intro removes itself. It does all of it by itself wherever a
/// scene or a screen places it.
class ArenaLoading : public engine::Component {
    ENGINE_COMPONENT(ArenaLoading)
public:
    static void Reflect(engine::TypeBuilder<ArenaLoading>& builder);

    /// The target x of both side panels and the target y of the centre image, in screen units:
    /// the centre of a 1080 x 1920 screen until InitArenaInfo takes the real one.
    float IngameCenterPosX = 540.0f;
    float IngameCenterPosY = 960.0f;
    engine::Ref<engine::RectTransform> MyInfoImageTransform;
    engine::Ref<engine::RectTransform> TargetImageTransform;
    engine::Ref<engine::RectTransform> CenterImgaeTransform;
    engine::Ref<engine::GameObject> MyInfoParent;
    engine::Ref<engine::Text> MyName;
    engine::Ref<engine::Text> MyRankPoint;
    engine::Ref<engine::GameObject> TargetInfoParent;
    engine::Ref<engine::Text> TargetName;
    engine::Ref<engine::Text> TargetRankPoint;
    /// Seconds the centre image has spent near its target.
    float FadeOutStartTime = 0.0f;
    engine::Ref<engine::GameObject> CenterImgae;
    engine::Ref<engine::GameObject> BG;
    engine::Ref<engine::GameObject> MyRankBG;
    engine::Ref<engine::GameObject> MyRankProphy;
    engine::Ref<engine::GameObject> TargetRankBG;
    engine::Ref<engine::GameObject> TargetProphy;
    bool FadeoutStart = false;
    /// The fade whose end removes the intro (the one on the opponent's rank points).
    engine::Ref<FadeOut> fadecheck;

    /// Fills both sides (names as written, points with thousands separators) and takes the
    /// centre from the screen size.
    void InitArenaInfo(const std::string& userName, int userRankPoint,
                       const std::string& targetName, int targetRankPoint);

protected:
    void Start() override;
    void Update() override;

private:
    /// Starts the fade-out of every faded part and keeps the one that ends the intro.
    void StartFades();
};
