/*
 * Checks how the lobby hub is found and how its popup flag and message boxes behave, on a bare
 * engine harness without the lobby scene. Each test builds the few objects it needs by hand.
 */
#include <gtest/gtest.h>

#include "common_ui/NoticePopupUI.h"
#include "common_ui/PopupControlUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "lobby/UIManager.h"
#include "support/EngineHarness.h"

namespace {

TEST(UIManagerTest, PopupFlagNeedsTheHubOfTheScene) {
    testsupport::EngineHarness h;
    // Outside the lobby there is no hub, and clearing the flag does not make one.
    EXPECT_EQ(UIManager::FindInScene(), nullptr);
    UIManager::ClearPopupOn();
    EXPECT_EQ(UIManager::FindInScene(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("UIManager"), nullptr);

    auto* hub = engine::GameObject::Create("Lobby")->AddComponent<UIManager>();
    EXPECT_EQ(UIManager::FindInScene(), hub);
    hub->isPopupOn = true;
    UIManager::ClearPopupOn();
    EXPECT_FALSE(hub->IsPopupOn());
    // Without its message boxes a notice only marks the flag.
    hub->OpenNopticePopup("text", "OK", nullptr);
    // This hub was given no PopupControlUI, so the flag is all the call can change here.
    EXPECT_TRUE(hub->IsPopupOn());
}

TEST(UIManagerTest, FindsItsMessageBoxesUnderPopupUI) {
    testsupport::EngineHarness h;
    engine::GameObject* lobby = engine::GameObject::Create("Lobby");
    // The hub joins an inactive object and the PopupUI child is added before activation, so the
    // hub meets a complete tree when it wakes.
    lobby->SetActive(false);
    auto* hub = lobby->AddComponent<UIManager>();
    engine::GameObject* popups = engine::GameObject::Create("PopupUI");
    popups->SetParent(lobby, false);
    auto* control = popups->AddComponent<PopupControlUI>();
    lobby->SetActive(true);
    EXPECT_EQ(hub->_popupUI.Get(), control);
}

}  // namespace
