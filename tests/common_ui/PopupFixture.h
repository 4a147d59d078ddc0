#pragma once

// The game harness on the built resource folder (static tables and English texts loaded); for the
// lobby's boxes, a lobby hub with the message boxes under it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common_ui/PopupControlUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/RectTransform.h"
#include "lobby/UIManager.h"
#include "support/GameHarness.h"

namespace popuptest {

/// A widget object under `parent` (a root without one), with local values kept.
inline engine::GameObject* Widget(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject* go =
        engine::GameObject::Create(name, std::make_unique<engine::RectTransform>());
    if (parent)
        go->SetParent(parent, false);
    return go;
}

using GameContentTest = testsupport::GameTest;

class LobbyPopupTest : public GameContentTest {
public:
    // Public for the case tables of the tests.
    void PressBack() {
        H().GetInput().TapKey(engine::KeyCode::Escape);
        H().StepFrames(2);
    }
    static bool Shown(engine::Component* c) { return c->GetGameObject()->ActiveInHierarchy(); }
    testsupport::GameHarness& Harness() { return H(); }

    UIManager* hub_ = nullptr;
    PopupControlUI* control_ = nullptr;

protected:
    void SetUp() override {
        hub_ = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
        engine::GameObject* popups = H().Instantiate("prefab/PopupUI", hub_->GetGameObject());
        ASSERT_NE(popups, nullptr);
        control_ = popups->GetComponent<PopupControlUI>();
        ASSERT_NE(control_, nullptr);
        hub_->_popupUI = control_;
        H().StepFrames(1);
    }
};

}  // namespace popuptest
