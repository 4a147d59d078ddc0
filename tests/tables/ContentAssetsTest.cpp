#include <gtest/gtest.h>

#include "engine/anim/AudioClip.h"
#include "engine/io/Resources.h"
#include "support/GameHarness.h"
#include "tables/GameBalance.h"
#include "tables/SkillBuffData.h"
#include "tables/UnitSkillData.h"

// Every effect and sound the static tables name has its template or clip in the content, so a
// skill never plays silently for want of an asset.
TEST(ContentAssets, EffectsAndSoundsNamedByTheTablesExist) {
    testsupport::GameHarness h;
    ASSERT_TRUE(h.Booted().tablesLoaded);

    auto effectExists = [](const std::string& key) {
        return engine::Resources::Load<engine::Prefab>("FX/Prefabs/" + key) != nullptr;
    };
    for (const auto& skill : GameBalance::unitskilldata->skills) {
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
}
