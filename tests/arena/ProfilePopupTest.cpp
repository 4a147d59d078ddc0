// Another player's profile popup, opened from a rank row as a player does: what it shows of the
// profile (guild line, tier, counters, battle power, pictures, deck cards), a request that
// fails or a reply that is no profile, a second filling, and closing it.

#include <string>
#include <vector>

#include "arena/ArenaFixture.h"
#include "characters/PlayerInfoUnitItem.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "state/LocalManager.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"

namespace {

class ProfilePopupTest : public ArenaFixture {
protected:
    static constexpr const char* kPopup = "AnotherPlayerInfoUI";

    /// The arena screen with three ranked players (user numbers 1001 to 1003).
    void OpenArenaRanking() {
        EnterArenaTab();
        OpenLadderWith(kArena, RankReply(3, RankEntry(77, "Me", 10, 7)));
        H().StepFrames(1);
    }
    /// Taps the background of the list row at `index` (place index + 1).
    void TapRow(int index) {
        engine::GameObject* row =
            Obj("ArenaUI/PvpRankScroll/Viewport/Content")->GetChild(index)->FindChild("Bg");
        H().Tap(*row);
    }
    static std::string Profile(const std::string& fields) {
        return R"({"nickname":"Ragna","level":12,"stage":140,"defeatUnit":3200,"normalCount":14,)"
               R"("heroCount":3,"score":1450,"bestScore":1600,"pvpPlayedCount":42,"icon":1002,)"
               R"("borderline":2003,"mark":3002)" +
               fields + "}";
    }
    std::string PopupText(const std::string& path) {
        return TextOf(std::string(kPopup) + "/" + path);
    }
    glm::vec3 LocalPositionOf(const std::string& path) {
        return Obj(std::string(kPopup) + "/" + path)->GetTransform()->LocalPosition();
    }
    /// The deck cards shown: "<character's name> X<count>", in order.
    std::vector<std::string> Cards() {
        std::vector<std::string> cards;
        auto* popup = Obj(kPopup)->GetComponent<AnotherPlayerInfoUI>();
        for (const auto& card : popup->_unitItemlist) {
            if (card)
                cards.push_back(card->_nameText->text + " " + card->_countText->text);
        }
        return cards;
    }
    /// A card as Cards() lists it: the name of the character `code` and its count.
    static std::string Card(int code, int count) {
        const CharacterData* row = GameBalance::characterData->GetCharacter(code);
        return (row ? LocalManager::GetStr(row->stringIndex) : std::string("?")) + " X" +
               std::to_string(count);
    }
    int CardObjects() {
        engine::GameObject* content =
            Obj(std::string(kPopup) + "/DeckUI/Scroll View/Viewport/Content");
        int n = 0;
        for (int i = 0; i < content->ChildCount(); ++i)
            n += engine::IsAlive(content->GetChild(i)) ? 1 : 0;
        return n;
    }
};

TEST_F(ProfilePopupTest, ARowOpensThePopupWithThePlayersProfile) {
    OpenArenaRanking();
    TapRow(2);
    ASSERT_TRUE(IsHeld("users/profile/1003"));
    EXPECT_FALSE(Shown(kPopup)) << "the popup waits for the profile";
    AnswerHeld("users/profile/1003",
               Profile(R"(,"bestTier":3,"guildInfo":[{"guild_name":"<b>Wave</b> Riders",)"
                       R"("guild_short_name":"WV"}],"inventory":[)"
                       R"({"army_idx":1,"char_code":200101,"char_pos":100},)"
                       R"({"army_idx":2,"char_code":100101,"char_pos":3},)"
                       R"({"army_idx":3,"char_code":200201,"char_pos":-1},)"
                       R"({"army_idx":4,"char_code":100201,"char_pos":4},)"
                       R"({"army_idx":5,"char_code":100102,"char_pos":-1},)"
                       R"({"army_idx":6,"char_code":100101,"char_pos":5},)"
                       R"({"army_idx":7,"char_code":999999,"char_pos":6}])"));
    ASSERT_TRUE(Shown(kPopup));
    EXPECT_TRUE(Hub()->IsPopupOn());
    // The guild's short name before the nickname, the line one step down; names as written.
    EXPECT_EQ(PopupText("Name/NameText"), "WV_Ragna");
    EXPECT_EQ(PopupText("Name/GuildName"), "<b>Wave</b> Riders");
    EXPECT_FALSE(Obj(std::string(kPopup) + "/Name/GuildName")
                     ->GetComponent<engine::Text>()
                     ->supportRichText);
    EXPECT_FALSE(
        Obj(std::string(kPopup) + "/Name/NameText")->GetComponent<engine::Text>()->supportRichText);
    EXPECT_EQ(LocalPositionOf("Name/NameText"), glm::vec3(19.0f, -17.0f, 0.0f));
    EXPECT_EQ(LocalPositionOf("Name/Mark"), glm::vec3(116.84f, -17.0f, 0.0f));
    EXPECT_EQ(PopupText("Name/Level/Level"), "Lv 12");
    EXPECT_EQ(PopupText("InformationUI/ClearStage/ValueText"), "140");
    EXPECT_EQ(PopupText("InformationUI/KillMonster/ValueText"), "3200");
    EXPECT_EQ(PopupText("InformationUI/HeroCharacter/ValueText"), "3");
    EXPECT_EQ(PopupText("InformationUI/CommonCharacter/ValueText"), "14");
    EXPECT_EQ(PopupText("InformationUI/ArenaPoint/ValueText"), "1450");
    EXPECT_EQ(PopupText("InformationUI/ArenaBestPoint/ValueText"), "1600");
    EXPECT_EQ(PopupText("InformationUI/ArenaCount/ValueText"), "42");
    EXPECT_EQ(PopupText("InformationUI/BestTier/ValueText"), Str("20560"));
    EXPECT_EQ(SpriteOf(std::string(kPopup) + "/Name/Tier"), "Sprites/Arena/ArenaTier_Gold");
    auto* tier = Obj(std::string(kPopup) + "/Name/Tier")->GetComponent<engine::RectTransform>();
    EXPECT_EQ(tier->GetRect().width, 110.0f);
    EXPECT_EQ(tier->GetRect().height, 120.0f);
    EXPECT_EQ(SpriteOf(std::string(kPopup) + "/Portrait/Image"),
              "Sprites/PlayerInfo/Profile/Icon_Emberknight");
    EXPECT_EQ(SpriteOf(std::string(kPopup) + "/Portrait/Frame"),
              "Sprites/PlayerInfo/Profile/Frame_Gold");
    EXPECT_TRUE(Shown(std::string(kPopup) + "/Name/Mark"));
    EXPECT_EQ(SpriteOf(std::string(kPopup) + "/Name/Mark"),
              "Sprites/PlayerInfo/Profile/Mark_Stage50");
    // Every unit counts, placed or not; a code the table lacks adds nothing.
    EXPECT_EQ(PopupText("DeckUI/Title/Text"), "7,438");
    // Heroes first by rarity, then one card per army group in the order of its first row.
    EXPECT_EQ(Cards(), (std::vector<std::string>{Card(200201, 1), Card(200101, 1), Card(100201, 1),
                                                 Card(100101, 3)}));
    EXPECT_EQ(PopupText("InformationUI/usnText"), "");

    // Closed with its button: the cards go and the flag is given back.
    TapPath(std::string(kPopup) + "/BackBtn");
    EXPECT_FALSE(Shown(kPopup));
    EXPECT_FALSE(Hub()->IsPopupOn());
    H().StepFrames(1);
    EXPECT_EQ(CardObjects(), 0);
}

TEST_F(ProfilePopupTest, APlayerWithoutGuildTierOrKnownPicturesShowsTheTemplatesOwn) {
    OpenArenaRanking();
    // A first profile with a tier and a guild, then one without either.
    TapRow(0);
    AnswerHeld("users/profile/1001",
               Profile(R"(,"bestTier":5,"guildInfo":[{"guild_name":"G","guild_short_name":"S"}])"));
    TapPath(std::string(kPopup) + "/BackBtn");
    struct Case {
        int bestTier;
    };
    for (const int bestTier : {0, 6}) {
        TapRow(1);
        AnswerHeld("users/profile/1002",
                   R"({"nickname":"Solo","bestTier":)" + std::to_string(bestTier) +
                       R"(,"icon":9999,"borderline":9998,"mark":3001,"inventory":[]})");
        ASSERT_TRUE(Shown(kPopup)) << bestTier;
        EXPECT_EQ(PopupText("Name/NameText"), "Solo") << bestTier;
        EXPECT_EQ(PopupText("Name/GuildName"), "") << bestTier;
        EXPECT_EQ(LocalPositionOf("Name/NameText"), glm::vec3(19.0f, 0.0f, 0.0f)) << bestTier;
        EXPECT_EQ(LocalPositionOf("Name/Mark"), glm::vec3(116.84f, 0.0f, 0.0f)) << bestTier;
        // No tier to show: the template's, not the previous player's diamond.
        EXPECT_EQ(PopupText("InformationUI/BestTier/ValueText"), "") << bestTier;
        EXPECT_EQ(SpriteOf(std::string(kPopup) + "/Name/Tier"), "") << bestTier;
        EXPECT_EQ(SpriteOf(std::string(kPopup) + "/Portrait/Image"),
                  "Sprites/PlayerInfo/Profile/Icon_Basic")
            << bestTier;
        EXPECT_EQ(SpriteOf(std::string(kPopup) + "/Portrait/Frame"),
                  "Sprites/PlayerInfo/Profile/Frame_Basic")
            << bestTier;
        // The basic mark (acquire type 0) is no mark.
        EXPECT_FALSE(Shown(std::string(kPopup) + "/Name/Mark")) << bestTier;
        EXPECT_EQ(PopupText("DeckUI/Title/Text"), "0") << bestTier;
        EXPECT_TRUE(Cards().empty()) << bestTier;
        // The back key closes the popup and nothing else.
        BackKey();
        EXPECT_FALSE(Shown(kPopup)) << bestTier;
        EXPECT_TRUE(Shown("ArenaUI")) << bestTier;
    }
}

TEST_F(ProfilePopupTest, AFailedOrUnreadableProfileShowsTheFailureNoticeInstead) {
    struct Case {
        const char* name;
        long status;
        const char* body;
    };
    for (const Case c :
         {Case{"no reply", 0, ""}, Case{"an error status", 500, "{}"},
          Case{"not a profile", 200, "[]"}, Case{"a mistyped member", 200, R"({"level":"12"})"}}) {
        Restart();
        SetUp();
        OpenArenaRanking();
        TapRow(0);
        if (c.status == 0)
            AnswerHeld("users/profile/1001", std::nullopt);
        else {
            transport_->Script(
                {.urlContains = "users/profile/1001", .status = c.status, .body = c.body});
            H().StepFrames(2);
        }
        EXPECT_FALSE(Shown(kPopup)) << c.name;
        EXPECT_EQ(Notice(), Str("20036")) << c.name;
    }
}

TEST_F(ProfilePopupTest, FillingThePopupAgainShowsOnlyTheNewCards) {
    OpenArenaRanking();
    // Two rows tapped before either profile arrived: both fill the popup in turn.
    TapRow(0);
    TapRow(1);
    AnswerHeld("users/profile/1001",
               Profile(R"(,"inventory":[{"army_idx":1,"char_code":200101,"char_pos":100},)"
                       R"({"army_idx":2,"char_code":100101,"char_pos":3}])"));
    ASSERT_EQ(Cards().size(), 2u);
    AnswerHeld("users/profile/1002",
               Profile(R"(,"inventory":[{"army_idx":9,"char_code":100201,"char_pos":3}])"));
    EXPECT_EQ(Cards(), (std::vector<std::string>{Card(100201, 1)}));
    H().StepFrames(1);
    EXPECT_EQ(CardObjects(), 1);
}

TEST_F(ProfilePopupTest, ARowWithoutARecordOpensNothing) {
    EnterArenaTab();
    OpenLadder(kArena);
    // The own row before the ranking arrived.
    const int profiles = SentCount("users/profile/");
    H().Tap(*Obj("ArenaUI/MyPvpRankItem/Bg"));
    EXPECT_EQ(SentCount("users/profile/"), profiles);
    // After it, the own row opens the player's own profile like any row.
    AnswerHeld(kArena.rankList, RankReply(1, RankEntry(77, "Me", 10, 7)));
    const int own = SentCount("users/profile/77");
    H().Tap(*Obj("ArenaUI/MyPvpRankItem/Bg"));
    EXPECT_EQ(SentCount("users/profile/77"), own + 1);
}

}  // namespace
