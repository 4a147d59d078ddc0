#pragma once

// The arena screens as a player reaches them: the lobby scene (LobbyFixture), the Arena tab of
// the bottom bar, the chooser's cards and the ladder screens behind them, with the replies of
// the season, ranking and match requests written as the server sends them.

#include <optional>
#include <string>
#include <vector>

#include "arena/AnotherPlayerInfoUI.h"
#include "arena/ArenaSelectUI.h"
#include "arena/ArenaUI.h"
#include "arena/HeroArenaUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Image.h"
#include "lobby/LobbyFixture.h"
#include "platform/DateTime.h"
#include "platform/TimeSpan.h"

class ArenaFixture : public LobbyFixture {
protected:
    /// The arena table's second season starts on 1 December 2026 at 00:00 (row 1002).
    static inline const platform::DateTime kSeasonStart{2026, 12, 1, 0, 0, 0};
    /// A server clock in the middle of season 2, outside every settlement window.
    static inline const platform::DateTime kMidSeason{2026, 12, 20, 12, 0, 0};

    /// One ladder's screen as the tests reach it.
    struct Ladder {
        const char* name;
        const char* card;    ///< the chooser's card
        const char* screen;  ///< the screen under the hub
        const char* rankList;
        const char* matchList;
        const char* ticketCheck;
    };
    static inline const Ladder kArena{"arena",
                                      "ArenaSelectUI/Arena/InnerBg",
                                      "ArenaUI",
                                      "rank/list/pvp/77",
                                      "match/get/async/77",
                                      "match/ticket/77"};
    static inline const Ladder kHeroArena{
        "hero arena",           "ArenaSelectUI/HeroArena/InnerBg", "HeroArenaUI",
        "rank/list/pvpHero/77", "heroMatch/get/async/77",          "heroMatch/ticket/77"};

    /// Enters the lobby with the server clock at `now` and shows the Arena tab.
    void EnterArenaTab(int clearedStage = 300, platform::DateTime now = kMidSeason) {
        data_->clearedStage = clearedStage;
        Enter();
        data_->SetServerTime(now);
        TapPath("BottomUI/Buttons/ArenaButton");
    }

    /// A season reply of both ladders.
    static std::string SeasonReply(int arena, const std::string& arenaEnd, int arenaScore, int hero,
                                   const std::string& heroEnd, int heroScore) {
        return R"({"pvpSeasonNum":)" + std::to_string(arena) + R"(,"pvpSeasonEndDate":")" +
               arenaEnd + R"(","pvpScore":)" + std::to_string(arenaScore) +
               R"(,"pvpHeroSeasonNum":)" + std::to_string(hero) + R"(,"pvpHeroSeasonEndDate":")" +
               heroEnd + R"(","pvpHeroScore":)" + std::to_string(heroScore) + "}";
    }
    static std::string DateText(platform::DateTime t) { return t.ToString(); }

    /// One ranked player; `fields` adds members (",\"tier\":3").
    static std::string RankEntry(int usn, const std::string& nick, int score, int rank,
                                 const std::string& fields = "") {
        return R"({"usn":)" + std::to_string(usn) + R"(,"nickname":")" + nick + R"(","score":)" +
               std::to_string(score) + R"(,"rank":)" + std::to_string(rank) + R"(,"power":)" +
               std::to_string(score * 10) + fields + "}";
    }
    /// A ranking reply: `count` players "P1" ... (user numbers 1001 ...), the previous season's
    /// top three, the own entry (null for none) and the season.
    static std::string RankReply(int count, const std::string& user = "null", int season = 2,
                                 const std::string& prevTop3 = "[]",
                                 const std::string& endDate = "2026-12-31 23:59:59") {
        std::string all;
        for (int i = 0; i < count; ++i)
            all +=
                (i ? "," : "") + RankEntry(1001 + i, "P" + std::to_string(i + 1), 5000 - i, i + 1);
        return R"({"all":[)" + all + R"(],"PrevTop3":)" + prevTop3 + R"(,"user":)" + user +
               R"(,"season":)" + std::to_string(season) + R"(,"endDate":")" + endDate + R"("})";
    }

    /// From the Arena tab: answers the season request (both seasons running) and opens the
    /// ladder's screen; its ranking request waits.
    void OpenLadder(const Ladder& ladder) {
        AnswerHeld("heroMatch/currentSeason/77",
                   SeasonReply(2, "2026-12-31 23:59:59", 1500, 2, "2026-12-31 23:59:59", 900));
        TapPath(ladder.card);
    }
    /// OpenLadder, then the ranking reply.
    void OpenLadderWith(const Ladder& ladder, const std::optional<std::string>& ranking) {
        OpenLadder(ladder);
        AnswerHeld(ladder.rankList, ranking);
    }

    /// Answers the ladder's ticket check with `reply` (no value: the connection fails) and steps
    /// frame by frame until the reply was handled: the battle scene asked for, or a notice.
    void AnswerTicketCheck(const Ladder& ladder, const std::optional<std::string>& reply) {
        ScriptReply(ladder.ticketCheck, reply);
        H().StepUntil(
            [&] { return H().GetEngine().GetWorld().HasPendingScene() || !Notice().empty(); }, 10);
    }

    ArenaUI* ArenaScreen() { return Obj("ArenaUI")->GetComponent<ArenaUI>(); }
    HeroArenaUI* HeroArenaScreen() { return Obj("HeroArenaUI")->GetComponent<HeroArenaUI>(); }
    ArenaSelectUI* Chooser() { return Obj("ArenaSelectUI")->GetComponent<ArenaSelectUI>(); }

    /// The sprite path an image shows ("" for none).
    std::string SpriteOf(const std::string& path) {
        engine::GameObject* o = Obj(path);
        auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
        return image && image->sprite ? image->sprite->Path() : "";
    }
    /// Advances the game and the server clock by `seconds`, a frame at a time.
    void Wait(double seconds) { H().StepFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
    /// Requests sent to a path starting with `prefix`, in order, with their index.
    int IndexOf(const std::string& request) const {
        const auto sent = Sent();
        for (std::size_t i = 0; i < sent.size(); ++i) {
            if (sent[i] == request)
                return static_cast<int>(i);
        }
        return -1;
    }
};
