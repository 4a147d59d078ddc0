#pragma once

// A test of the game-server client: the built settings current (with the test's overrides), the
// client's statics at their first-use values and a fresh headless engine.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/BuildSettings.h"
#include "state/GameNetwork.h"
#include "state/SSLCertificationHandler.h"
#include "support/EngineHarness.h"
#include "support/GameTestSupport.h"

class NetworkFixture : public ::testing::Test {
protected:
    /// Makes the built settings current with these values replaced; restarts the statics.
    void UseSettings(const std::vector<std::pair<std::string, std::string>>& overrides) {
        auto settings = platform::BuildSettings::LoadFile(
            std::filesystem::path(ZUG_GAME_RESOURCES) / "settings.json");
        for (const auto& [key, value] : overrides) {
            settings.Set(key, value);
        }
        platform::BuildSettings::SetCurrent(std::move(settings));
        GameNetwork::ResetStatics();
        SSLCertificationHandler::ResetStatics();
    }

    void SetUp() override {
        UseSettings({});
        harness_.emplace();
    }
    void TearDown() override {
        harness_.reset();
        GameNetwork::ResetStatics();
        SSLCertificationHandler::ResetStatics();
        platform::BuildSettings::ResetCurrent();
    }

    std::optional<testsupport::EngineHarness> harness_;
};
