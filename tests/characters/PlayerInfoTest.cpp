// The own profile: name, level and experience, records and the best tier, the portrait, the
// arena-defence deck and the panel's buttons.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/NameChangeUI.h"
#include "characters/PlayerInfoUnitItem.h"
#include "characters/ProfileFixture.h"
#include "platform/Format.h"
#include "state/UserGuildData.h"
#include "tables/PlayerExpData.h"

namespace {

// Fills the user data, opens the profile with a chosen record and reads the panel back. The
// nickname, level label, records and best tier come from the record; the cleared stage, experience
// and portrait ids come from the user data, and the deck from the owned units. Values are
// therefore set before the panel opens. OpenProfile starts from a fresh game, while TapProfile
// shows the panel again in a lobby already entered, which also reveals what one showing leaves for
// the next.
class PlayerInfoTest : public ProfileFixture {
protected:
    // Each pair is a level and the total experience at its top, not the amount that level needs by
    // itself. Levels may be left out, which gives the tests a missing row.
    static void UseExpTable(const std::vector<std::pair<int, int>>& levels) {
        auto table = std::make_shared<PlayerExpData>();
        for (const auto& [level, high] : levels) {
            PlayerExp row;
            row.level = level;
            row.expHigh = high;
            table->playerExp.push_back(row);
        }
        // Puts a whole new table in place, so rows loaded before do not mix with the test's own.
        GameBalance::playerExpData = table;
    }
    // The pointers are borrowed from the panel and end with its cards, which are destroyed when
    // the panel hides. Fetch them again after each showing.
    std::vector<PlayerInfoUnitItem*> Cards() {
        std::vector<PlayerInfoUnitItem*> cards;
        for (const auto& card : Profile()->_unitItemlist)
            cards.push_back(card.Get());
        return cards;
    }
    /// Cards under the deck container that are alive after the frame's destruction.
    int LiveCards() {
        // Destroyed cards leave the container at the end of a frame, so without this step a hidden
        // panel would still seem to have them.
        H().StepFrames(1);
        int n = 0;
        engine::GameObject* content = Profile()->_contentTrans->GetGameObject();
        // Counts by component, so a child of the container that is not a unit card does not add to
        // the number.
        for (int i = 0; i < content->ChildCount(); ++i)
            n += content->GetChild(i)->GetComponent<PlayerInfoUnitItem>() ? 1 : 0;
        return n;
    }
};

TEST_F(PlayerInfoTest, NameLevelAndRecordsComeFromTheRecordAndTheClearedStageFromTheUser) {
    // The panel shows the stage after the cleared one: 41 here reads as 42 below.
    data_->clearedStage = 41;
    data_->_userGuildData = UserGuildData{};
    data_->_userGuildData->guild_short_name = "WV";
    // The tags in the nickname must appear as plain characters, with the guild's short name and an
    // underscore in front.
    OpenProfile({.nickname = "<b>Ragna</b>", .level = 12});
    EXPECT_EQ(TextOf("PlayerInfoUI/Profile/Name"), "WV_<b>Ragna</b>");
    EXPECT_FALSE(Profile()->_nameTxt->supportRichText);
    EXPECT_EQ(TextOf("PlayerInfoUI/Profile/Level"), "Lv12");
    for (const auto& [record, value] :
         {std::pair{"Stage", "42"}, std::pair{"Kill", "120"}, std::pair{"Hero", "2"},
          std::pair{"Normal", "5"}, std::pair{"Score", "1500"}, std::pair{"BestScore", "1700"},
          std::pair{"PlayCount", "3"}}) {
        EXPECT_EQ(TextOf(std::string("PlayerInfoUI/InformationUI/") + record + "/Value"), value)
            << record;
    }
    // While the profile is open, taps on the lobby's objects are off and the ship stands still;
    // closing has to undo both, or the lobby would stay blocked.
    EXPECT_TRUE(Hub()->ObjClickOff());
    EXPECT_TRUE(Hub()->shipPaused);

    // Without a short name the nickname stands alone.
    TapPath("PlayerInfoUI/BackBtn");
    EXPECT_FALSE(Shown("PlayerInfoUI"));
    EXPECT_FALSE(Hub()->ObjClickOff());
    EXPECT_FALSE(Hub()->shipPaused);
    // An empty short name must take its underscore with it, giving "Ragna" and not "_Ragna".
    data_->_userGuildData->guild_short_name.clear();
    TapProfile({.nickname = "Ragna"});
    EXPECT_EQ(TextOf("PlayerInfoUI/Profile/Name"), "Ragna");
}

TEST_F(PlayerInfoTest, AProfileReplyThatDoesNotReadOpensNothingAndSaysSo) {
    Enter();
    // Three ways to be unreadable: no reply at all, valid JSON that is a list and not a record,
    // and a page that is not JSON.
    for (const std::optional<std::string>& reply :
         {std::optional<std::string>{}, std::optional<std::string>{"[]"},
          std::optional<std::string>{"<html>busy</html>"}}) {
        // Each round presses the button anew, so a failed reply must also leave it able to send
        // the next request.
        TapPath("MainLobby/PlayerInfo/DetailButton");
        ASSERT_TRUE(AnswerHeld("users/profile/77", reply));
        EXPECT_FALSE(Shown("PlayerInfoUI")) << reply.value_or("(failed)");
        EXPECT_EQ(Notice(), Str("20036")) << reply.value_or("(failed)");
        TapPath("PopupUI/NoticePopup/CheckBtn");
    }
}

TEST_F(PlayerInfoTest, TheExperienceBarStaysWithinItsWidthAndAMissingSpanReadsFull) {
    struct Case {
        const char* name;
        int level;
        int exp;
        const char* text;
        float width;
    };
    for (const Case& c : {
             // Text and bar can differ. 99998 at level 11 reads 94998/1000, but the bar stops at
             // its full 212. Reaching the level's top gives MAX and not 300/300. Experience under
             // the floor counts as 0, and a level without a row reads as full.
             Case{"level 1 reads the first row", 1, 40, "40/100", 84.8f},
             Case{"within a level", 3, 450, "150/300", 106},
             Case{"99999 whatever the level", 1, 99999, "MAX", 212},
             Case{"99999 at level 11, past the span", 11, 99999, "MAX", 212},
             Case{"99998 still counts", 11, 99998, "94998/1000", 212},
             Case{"the top of the level", 3, 600, "MAX", 212},
             Case{"below the level's floor", 3, 100, "0/300", 0},
             Case{"a level the table lacks", 99, 50, "MAX", 212},
         }) {
        Restart();
        SetUp();
        // A level runs from the previous row's total to its own. Level 3 covers 300 to 600, so 450
        // is 150 of 300 and fills half of 212, which is 106. Level 1 has no row before it and
        // starts at 0: 40 of 100 gives 84.8. Level 10 is there to give level 11 its floor of 5000.
        UseExpTable({{1, 100}, {2, 300}, {3, 600}, {10, 5000}, {11, 6000}});
        // The bar reads level and experience from the user data; the level in the record feeds the
        // "Lv" label.
        data_->level = c.level;
        data_->exp = c.exp;
        OpenProfile();
        EXPECT_EQ(TextOf("PlayerInfoUI/Profile/Exp/Text"), c.text) << c.name;
        EXPECT_NEAR(Width(Profile()->_expBar.Get()), c.width, 0.01) << c.name;
        // Filling changes the width alone; the height stays as laid out.
        EXPECT_EQ(Height(Profile()->_expBar.Get()), 20) << c.name;
    }
}

TEST_F(PlayerInfoTest, TheBestTierNamesTiersZeroToFiveAndKeepsThePictureForOthers) {
    struct Case {
        int bestTier;
        std::string text;
        const char* picture;
        float width;
    };
    Enter();
    // The order matters. Tier 6 has no name or picture, so it shows its bare number and keeps what
    // the showing before it left, here the picture of tier 5 at width 120. Moving that row would
    // change what it must expect. Tiers 0 and 1 look the same.
    for (const Case& c : {Case{3, Str("20560"), "Sprites/Arena/ArenaTier_Gold", 110},
                          Case{0, Str("20562"), "Sprites/Arena/ArenaTier_Bronze", 100},
                          Case{1, Str("20562"), "Sprites/Arena/ArenaTier_Bronze", 100},
                          Case{5, Str("20558"), "Sprites/Arena/ArenaTier_Dia", 120},
                          Case{6, "6", "Sprites/Arena/ArenaTier_Dia", 120}}) {
        TapProfile({.bestTier = c.bestTier});
        EXPECT_EQ(TextOf("PlayerInfoUI/InformationUI/BestTier/Value"), c.text) << c.bestTier;
        EXPECT_EQ(SpriteOf(Profile()->_tierImg.Get()), c.picture) << c.bestTier;
        EXPECT_EQ(Width(Profile()->_tierImg.Get()), c.width) << c.bestTier;
        // Closing between cases makes the next TapProfile a new showing, which fills the panel
        // again.
        TapPath("PlayerInfoUI/BackBtn");
    }
}

TEST_F(PlayerInfoTest, ThePortraitFollowsTheEquippedIdsAndAnUnknownIdKeepsTheTemplate) {
    struct Case {
        const char* name;
        int icon, frame, mark;
        const char* iconSprite;
        const char* frameSprite;
        bool markShown;
        const char* markSprite;
    };
    Enter();
    // The ids without a row come right after the earned items on purpose: icon and frame must
    // return to the template's pictures, not keep Emberknight and gold. The mark has one more
    // case: 3001 hides it, while an unknown id shows the template's mark.
    for (const Case& c : {
             Case{"the defaults", 1001, 2001, 3001, "Sprites/PlayerInfo/Profile/Icon_Basic",
                  "Sprites/PlayerInfo/Profile/Frame_Basic", false, ""},
             Case{"earned items", 1002, 2003, 3002, "Sprites/PlayerInfo/Profile/Icon_Emberknight",
                  "Sprites/PlayerInfo/Profile/Frame_Gold", true,
                  "Sprites/PlayerInfo/Profile/Mark_Stage50"},
             Case{"ids without a row", 9999, 9998, 9997, "Sprites/PlayerInfo/Profile/Icon_Basic",
                  "Sprites/PlayerInfo/Profile/Frame_Basic", true,
                  "Sprites/PlayerInfo/Profile/Mark_Basic"},
         }) {
        data_->profile_icon = c.icon;
        data_->profile_borderline = c.frame;
        data_->profile_mark = c.mark;
        TapProfile({});
        EXPECT_EQ(SpriteOf(Profile()->_iconImg.Get()), c.iconSprite) << c.name;
        EXPECT_EQ(SpriteOf(Profile()->_frameImg.Get()), c.frameSprite) << c.name;
        EXPECT_EQ(ShownObj(Profile()->_markImg.Get()), c.markShown) << c.name;
        // A hidden mark has no picture worth checking, so its row leaves the name empty.
        if (c.markShown) {
            EXPECT_EQ(SpriteOf(Profile()->_markImg.Get()), c.markSprite) << c.name;
        }
        TapPath("PlayerInfoUI/BackBtn");
    }
}

TEST_F(PlayerInfoTest, TheDeckListGivesEachHeroACardAndEachArmyGroupOneWithItsCount) {
    // The arena-defence deck: a tier-15 hero, army units of group 1001 at tiers 5, 3 and 3, and
    // one of group 1002 at tier 4; a unit whose code has no row gets no card.
    Own({}, {100103, 200115, 100105, 100202 + 2, 100103, 123456});
    OpenProfile();
    const auto cards = Cards();
    // Must stop the test on a mismatch, since the loop below uses the card's index to read a table
    // of three rows.
    ASSERT_EQ(cards.size(), 3u);
    struct Expected {
        const char* count;
        bool hero;
        int stars;
        const char* badge;  // empty: hidden
        const char* frame;
    };
    // The hero leads although it is second in the deck. X3 adds up the group's units at tiers 5, 3
    // and 3, and the card takes its look from the highest. Tiers 15 and 5 are written in the badge
    // with no stars lit, while tier 4 lights four stars and hides the badge.
    const Expected expected[] = {
        {"X1", true, 0, "15", "Sprites/PlayerInfo/HeroFrame_Legend"},
        {"X3", false, 0, "5", "Sprites/PlayerInfo/Frame_Nomal"},
        {"X1", false, 4, "", "Sprites/PlayerInfo/Frame_Rare"},
    };
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const PlayerInfoUnitItem* card = cards[i];
        const Expected& e = expected[i];
        EXPECT_EQ(card->_countText->text, e.count) << i;
        EXPECT_EQ(ShownObj(card->_heroFrameImage.Get()), e.hero) << i;
        EXPECT_EQ(ShownObj(card->_unitFrameImage.Get()), !e.hero) << i;
        // A card has a hero frame and a unit frame with one of them shown, so the picture is read
        // from the visible one.
        EXPECT_EQ(SpriteOf(e.hero ? card->_heroFrameImage.Get() : card->_unitFrameImage.Get()),
                  e.frame)
            << i;
        int stars = 0;
        for (const auto& star : card->_normalStar)
            stars += ShownObj(star.Get()) ? 1 : 0;
        EXPECT_EQ(stars, e.stars) << i;
        EXPECT_EQ(ShownObj(card->_highStar.Get()), *e.badge != 0) << i;
        if (*e.badge) {
            EXPECT_EQ(card->_highStarText->text, e.badge) << i;
        }
    }
    // The tier-5 row stands for its group.
    EXPECT_EQ(cards[1]->_nameText->text, Str("10010"));
    EXPECT_EQ(LiveCards(), 3);
    // Battle power: the power ratings of the deck's units, grouped by thousands.
    EXPECT_EQ(TextOf("PlayerInfoUI/DeckUI/BattlePower/Text"),
              platform::Format("{0:#,###0}",
                               GameData::InvenData.GetDeckPowerRating(ZUG::eDeckIndex::ArenaDef)));
    // The expected text above comes from the same rating function, so it checks the display and
    // not the sum. The comma shows that the rating reaches 1000, without which the grouping would
    // go untested.
    EXPECT_NE(TextOf("PlayerInfoUI/DeckUI/BattlePower/Text").find(','), std::string::npos);

