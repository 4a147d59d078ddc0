/*
 * Keeps the lobby chest's look in step with how long it has been filling, and turns a tap on it
 * into the idle chest popup. A coroutine picks the empty or full look about once a second, while
 * Update casts a ray from the pointer. The tap stops the coroutine, and the popup starts it again
 * through RestartRoutine.
 */
#include "lobby/IdleChestObject.h"

#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Physics.h"
#include "lobby/UIManager.h"
#include "services/SoundManager.h"
#include "state/GameData.h"

ENGINE_REGISTER_COMPONENT(IdleChestObject);

void IdleChestObject::Reflect(engine::TypeBuilder<IdleChestObject>& builder) {
    builder.Field("_emptyBox", &IdleChestObject::_emptyBox)
        .Field("_fullBox", &IdleChestObject::_fullBox);
}

void IdleChestObject::OnEnable() {
    RestartRoutine();
}

void IdleChestObject::RestartRoutine() {
    // Stopping first keeps a single loop running when a restart comes while one is active.
    StopCoroutine("GaugeTimer");
    StartCoroutine("GaugeTimer", GaugeTimer());
}

engine::Routine IdleChestObject::GaugeTimer() {
    for (;;) {
        // 1440 minutes make a day: 1439 still shows the empty box, 1440 the full one.
        const bool full = GameData::GetInstance()->GetIdleChestMinute() / 1440 >= 1;
        if (_emptyBox)
            _emptyBox->SetActive(!full);
        if (_fullBox)
            _fullBox->SetActive(full);
        co_await engine::WaitForSeconds(1.0);
    }
}

void IdleChestObject::Update() {
    UIManager* hub = UIManager::FindInScene();
    if (!hub || !hub->IsCurrentUIHome() || hub->ObjClickOff() || hub->IsPopupOn() ||
        !engine::Input::PointerDown())
        return;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera)
        return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::PointerPosition()), hit))
        return;
    engine::GameObject* object = hit.GetGameObject();
    if (!object || !object->CompareTag("IdleChest"))
        return;
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_boxopen");
    hub->OpenIdleRewardBox();
    StopCoroutine("GaugeTimer");
}
