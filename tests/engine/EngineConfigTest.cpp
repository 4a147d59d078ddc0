// The configuration header is included first and alone: what is tested is that it is complete.
#include "engine/core/EngineConfig.h"

#include <gtest/gtest.h>

#include <utility>

TEST(EngineConfig, IsCompleteWithItsOwnHeader) {
    engine::EngineConfig config;
    config.resourceFolder = "resources";
    config.input = std::make_unique<engine::ScriptedInput>();
    config.preferences = std::make_unique<engine::PreferenceStore>();
    config.application = std::make_unique<engine::ApplicationServices>();
    config.preferences->SetInt("volume", 3);
    engine::EngineConfig moved = std::move(config);
    EXPECT_EQ(moved.preferences->GetInt("volume"), 3);
    EXPECT_EQ(moved.resourceFolder, "resources");
    EXPECT_TRUE(moved.input && moved.application);
}
