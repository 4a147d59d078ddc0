#include "arena/ArenaLoading.h"

#include <algorithm>

#include <glm/vec3.hpp>

#include "common_ui/FadeOut.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "platform/Format.h"

ENGINE_REGISTER_COMPONENT(ArenaLoading);

namespace {

// Adds a fade to `object` and starts it on the object's own image and on `text` (when given).
FadeOut* StartIntroFade(engine::GameObject* object, engine::Text* text) {
    if (!object)
        return nullptr;
    FadeOut* fade = object->AddComponent<FadeOut>();
    fade->ResetAnim(nullptr, text);
    return fade;
}

engine::GameObject* IntroTextObject(const engine::Ref<engine::Text>& text) {
    return text ? text->GetGameObject() : nullptr;
}

engine::RectTransform* IntroRectOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void ArenaLoading::Reflect(engine::TypeBuilder<ArenaLoading>& builder) {
    builder.Field("IngameCenterPosX", &ArenaLoading::IngameCenterPosX)
        .Field("IngameCenterPosY", &ArenaLoading::IngameCenterPosY)
        .Field("MyInfoParent", &ArenaLoading::MyInfoParent)
        .Field("MyName", &ArenaLoading::MyName)
        .Field("MyRankPoint", &ArenaLoading::MyRankPoint)
        .Field("TargetInfoParent", &ArenaLoading::TargetInfoParent)
        .Field("TargetName", &ArenaLoading::TargetName)
        .Field("TargetRankPoint", &ArenaLoading::TargetRankPoint)
        .Field("CenterImgae", &ArenaLoading::CenterImgae)
        .Field("BG", &ArenaLoading::BG)
        .Field("MyRankBG", &ArenaLoading::MyRankBG)
        .Field("MyRankProphy", &ArenaLoading::MyRankProphy)
        .Field("TargetRankBG", &ArenaLoading::TargetRankBG)
        .Field("TargetProphy", &ArenaLoading::TargetProphy);
}

void ArenaLoading::InitArenaInfo(const std::string& userName, int userRankPoint,
                                 const std::string& targetName, int targetRankPoint) {
    // Names come from players: shown as written, never as markup.
    if (MyName) {
        MyName->supportRichText = false;
        MyName->text = userName;
    }
    if (TargetName) {
        TargetName->supportRichText = false;
        TargetName->text = targetName;
    }
    if (MyRankPoint)
        MyRankPoint->text = platform::Format("{0:#,###0}", userRankPoint);
    if (TargetRankPoint)
        TargetRankPoint->text = platform::Format("{0:#,###0}", targetRankPoint);
    IngameCenterPosX = static_cast<float>(engine::Screen::Width()) * 0.5f;
    IngameCenterPosY = static_cast<float>(engine::Screen::Height()) * 0.5f;
}

void ArenaLoading::Start() {
    MyInfoImageTransform = IntroRectOf(MyInfoParent);
    TargetImageTransform = IntroRectOf(TargetInfoParent);
    CenterImgaeTransform = IntroRectOf(CenterImgae);
}

void ArenaLoading::Update() {
    const float dt = engine::Time::DeltaTime();
    const float t = std::min(1.0f, 3.0f * dt);
    for (engine::RectTransform* side : {MyInfoImageTransform.Get(), TargetImageTransform.Get()}) {
        if (!side)
            continue;
        const glm::vec3 at = side->Position();
        side->SetPosition(at + (glm::vec3(IngameCenterPosX, at.y, at.z) - at) * t);
    }
    if (engine::RectTransform* centre = CenterImgaeTransform.Get()) {
        const glm::vec3 at = centre->Position();
        centre->SetPosition(at + (glm::vec3(at.x, IngameCenterPosY, at.z) - at) * t);
        if (centre->Position().y < IngameCenterPosY + 5.0f)
            FadeOutStartTime += dt;
    }
    if (FadeOutStartTime > 1.0f) {
        if (engine::RectTransform* centre = CenterImgaeTransform.Get())
            centre->SetLocalScale(centre->LocalScale() +
                                  glm::vec3(2.0f * std::min(1.0f, 0.2f * dt)));
        if (!FadeoutStart)
            StartFades();
    } else if (!FadeoutStart) {
        return;
    }
    // The fade on the opponent's points ends the intro; a fade whose object went with it (it
    // lies inside the intro) has ended too.
    if (!fadecheck || fadecheck->EndFadeOut())
        engine::Object::Destroy(GetGameObject());
}

void ArenaLoading::StartFades() {
    StartIntroFade(BG.Get(), nullptr);
    StartIntroFade(MyRankBG.Get(), nullptr);
    StartIntroFade(MyRankProphy.Get(), nullptr);
    StartIntroFade(IntroTextObject(MyName), MyName.Get());
    StartIntroFade(IntroTextObject(MyRankPoint), MyRankPoint.Get());
    StartIntroFade(TargetRankBG.Get(), nullptr);
    StartIntroFade(TargetProphy.Get(), nullptr);
    StartIntroFade(IntroTextObject(TargetName), TargetName.Get());
    FadeOut* last = StartIntroFade(IntroTextObject(TargetRankPoint), TargetRankPoint.Get());
    StartIntroFade(CenterImgae.Get(), nullptr);
    fadecheck = last;
    FadeoutStart = true;
}
