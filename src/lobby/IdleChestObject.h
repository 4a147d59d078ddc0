#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

/// The idle chest standing in the 3D lobby: empty until 24 hours have piled up, full after;
/// a tap on it (on the home tab, with no screen over it and no popup open) opens the idle
/// chest popup.
class IdleChestObject : public engine::Component {
    ENGINE_COMPONENT(IdleChestObject)
public:
    static void Reflect(engine::TypeBuilder<IdleChestObject>& builder);

    engine::Ref<engine::GameObject> _emptyBox;
    engine::Ref<engine::GameObject> _fullBox;

    /// Starts the fill check again (the popup calls it when it hides).
    void RestartRoutine();

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine GaugeTimer();
};
