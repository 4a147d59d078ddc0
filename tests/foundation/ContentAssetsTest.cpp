/*
 * Walks the skill and buff tables and loads the asset behind each name they hold, reporting every
 * missing one rather than stopping at the first. The build settings are set first, then the engine
 * harness is started on the same resource folder, and only then are the tables loaded.
 */
#include <gtest/gtest.h>

#include "engine/AudioClip.h"
#include "engine/Resources.h"
#include "foundation/GameBalance.h"
#include "foundation/SkillBuffData.h"
#include "foundation/UnitSkillData.h"
#include "platform/BuildSettings.h"
#include "support/EngineHarness.h"

// Every effect and sound the static tables name has its template or clip in the content, so a
// skill never plays silently for want of an asset.
TEST(ContentAssets, EffectsAndSoundsNamedByTheTablesExist) {
    platform::BuildSettings::SetCurrent(
        platform::BuildSettings::LoadFile(ZUG_GAME_RESOURCES "/settings.json"));
    testsupport::HarnessOptions options;
    options.resources = ZUG_GAME_RESOURCES;
    testsupport::EngineHarness h(options);
    ASSERT_TRUE(GameBalance::GetInstance()->LoadLocalJsons());

    auto effectExists = [](const std::string& key) {
        return engine::Resources::Load<engine::Prefab>("FX/Prefabs/" + key) != nullptr;
    };
    for (const auto& skill : GameBalance::unitskilldata->skills) {
        // An empty name means there is nothing to look up, so the entry is skipped. A filled one
        // such as "Slash" is loaded as FX/Prefabs/Slash, and sounds likewise from Sounds/Effect/.
        if (!skill.skillEffect.empty()) {
            EXPECT_TRUE(effectExists(skill.skillEffect)) << skill.skillEffect;
        }
        if (!skill.skillsound.empty()) {
            EXPECT_TRUE(
                engine::Resources::Load<engine::AudioClip>("Sounds/Effect/" + skill.skillsound))
                << skill.skillsound;
        }
    }
    for (const auto& buff : GameBalance::skillbuffdata->skillBuffs) {
        if (!buff.PassiveEffect.empty()) {
            EXPECT_TRUE(effectExists(buff.PassiveEffect)) << buff.PassiveEffect;
        }
    }
    platform::BuildSettings::ResetCurrent();
}
