/*
 * Turns a bubble object on at pointer down and off at pointer up, and does nothing while no bubble
 * is set.
 */
#include "events/MissionBoxClick.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(MissionBoxClick);

void MissionBoxClick::Reflect(engine::TypeBuilder<MissionBoxClick>& builder) {
    builder.Field("_bubble", &MissionBoxClick::_bubble);
}

void MissionBoxClick::OnPointerDown(engine::PointerEventData&) {
    if (_bubble)
        _bubble->SetActive(true);
}

void MissionBoxClick::OnPointerUp(engine::PointerEventData&) {
    if (_bubble)
        _bubble->SetActive(false);
}