    // Hidden, the panel destroys its cards; shown again, it builds one set.
    TapPath("PlayerInfoUI/BackBtn");
    EXPECT_EQ(LiveCards(), 0);
    TapProfile({});
    // Three and not six: the cards of the first showing must not come back beside the new ones.
    EXPECT_EQ(LiveCards(), 3);
}

TEST_F(PlayerInfoTest, DeckStarsShowTiersBelowFiveAndTheBadgeFromFive) {
    // Rows are added before the units are owned, because a unit whose code has no row gets no
    // card. The tiers 0, 4 and 5 are the lowest and the two on either side of the change from
    // stars to badge.
    AddCharacters(
        {Row(110100, 1, 1101, 0, 1), Row(110204, 1, 1102, 4, 1), Row(110305, 1, 1103, 5, 1)});
    Own({}, {110100, 110204, 110305});
    OpenProfile();
    // Keyed by looks, so the order of the cards does not matter. The key is stars times 100, plus
    // 1 with a badge: 400 is four stars alone, 1 is a badge alone. A card showing both at tier 5
    // would get 501 and fail the lookup of 1.
    std::map<int, std::pair<int, std::string>> byTier;
    for (const PlayerInfoUnitItem* card : Cards()) {
        int stars = 0;
        for (const auto& star : card->_normalStar)
            stars += ShownObj(star.Get()) ? 1 : 0;
        byTier[stars * 100 + (ShownObj(card->_highStar.Get()) ? 1 : 0)] = {
            stars, ShownObj(card->_highStar.Get()) ? card->_highStarText->text : ""};
    }
    // Two cards with the same look would share a key and leave fewer than three entries.
    EXPECT_EQ(byTier.size(), 3u);
    EXPECT_TRUE(byTier.count(0));    // tier 0: no star, no badge
    EXPECT_TRUE(byTier.count(400));  // tier 4: four stars
    // Has to stop the test, because reading byTier[1] below would otherwise create an empty entry
    // and compare that.
    ASSERT_TRUE(byTier.count(1));    // tier 5: the badge
    EXPECT_EQ(byTier[1].second, "5");
}

