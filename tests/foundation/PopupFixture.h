/*
 * GameContentTest brings up the settings, engine, component types, texts and tables in that order.
 * LobbyPopupTest runs that setup first, then creates a bare UIManager object, instantiates the
 * popup prefab under it and ties the two together.
 */
#pragma once

// A headless engine on the built resource folder with the static tables and the English texts
// loaded; for the lobby's boxes, a lobby hub with the message boxes under it.

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "foundation/FoundationComponents.h"
#include "foundation/GameBalance.h"
#include "foundation/LocalManager.h"
#include "foundation/PopupControlUI.h"
#include "lobby/LobbyComponents.h"
#include "lobby/UIManager.h"
#include "platform/BuildSettings.h"
#include "state/GameData.h"
#include "support/EngineHarness.h"
#include "support/GameTestSupport.h"

namespace popuptest {

class GameContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::BuildSettings::SetCurrent(platform::BuildSettings::LoadFile(
            std::filesystem::path(ZUG_GAME_RESOURCES) / "settings.json"));
        LocalManager::Unload();
        GameData::mySettingData.reset();
        testsupport::HarnessOptions options;
        options.resources = ZUG_GAME_RESOURCES;
        harness_.emplace(options);
        RegisterFoundationComponents();
        RegisterLobbyComponents();
        LocalManager::LoadLocalizedText(true, "en");
        ASSERT_TRUE(GameBalance::GetInstance()->InitData());
    }
    void TearDown() override {
        harness_.reset();
        // Tables, texts and settings are static, so without these calls they would carry over into
        // the next test.
        testsupport::ClearStaticTables();
        LocalManager::Unload();
        GameData::mySettingData.reset();
        platform::BuildSettings::ResetCurrent();
    }
    testsupport::EngineHarness& H() { return *harness_; }

    // An optional lets SetUp build the harness after the build settings are in place, and TearDown
    // end it at a chosen point.
    std::optional<testsupport::EngineHarness> harness_;
};

class LobbyPopupTest : public GameContentTest {
public:
    // Public for the case tables of the tests.
    void PressBack() {
        H().GetInput().TapKey(engine::KeyCode::Escape);
        H().StepFrames(2);
    }
    // Looks at the whole parent chain, so a box that is itself active under an inactive parent
    // counts as hidden. The component must not be null.
    static bool Shown(engine::Component* c) { return c->GetGameObject()->ActiveInHierarchy(); }

    UIManager* hub_ = nullptr;
    PopupControlUI* control_ = nullptr;

protected:
    void SetUp() override {
        GameContentTest::SetUp();
        hub_ = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
        engine::GameObject* popups = H().Instantiate("prefab/PopupUI", hub_->GetGameObject());
        ASSERT_NE(popups, nullptr);
        control_ = popups->GetComponent<PopupControlUI>();
        ASSERT_NE(control_, nullptr);
        // The hub is made in code rather than from a prefab, so its link to the popups is set by
        // hand before the first frame runs.
        hub_->_popupUI = control_;
        H().StepFrames(1);
    }
};

}  // namespace popuptest
