// The character detail screen: the upgrade button's looks and the piece gauge by tier and
// ownership, browsing the tiers, stepping through the collection, the model with its auras,
// the army unit's skill slot, the bubbles and closing.

#include <string>
#include <vector>

#include "characters/CharactersFixture.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"

namespace {

class CharacterInfoTest : public CharactersFixture {
protected:
    // A null reference reads as an empty string, so a label that is not linked fails its
    // comparison instead of crashing the test.
    static std::string Text(const engine::Ref<engine::Text>& text) {
        return text ? text->text : "";
    }
    // Counts the children of the model anchor. The tests step a frame after opening or switching
    // before they rely on this count or on Model.
    int Models() { return Info()->_modelAnchor->ChildCount(); }
    // Takes the last child of the anchor, or null when it has none, so callers assert on it before
    // going deeper.
    engine::GameObject* Model() {
        return Models() > 0 ? Info()->_modelAnchor->GetChild(Models() - 1) : nullptr;
    }
    // Paths are relative to the detail screen: "BackBtn" taps "CharacterInfoUI/BackBtn".
    void Tap(const std::string& path) { TapPath("CharacterInfoUI/" + path); }
};

TEST_F(CharacterInfoTest, TheUpgradeButtonAndGaugeFollowTierPiecesAndOwnership) {
    // One row per look of the screen. Width is the expected gauge bar width, 127 when full; the
    // currency and price fields matter only when upgrade is true.
    struct Case {
        const char* name;
        int row;
        bool owned;
        int pieces;
        const char* gauge;
        float width;
        bool upgrade;  // the upgrade look, else the OK look
        const char* currency;
        float currencyWidth;
        const char* price;
    };
    // Group 2001 is of rarity 4: tier 14 needs 28 pieces and 28000 gold, tier 15 30 pieces and
    // 60 jewels.
    for (const Case& c : {
             // The last two digits of a row are its tier, and the gauge counts toward the next
             // one. With 7 of 28 pieces the bar is 127 * 7 / 28 = 31.75 wide. With 9 of 4 it stops
             // at 127, yet the button keeps the OK look because the hero is not owned. Tier 15 has
             // no next tier and reads "MAX".
             Case{"tier 13", 200113, true, 30, "30/28", 127, true, "Sprites/PostUI/Post_Gold", 21,
                  "28000"},
             Case{"tier 14", 200114, true, 30, "30/30", 127, true, "Sprites/PostUI/Post_Gem", 13,
                  "60"},
             Case{"tier 15", 200115, true, 99, "MAX", 127, false, "", 0, ""},
             Case{"pieces below the need", 200113, true, 7, "7/28", 127.0f * 7 / 28, false, "", 0,
                  ""},
             Case{"not owned: pieces toward tier 2", 200101, false, 1, "1/4", 127.0f / 4, false, "",
                  0, ""},
             Case{"not owned, pieces enough", 200101, false, 9, "9/4", 127, false, "", 0, ""},
         }) {
        // Each case starts over, so that characters owned, pieces held and screens opened by the
        // case before do not affect it.
        Restart();
        SetUp();
        Own(c.owned ? std::vector<int>{c.row} : std::vector<int>{});
        // Item 4200101 holds the pieces of group 2001. The money is set to 0, yet tiers 13 and 14
        // expect the upgrade look: it follows the pieces and not the balance.
        SetMoney(0, 0, {{4200101, c.pieces}});
        OpenCollection();
        OpenHero(c.row, c.owned);
        // Fatal, since the checks below read through the screen's fields.
        ASSERT_TRUE(Shown("CharacterInfoUI")) << c.name;
        EXPECT_FALSE(Shown("BottomUI")) << c.name;
        // Fetched anew in each case, because Restart comes before it and a pointer from an earlier
        // case must not be reused.
        CharacterInfoUI* info = Info();
        EXPECT_EQ(Text(info->_heroGaugeTxt), c.gauge) << c.name;
        // The partly filled bars are computed in floating point, hence a tolerance instead of an
        // exact match.
        EXPECT_NEAR(Width(info->_heroGaugeBar.Get()), c.width, 0.01) << c.name;
        EXPECT_TRUE(ShownObj(info->_upgradeBtn.Get())) << c.name;
        // The button itself shows in both looks; the price and the currency icon come and go
        // together with the upgrade look.
        EXPECT_EQ(ShownObj(info->_upgradePriceTxt.Get()), c.upgrade) << c.name;
        EXPECT_EQ(ShownObj(info->_upgradeCurrency.Get()), c.upgrade) << c.name;
        const auto* background = info->_upgradeBtn->GetGameObject()->GetComponent<engine::Image>();
        EXPECT_EQ(SpriteOf(background), c.upgrade ? "Sprites/PostUI/Post_GreenLineButton"
                                                  : "Sprites/Common/Post_YellowButton")
            << c.name;
        EXPECT_EQ(info->_upgradeLabel->GetGameObject()->GetComponent<engine::Text>()->text,
                  Str(c.upgrade ? "20526" : "20001"))
            << c.name;
        // The label moves with the look as well: it sits at -8 while the price shares the button
        // and at 0 for OK.
        EXPECT_EQ(info->_upgradeLabel->AnchoredPosition().y, c.upgrade ? -8.0f : 0.0f) << c.name;
        if (c.upgrade) {
            EXPECT_EQ(SpriteOf(info->_upgradeCurrency.Get()), c.currency) << c.name;
            EXPECT_EQ(Width(info->_upgradeCurrency.Get()), c.currencyWidth) << c.name;
            EXPECT_EQ(Height(info->_upgradeCurrency.Get()), 20) << c.name;
            EXPECT_EQ(Text(info->_upgradePriceTxt), c.price) << c.name;
        }
    }
}

TEST_F(CharacterInfoTest, TierArrowsBrowseTheStatsAndLeaveModelGaugeAndButton) {
    Own({200114});
    SetMoney(0, 0, {{4200101, 30}});
    OpenCollection();
    OpenHero(200114);
    CharacterInfoUI* info = Info();
    H().StepFrames(1);
    // Kept as a pointer so that later comparisons show the same object still standing, not a new
    // one of the same kind.
    const engine::GameObject* model = Model();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(Text(info->_heroLevelTxt), "Lv.14");
    EXPECT_EQ(Text(info->_heroHpTxt), "5,100");
    EXPECT_TRUE(Shown("CharacterInfoUI/HeroPanel/LevelLeft"));
    EXPECT_TRUE(Shown("CharacterInfoUI/HeroPanel/LevelRight"));

    Tap("HeroPanel/LevelRight");
    // Browsing moves _currentLv and _showCharData, while _currentCharData stays on the owned row.
    // Code that needs the owned character must not read the browsed one.
    EXPECT_EQ(info->_currentLv, 15);
    EXPECT_EQ(info->_showCharData->characterIndex, 200115);
    EXPECT_EQ(info->_currentCharData->characterIndex, 200114);
    EXPECT_EQ(Text(info->_heroLevelTxt), "Lv.15");
    EXPECT_EQ(Text(info->_skill1LevelTxt), "Lv.15");
    EXPECT_EQ(Text(info->_heroPowerTxt), "10,260");
    // Tier 15 is the top of this group, so there is nothing further to the right.
    EXPECT_FALSE(Shown("CharacterInfoUI/HeroPanel/LevelRight"));
    // The model, the gauge and the button stay those of tier 14.
    H().StepFrames(1);
    EXPECT_EQ(Model(), model);
    EXPECT_EQ(Text(info->_heroGaugeTxt), "30/30");
    EXPECT_EQ(Text(info->_upgradePriceTxt), "60");

    // Fourteen taps lead from tier 15 down to 1, each moving exactly one tier.
    for (int tier = 14; tier >= 1; --tier) {
        Tap("HeroPanel/LevelLeft");
        EXPECT_EQ(info->_currentLv, tier);
    }
    EXPECT_EQ(Text(info->_heroLevelTxt), "Lv.1");
    EXPECT_EQ(Text(info->_heroAttackTxt), "140");
    // At tier 1 the left arrow hides, and the right one, hidden at tier 15, is back.
    EXPECT_FALSE(Shown("CharacterInfoUI/HeroPanel/LevelLeft"));
    EXPECT_TRUE(Shown("CharacterInfoUI/HeroPanel/LevelRight"));
    EXPECT_EQ(Model(), model);

    // An army unit: the right arrow hides at the group's highest tier (9).
    Tap("BackBtn");
    Own({100108});
    TapPath("VikingListUI/Tabs/NormalTab");
    // Fatal, because front() on an empty list would be undefined.
    ASSERT_EQ(List()->_haveNormalItemList.size(), 1u);
    TapCard(List()->_haveNormalItemList.front());
    EXPECT_TRUE(Shown("CharacterInfoUI/NormalPanel"));
    EXPECT_FALSE(Shown("CharacterInfoUI/HeroPanel"));
    EXPECT_TRUE(Shown("CharacterInfoUI/NormalPanel/LevelRight"));
    Tap("NormalPanel/LevelRight");
    // Row 100108 is tier 8, so one tap reaches 9, the last tier of its group.
    EXPECT_EQ(info->_currentLv, 9);
    EXPECT_EQ(Text(info->_normalLevelTxt), "Lv.9");
    EXPECT_EQ(Text(info->_normalHpTxt), "1,200");
    EXPECT_FALSE(Shown("CharacterInfoUI/NormalPanel/LevelRight"));
    EXPECT_TRUE(Shown("CharacterInfoUI/NormalPanel/LevelLeft"));
    Tap("NormalPanel/LevelLeft");
    EXPECT_EQ(info->_currentLv, 8);
    EXPECT_TRUE(Shown("CharacterInfoUI/NormalPanel/LevelRight"));
}

TEST_F(CharacterInfoTest, CharacterArrowsWrapAndTheScreenNeverShowsTwoModels) {
    Own({200101, 200301, 200401});
    OpenCollection();
    // The arrows follow the order of the displayed list, so the expected neighbours are taken from
    // it and not from the order given to Own.
    const std::vector<int> heroes = List()->_haveHeroIndexList;
    // Fatal, since the indices up to 2 are used below.
    ASSERT_EQ(heroes.size(), 3u);
    OpenHero(heroes[2]);
    // From the last entry, right wraps to index 0; left then wraps back to 2, and left again goes
    // to 1. Both ends and an ordinary step are covered.
    Tap("CharRight");
    EXPECT_EQ(Info()->_currentCharData->characterIndex, heroes[0]);
    Tap("CharLeft");
    EXPECT_EQ(Info()->_currentCharData->characterIndex, heroes[2]);
    Tap("CharLeft");
    EXPECT_EQ(Info()->_currentCharData->characterIndex, heroes[1]);
    // After three switches a frame is stepped before the count, and one model must remain.
    H().StepFrames(1);
    EXPECT_EQ(Models(), 1);
    EXPECT_TRUE(ShownObj(Info()->_modelCam.Get()));
    // The rotation control has to follow each switch, or dragging would turn a model that is no
    // longer the one on view.
    EXPECT_EQ(Info()->_viewCharacterRotate->_charTrans.Get(), Model()->GetTransform());

    // Closed and opened for another character: one model, the new one.
    Tap("BackBtn");
    EXPECT_FALSE(Shown("CharacterInfoUI"));
    EXPECT_TRUE(Shown("BottomUI"));
    OpenHero(heroes[0]);
    H().StepFrames(1);
    EXPECT_EQ(Models(), 1);
    EXPECT_EQ(Info()->_currentCharData->characterIndex, heroes[0]);
}

TEST_F(CharacterInfoTest, LegendaryHeroesOfTheListedGroupsWearTheirAuras) {
    // Builds a tier 1 row with the given group, rarity and model. Unit type 2 is a hero, and
    // passing 1 makes an army unit.
    auto hero = [](int code, int group, int rarity, const char* model, int unitType = 2) {
        CharacterData row = Row(code, unitType, group, 1, rarity);
        row.model = model;
        return row;
    };
    AddCharacters({hero(101201, 1012, 4, "Prefabs/Units/Emberknight_B"),
                   hero(102501, 1025, 4, "Model_zug/hero/Sariel/Sariel_B"),
                   hero(101301, 1013, 3, "Prefabs/Units/Emberknight_B"),
                   hero(101401, 1014, 4, "Prefabs/Units/Thornguard_B", 1)});
    // Each expected aura is a pair of the bone it hangs from and the name of the effect's clone
    // there.
    struct Case {
        const char* name;
        int row;
        bool hero;
        std::vector<std::pair<const char*, const char*>> auras;  // {bone ("" root), effect}
    };
    const char* spine = "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1";
    const char* hand =
        "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 R Clavicle/"
        "Bip001 R UpperArm/Bip001 R Forearm/Bip001 R Hand";
    // The last three cases each break one condition: rarity 3 instead of 4, an army unit instead
    // of a hero, and a group without auras. All three expect no effect.
    for (const Case& c : {
             Case{"group 1012", 101201, true, {{"", "Hero_Thor_Effect(Clone)"}}},
             Case{"group 1025",
                  102501,
                  true,
                  {{"", "FX_Sariel_Aura_Bottom(Clone)"},
                   {spine, "FX_Sariel_Aura_Top(Clone)"},
                   {hand, "FX_Sariel_Weapon(Clone)"}}},
             Case{"a rarity-3 hero of a listed group", 101301, true, {}},
             Case{"a rarity-4 army unit of a listed group", 101401, false, {}},
             Case{"a rarity-4 hero of an unlisted group", 200101, true, {}},
         }) {
        Restart();
        SetUp();
        // The rows are added again after the restart and before Own, which refers to them by their
        // codes.
        AddCharacters({hero(101201, 1012, 4, "Prefabs/Units/Emberknight_B"),
                       hero(102501, 1025, 4, "Model_zug/hero/Sariel/Sariel_B"),
                       hero(101301, 1013, 3, "Prefabs/Units/Emberknight_B"),
                       hero(101401, 1014, 4, "Prefabs/Units/Thornguard_B", 1)});
        Own({c.row});
        OpenCollection();
        if (c.hero) {
            OpenHero(c.row);
        } else {
            // Army units are listed under their own tab, so this case cannot go through OpenHero.
            TapPath("VikingListUI/Tabs/NormalTab");
            TapCard(List()->_haveNormalItemList.front());
        }
        H().StepFrames(1);
        engine::GameObject* model = Model();
        ASSERT_NE(model, nullptr) << c.name;
        int effects = 0;
        // Counts the particle systems in the whole model, so an aura too many fails as well as one
        // too few. A model with particles of its own would upset this count.
        for (const auto* particles : model->GetComponentsInChildren<engine::ParticleSystem>(true))
            effects += particles ? 1 : 0;
        EXPECT_EQ(effects, static_cast<int>(c.auras.size())) << c.name;
        for (const auto& [bone, effect] : c.auras) {
            // An empty bone means the model's root; otherwise the full path from the root is
            // looked up.
            engine::GameObject* parent = *bone ? model->FindChild(bone) : model;
            ASSERT_NE(parent, nullptr) << c.name;
            EXPECT_NE(parent->FindChild(effect), nullptr) << c.name << ": " << effect;
        }
    }
}

TEST_F(CharacterInfoTest, AnArmyUnitShowsItsFirstSkillWithAnIconAndBubblesOpenAndClose) {
    // The group comes from the code, 110101 / 100 = 1101, which gives each unit a group of its
    // own. Background and icon share one name per slot, so the sprite shown tells which slot was
    // used.
    auto unit = [](int code, const char* bg1, const char* bg2) {
        CharacterData row = Row(code, 1, code / 100, 1, 2);
        row.skilliconbg1 = bg1;
        row.skillicon_lv1 = bg1;
        row.skilliconbg2 = bg2;
        row.skillicon_lv2 = bg2;
        row.stringIndex3 = "10012";
        row.stringIndex4 = "10013";
        return row;
    };
    // One unit has both slots filled, one only the second and one neither. They should show
    // SkillBg_1, fall back to SkillBg_3 and hide the skill frame.
    AddCharacters({unit(110101, "SkillBg_1", "SkillBg_2"), unit(110201, "", "SkillBg_3"),
                   unit(110301, "", "")});
    Own({110101, 110201, 110301});
    OpenCollection();
    TapPath("VikingListUI/Tabs/NormalTab");
    struct Case {
        int row;
        const char* icon;  // empty: the slot hides
    };
    for (const Case& c :
         {Case{110101, "Sprites/CharacterInfo/Skill/SkillBg_1"},
          Case{110201, "Sprites/CharacterInfo/Skill/SkillBg_3"}, Case{110301, ""}}) {
        // The card is searched by its row, so the test does not depend on how the list is sorted.
        for (const auto& card : List()->_haveNormalItemList) {
            if (card->_charData->characterIndex == c.row)
                TapCard(card);
        }
        EXPECT_EQ(Shown("CharacterInfoUI/NormalPanel/Skill"), *c.icon != 0) << c.row;
        // The icon and description are compared only where the slot is shown.
        if (*c.icon) {
            EXPECT_EQ(SpriteOf(Info()->_normalSkillIcon.Get()), c.icon) << c.row;
            EXPECT_EQ(Text(Info()->_normalSkillDescTxt), Str("10012"));
        }
        // Closing through OK brings the list back for the next card, and checks that button on the
        // way.
        Tap("NormalPanel/OkBtn");
        EXPECT_FALSE(Shown("CharacterInfoUI")) << c.row;
    }

    // The gain button opens the layer with the gain bubble; a tap on the layer closes all.
    TapCard(List()->_haveNormalItemList.front());
    Tap("NormalPanel/GainBtn");
    EXPECT_TRUE(Shown("CharacterInfoUI/Bubbles"));
    EXPECT_TRUE(Shown("CharacterInfoUI/Bubbles/Gain"));
    EXPECT_EQ(TextOf("CharacterInfoUI/Bubbles/Gain/Text"), Str("10013"));
    // The layer and the bubble are checked apart, because a bubble left on would appear again the
    // next time the layer opens.
    Tap("Bubbles");
    EXPECT_FALSE(Shown("CharacterInfoUI/Bubbles"));
    EXPECT_FALSE(Shown("CharacterInfoUI/Bubbles/Gain"));
}

TEST_F(CharacterInfoTest, HeroSkillBubblesShowTheirTexts) {
    Own({200101});
    OpenCollection();
    OpenHero(200101);
    // Each skill frame and its bubble share a name, so one string serves both paths. Closing
    // between the two turns shows that each tap opens its bubble from a closed layer.
    for (const auto& [frame, key] : {std::pair{"Skill1", "21011"}, std::pair{"Skill2", "21012"}}) {
        Tap(std::string("HeroPanel/") + frame);
        EXPECT_TRUE(Shown(std::string("CharacterInfoUI/Bubbles/") + frame)) << frame;
        EXPECT_EQ(TextOf(std::string("CharacterInfoUI/Bubbles/") + frame + "/Text"), Str(key));
        Tap("Bubbles");
        EXPECT_FALSE(Shown(std::string("CharacterInfoUI/Bubbles/") + frame)) << frame;
    }
    // The screen still shows hero 200101, so the remaining checks read its icons and labels
    // without opening it again.
    EXPECT_EQ(SpriteOf(Info()->_skill1Icon.Get()), "Sprites/CharacterInfo/Skill/SkillBg_4");
    EXPECT_EQ(SpriteOf(Info()->_skill2LevelIcon.Get()),
              "Sprites/CharacterInfo/Skill/Emberknight_Skill2");
    // Rarity 4: the legendary emblem at its own size, the legendary ribbon, the rarity name.
    EXPECT_EQ(SpriteOf(Info()->_rarityImg.Get()), "Sprites/CharacterInfo/Nomal_LeagndaryIcon");
    EXPECT_EQ(Width(Info()->_rarityImg.Get()), 84);
    EXPECT_EQ(SpriteOf(Info()->_rarityRibbonImg.Get()),
              "Sprites/CharacterInfo/Nomal_TitleLeagndary");
    EXPECT_EQ(Text(Info()->_rarityTxt), Str("20063"));
    // The class and story images are chosen per character too; these are the ones expected for
    // this hero.
    EXPECT_EQ(SpriteOf(Info()->_classImg.Get()), "Sprites/CharacterInfo/Elemental_Fire");
    EXPECT_EQ(SpriteOf(Info()->_storyImg.Get()), "Sprites/IngameUI/Renewal/Ingame_Viking");
}

}  // namespace