TEST_F(PlayerInfoTest, TheButtonsOpenTheNicknameWindowTheLevelPassAndTheCustomisation) {
    OpenProfile();
    TapPath("PlayerInfoUI/Profile/NameChangeBtn");
    EXPECT_TRUE(Shown("PlayerInfoUI/NameChangeUI"));
    TapPath("PlayerInfoUI/NameChangeUI/BackBtn");
    EXPECT_FALSE(Shown("PlayerInfoUI/NameChangeUI"));

    // The level pass opens over the profile; closing it keeps the profile's hold on the taps.
    TapPath("PlayerInfoUI/Profile/LevelPassBtn");
    EXPECT_TRUE(Shown("LevelPassUI"));
    TapPath("LevelPassUI/BackBtn");
    EXPECT_FALSE(Shown("LevelPassUI"));
    EXPECT_TRUE(Hub()->ObjClickOff());

    // The portrait swaps the records and deck for the customisation (its icon tab built) and
    // back; so does the change button.
    for (const char* button : {"Portrait", "PortraitChangeBtn"}) {
        TapPath(std::string("PlayerInfoUI/Profile/") + button);
        EXPECT_TRUE(Shown("PlayerInfoUI/CustomizeUI")) << button;
        EXPECT_FALSE(Shown("PlayerInfoUI/InformationUI")) << button;
        EXPECT_FALSE(Shown("PlayerInfoUI/DeckUI")) << button;
        EXPECT_TRUE(Shown("PlayerInfoUI/CustomizeUI/IconContent")) << button;
        EXPECT_FALSE(Customize()->_iconItemList.empty()) << button;
        // The customisation receives the record the profile was opened with; 3 is the best tier of
        // the default record.
        EXPECT_EQ(Customize()->_profileUserInfo->bestTier, 3);
        TapPath(std::string("PlayerInfoUI/Profile/") + button);
        EXPECT_FALSE(Shown("PlayerInfoUI/CustomizeUI")) << button;
        EXPECT_TRUE(Shown("PlayerInfoUI/InformationUI")) << button;
        EXPECT_TRUE(Shown("PlayerInfoUI/DeckUI")) << button;
    }
    // Hidden with the profile, the nickname window goes too, and a new showing starts with the
    // records.
    TapPath("PlayerInfoUI/Profile/Portrait");
    // Opens the nickname window on top of the customisation, so that both are open when the
    // profile closes.
    TapPath("PlayerInfoUI/Profile/NameChangeBtn");
    // Closes through the hub and not with the back button, so the clean-up has to belong to hiding
    // the panel and not to one button.
    Hub()->ClosePlayerInfo();
    EXPECT_FALSE(Shown("PlayerInfoUI"));
    TapProfile({});
    // Checked after the new showing, because a window merely hidden along with the profile would
    // reappear with it now.
    EXPECT_FALSE(Shown("PlayerInfoUI/NameChangeUI"));
    EXPECT_FALSE(Shown("PlayerInfoUI/CustomizeUI"));
    EXPECT_TRUE(Shown("PlayerInfoUI/InformationUI"));
}

}  // namespace
