// The main road end to end: the road player on the headless client, over the real transport and
// TLS, against the local game server on a free port with its store in a temporary folder. What
// the server holds afterwards is read from its store.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChatTestClient.h"
#include "ServerFixture.h"
#include "app/RoadPeer.h"
#include "app/RoadPlayer.h"
#include "common_ui/PopupSimple.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "server/GameServer.h"
#include "server/ServerCertificate.h"
#include "server/ServerDatabase.h"
#include "server/ServerHoldings.h"
#include "server/ServerRules.h"
#include "state/AttendanceReward.h"
#include "state/GameData.h"
#include "support/GameHarness.h"

namespace {

constexpr std::int64_t kAwaySeconds = 2 * 3600;
/// The whole road's returning players: the stage they cleared before and the gems they kept.
constexpr std::int64_t kReturningStage = 35;
constexpr std::int64_t kReturningGems = 600;
constexpr std::int64_t kReturningGold = 10000;

/// What the road prints, kept in a temporary file and read back.
class Printed {
public:
    Printed() : file_(std::tmpfile()) {}
    ~Printed() {
        if (file_)
            std::fclose(file_);
    }
    Printed(const Printed&) = delete;
    Printed& operator=(const Printed&) = delete;
    std::FILE* File() const { return file_; }
    std::string Text() const {
        std::string text;
        std::fflush(file_);
        std::rewind(file_);
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;)
            text.append(buffer, n);
        return text;
    }

private:
    std::FILE* file_;
};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::int64_t WallClock() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

class PlayRoadTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        keys_ = ServerCertificate::LoadOrCreate(dir_.Path());
        db_.emplace(dir_.Path() / "zug.sqlite3");
        // The server's clock is the real one, moved on by the test where the road says it is
        // signed in: the player then comes back to a chest that filled for two hours.
        rules_.emplace(*db_, servertest::ServerFixture::Content(),
                       [this] { return WallClock() + offset_.load(); });
        server_.emplace(*rules_, keys_.chainPem, keys_.privateKeyPem,
                        GameServer::Options{.port = 0});
        ASSERT_EQ(RoadPlayer::UseLocalProfile(ServerCertificate::OverlayPath(dir_.Path()).string(),
                                              server_->Port()),
                  "");
    }

    void TearDown() override {
        if (server_)
            server_->Stop();
    }

    /// The money audit of the user: each reason's gold and gem deltas summed.
    std::map<std::string, std::pair<std::int64_t, std::int64_t>> Audit(std::int64_t usn) {
        ServerDatabase reader(dir_.Path() / "zug.sqlite3");
        std::map<std::string, std::pair<std::int64_t, std::int64_t>> out;
        for (const auto& row : reader.Query(
                 "SELECT reason, gold_delta, cash_delta FROM money_audit WHERE usn = ?", {usn})) {
            auto& sums = out[ServerDatabase::Text(row[0])];
            sums.first += ServerDatabase::Integer(row[1]);
            sums.second += ServerDatabase::Integer(row[2]);
        }
        return out;
    }

    testsupport::TempDir dir_;
    ServerCertificate keys_;
    std::optional<ServerDatabase> db_;
    std::optional<ServerRules> rules_;
    std::optional<GameServer> server_;
    std::atomic<std::int64_t> offset_{0};
};

TEST_F(PlayRoadTest, TheRoadLeavesTheClearedStageTheRewardsTheSavedDeckAndTheLaterCollection) {
    std::int64_t signedInAt = 0;
    RoadOptions options;
    options.beforeStep = [&](const std::string& step) {
        if (step == "logged in") {
            signedInAt = WallClock();
            offset_ = kAwaySeconds;
        }
    };
    // Generous: a loaded machine still answers within this.
    options.replySeconds = 60.0;
    Printed printed;
    options.out = printed.File();
    const RoadResult road = RoadPlayer(H().GetEngine(), H().GetInput(), options).Play();
    const std::string text = printed.Text();
    std::fputs(text.c_str(), stdout);
    ASSERT_EQ(road.outcome, RoadResult::Outcome::Done) << road.failure;
    EXPECT_EQ(road.steps.back(), "back in lobby");
    server_->Stop();

    // The first lobby entry showed the notice page, which the road closed; the battle printed
    // its status lines as ./zug battle does; the summary names what each step left, once.
    EXPECT_TRUE(Contains(text, "tap UIManager/WebViewUI/ExitBtn")) << text;
    EXPECT_TRUE(Contains(text, "   0.00 s  status friends ")) << text;
    EXPECT_TRUE(Contains(text, "   5.00 s  status friends ")) << text;
    const std::vector<std::string> starts = {"first start: ",
                                             "consent: ",
                                             "login: guest, server user " + road.userId,
                                             "lobby: gold ",
                                             "chest: collected, gold ",
                                             "battle: Victory after ",
                                             "reward: total ",
                                             "back in the lobby: gold "};
    ASSERT_EQ(road.summary.size(), starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        EXPECT_EQ(road.summary[i].rfind(starts[i], 0), 0u) << road.summary[i];
        EXPECT_TRUE(Contains(text, road.summary[i] + "\n")) << road.summary[i];
    }
    EXPECT_TRUE(Contains(road.summary[5], ", units left: ")) << road.summary[5];
    EXPECT_TRUE(Contains(text, "\n== summary\n")) << text;

    const std::int64_t usn = std::stoll(road.userId);
    ServerDatabase reader(dir_.Path() / "zug.sqlite3");
    ServerHoldings holdings;
    ASSERT_TRUE(ServerHoldings::Read(reader, usn, holdings));
    std::printf("%s", holdings.Describe().c_str());

    // The first stage is cleared, once.
    EXPECT_EQ(holdings.clearedStage, 1);
    EXPECT_EQ(holdings.stageReports, 1);

    // The money: the new player's, the chest's two hours, the stage's gold, the gems the
    // result popup claimed from the stage's ledger and today's attendance reward, which the
    // lobby's attendance window claims by itself; nothing else moved money.
    const ServerContent& content = servertest::ServerFixture::Content();
    const auto audit = Audit(usn);
    ASSERT_TRUE(audit.count("new user"));
    ASSERT_TRUE(audit.count("idle chest"));
    ASSERT_TRUE(audit.count("stage 1"));
    EXPECT_EQ(audit.at("new user"),
              std::make_pair(static_cast<std::int64_t>(content.newUser.gold),
                             static_cast<std::int64_t>(content.newUser.cash)));
    EXPECT_GT(audit.at("idle chest").first, 0);
    const StageRewardData* row = content.stageRewards.GetStage(1);
    ASSERT_NE(row, nullptr);
    EXPECT_GE(audit.at("stage 1").first, row->gold);
    std::int64_t gold = 0;
    std::int64_t cash = 0;
    for (const auto& [reason, sums] : audit) {
        EXPECT_TRUE(reason == "new user" || reason == "idle chest" || reason == "stage 1" ||
                    reason == "ledger gems" || reason == "attendance")
            << reason;
        gold += sums.first;
        cash += sums.second;
    }
    EXPECT_EQ(holdings.gold, gold);
    EXPECT_EQ(holdings.cash, cash);
    // The result popup claimed the stage's gems and every other reward the report left in the
    // ledger, each once.
    ASSERT_TRUE(audit.count("ledger gems"));
    EXPECT_EQ(audit.at("ledger gems").second, row->cash);
    const std::int64_t attendanceCash =
        audit.count("attendance") ? audit.at("attendance").second : 0;
    EXPECT_EQ(holdings.cash,
              content.newUser.cash + audit.at("idle chest").second + row->cash + attendanceCash);
    EXPECT_EQ(holdings.openLedgerEntries, 0);
    // The lobby the road ends in shows what the server holds.
    EXPECT_EQ(GameData::GetInstance()->clearedStage, 1);
    EXPECT_EQ(GameData::GetInstance()->Coin(), holdings.gold);
    EXPECT_EQ(GameData::GetInstance()->Cash(), holdings.cash);

    // The deck the battle started with is the one the server keeps.
    const InventoryArray* played = GameData::InvenData.GetInvenData(ZUG::eDeckIndex::Normal);
    ASSERT_NE(played, nullptr);
    std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>> client;
    for (const auto& unit : *played)
        if (unit->char_pos >= 0)
            client[unit->army_idx] = {unit->char_code, unit->char_pos};
    std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>> server;
    for (const ServerHoldings::PlacedUnit& unit : holdings.deck1)
        if (unit.position >= 0)
            server[unit.armyIdx] = {unit.charCode, unit.position};
    EXPECT_FALSE(server.empty());
    EXPECT_EQ(server, client);
    // The road moved the first tile's unit to tile 10 before the start.
    bool moved = false;
    for (const auto& [idx, unit] : server)
        moved = moved || unit.second == 10;
    EXPECT_TRUE(moved);

    // The chest was collected by the server's clock, two hours after the player arrived.
    EXPECT_GE(holdings.chestCollectTime, signedInAt + kAwaySeconds);
    EXPECT_GE(holdings.chestCollectTime, holdings.createdAt + kAwaySeconds);
}

TEST_F(PlayRoadTest, AFailedLoginIsAWrongStepThatGivesTheNoticeShown) {
    // No server answers: the platform signs the guest in, the server login fails.
    server_->Stop();
    server_.reset();
    RoadOptions options;
    options.replySeconds = 60.0;
    std::string shown;
    const RoadResult road = RoadPlayer(H().GetEngine(), H().GetInput(), options).Play();
    for (const PopupSimple* popup : engine::Object::FindObjectsOfType<PopupSimple>())
        if (popup->isActive && popup->txtMessage)
            shown = popup->txtMessage->text;
    ASSERT_EQ(road.outcome, RoadResult::Outcome::WrongStep);
    EXPECT_EQ(road.steps, (std::vector<std::string>{"first start", "consent"}));
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(road.failure.find("sign-in: the client showed a notice"), std::string::npos)
        << road.failure;
    EXPECT_NE(road.failure.find(shown), std::string::npos) << road.failure;
    EXPECT_EQ(road.userId, "");
}

TEST_F(PlayRoadTest, ThePersonChoosesEachTapAmongTheWidgetsShownAndMayStop) {
    std::vector<std::vector<std::string>> offered;
    std::vector<std::string> expected;
    RoadOptions options;
    options.replySeconds = 60.0;
    options.choose = [&](const std::vector<std::string>& names, const std::string& road) {
        offered.push_back(names);
        expected.push_back(road);
        // First a name that is not shown (asked again), then the road's own choices until the
        // chest.
        if (offered.size() == 1)
            return std::string("NoSuchButton");
        return road == "IdleChest" ? std::string("q") : std::string();
    };
    const RoadResult road = RoadPlayer(H().GetEngine(), H().GetInput(), options).Play();
    ASSERT_EQ(road.outcome, RoadResult::Outcome::Quit) << road.failure;
    EXPECT_EQ(road.steps, (std::vector<std::string>{"first start", "consent", "sign-in", "lobby"}));
    ASSERT_GE(offered.size(), 4u);
    EXPECT_EQ(expected[0], "Canvas/GuestBtn");
    EXPECT_EQ(expected[1], "Canvas/GuestBtn");
    for (const char* name : {"Canvas/GuestBtn", "Canvas/GoogleBtn"})
        EXPECT_NE(std::find(offered[0].begin(), offered[0].end(), name), offered[0].end()) << name;
    EXPECT_EQ(expected.back(), "IdleChest");
    EXPECT_NE(std::find(offered.back().begin(), offered.back().end(), "IdleChest"),
              offered.back().end());
    EXPECT_FALSE(road.userId.empty());
}

// A tap typed by the short name of the step's own widget is the step: asked once, tapped once
// (the consent toggles are ticked, not ticked and unticked again).
TEST_F(PlayRoadTest, TheStepsOwnWidgetTypedByItsShortNameIsTheStep) {
    std::vector<std::string> expected;
    RoadOptions options;
    options.replySeconds = 60.0;
    options.choose = [&](const std::vector<std::string>&, const std::string& road) {
        expected.push_back(road);
        if (road == "IdleChest" || std::count(expected.begin(), expected.end(), road) > 3)
            return std::string("q");
        // The last two names of the path ("ServiceCheck/Toggle"), or the only one.
        const auto last = road.rfind('/');
        const auto before = last == std::string::npos ? last : road.rfind('/', last - 1);
        return before == std::string::npos ? road.substr(last + 1) : road.substr(before + 1);
    };
    const RoadResult road = RoadPlayer(H().GetEngine(), H().GetInput(), options).Play();
    ASSERT_EQ(road.outcome, RoadResult::Outcome::Quit) << road.failure;
    EXPECT_EQ(road.steps, (std::vector<std::string>{"first start", "consent", "sign-in", "lobby"}));
    EXPECT_FALSE(road.userId.empty());
    for (const std::string& path : expected)
        EXPECT_EQ(std::count(expected.begin(), expected.end(), path), 1) << path;
    EXPECT_EQ(expected.back(), "IdleChest");
}

// The person is offered only what a tap reaches now; a covered widget, or the idle chest where
// there is none, is answered with the reason and the person chooses again.
TEST_F(PlayRoadTest, AChoiceATapCannotReachSaysWhyAndAsksAgain) {
    std::vector<std::vector<std::string>> offered;
    std::vector<std::string> expected;
    std::vector<std::string> answers;
    RoadOptions options;
    options.replySeconds = 60.0;
    Printed printed;
    options.out = printed.File();
    options.choose = [&](const std::vector<std::string>& names, const std::string& road) {
        offered.push_back(names);
        expected.push_back(road);
        std::string answer;
        const auto asked = std::count(expected.begin(), expected.end(), road);
        if (road == "Canvas/GuestBtn" && asked == 1)
            answer = "IdleChest";
        else if (road == "UIManager/WebViewUI/ExitBtn" && asked == 1)
            answer = "MainLobby/BattleStartButton";
        else if (road == "UIManager/WebViewUI/ExitBtn" && asked == 2)
            answer = "IdleChest";
        else if (road == "IdleChest")
            answer = "q";
        answers.push_back(answer);
        return answer;
    };
    const RoadResult road = RoadPlayer(H().GetEngine(), H().GetInput(), options).Play();
    const std::string text = printed.Text();
    ASSERT_EQ(road.outcome, RoadResult::Outcome::Quit) << road.failure << "\n" << text;
    EXPECT_EQ(road.steps, (std::vector<std::string>{"first start", "consent", "sign-in", "lobby"}));
    EXPECT_TRUE(Contains(text,
                         "the idle chest cannot be tapped now: there is no idle chest in the scene "
                         "\"LoginScene\"\n"))
        << text;
    EXPECT_TRUE(Contains(text,
                         "\"UIManager/MainLobby/BattleStartButton\" cannot be tapped now: "
                         "\"UIManager/WebViewUI\" lies on top of it\n"))
        << text;
    // The day's attendance window opens under the notice page, so the chest is refused for it.
    EXPECT_TRUE(
        Contains(text, "the idle chest cannot be tapped now: a screen covers the home tab\n"))
        << text;
    // Each refused choice asked the same step again; nothing covered was offered.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i]);
        const auto& names = offered[i];
        if (!answers[i].empty() && answers[i] != "q") {
            ASSERT_LT(i + 1, expected.size());
            EXPECT_EQ(expected[i + 1], expected[i]);
        }
        if (expected[i] == "UIManager/WebViewUI/ExitBtn") {
            EXPECT_NE(std::find(names.begin(), names.end(), expected[i]), names.end());
            for (const std::string& name : names)
                EXPECT_EQ(name.rfind("UIManager/WebViewUI/", 0), 0u) << name;
        }
        if (expected[i] == "IdleChest") {
            EXPECT_NE(std::find(names.begin(), names.end(), "IdleChest"), names.end());
        }
    }
}

// The whole road for two players, each on a client of its own: the first player's here, the
// second player's a zug_client process, which the first starts after its guild step and meets
// over their channel for the guild application and the chat. Both come back as players who have
// played the campaign before (the windows the lobby unlocks by stage are open, and the gems a
// guild's founding asks for are held): the store is given that history, with its audit row, when
// each has signed in. A third chat client, of a player in no guild, watches what the relay
// delivers while the two chat.
TEST_F(PlayRoadTest, TwoPlayersPlayTheWholeGameAndTheServerHoldsWhatEachStepPaidAndEarned) {
    const auto returning = [this](const std::string& userId) {
        offset_ += kAwaySeconds;
        const std::int64_t usn = std::stoll(userId);
        rules_->Write([usn, this](ServerDatabase& db) {
            db.Query("UPDATE users SET cleared_stage = ? WHERE usn = ?", {kReturningStage, usn});
            const auto rows = db.Query("SELECT gold, cash FROM money WHERE usn = ?", {usn});
            const std::int64_t gold = ServerDatabase::Integer(rows.at(0)[0]) + kReturningGold;
            const std::int64_t cash = ServerDatabase::Integer(rows.at(0)[1]) + kReturningGems;
            db.Query("UPDATE money SET gold = ?, cash = ? WHERE usn = ?", {gold, cash, usn});
            db.Query(
                "INSERT INTO money_audit (usn, at, reason, gold_delta, cash_delta, gold_after, "
                "cash_after) VALUES (?, ?, 'earlier play', ?, ?, ?, ?)",
                {usn, WallClock() + offset_.load(), kReturningGold, kReturningGems, gold, cash});
        });
    };
    std::unique_ptr<servertest::ChatClient> watcher;
    std::int64_t watcherUsn = 0;
    RoadOptions options;
    options.road = RoadKind::Whole;
    options.replySeconds = 60.0;
    options.beforeStep = [&](const std::string& step) {
        if (step == "logged in")
            returning(*GameData::GetInstance()->userId);
        if (step == "chat") {
            // The guildless player's chat client greets and hears its own line back before the
            // two players say anything, so every later line it is sent reaches it.
            watcherUsn = std::stoll(
                rules_->Handle(ServerRequest{"POST", "/login/", "userid=watcher&authToken=t"})
                    .body);
            watcher = std::make_unique<servertest::ChatClient>(server_->Port(),
                                                               keys_.authorityFile.string());
            watcher->Greet(watcherUsn, "0");
            watcher->Say(
                servertest::ChatClient::Packet(2, std::to_string(watcherUsn), "watching", "0"));
            std::optional<std::string> heard;
            while ((heard = watcher->Next(std::chrono::seconds(30))) &&
                   nlohmann::json::parse(*heard).value("text", "") != "watching") {
            }
            ASSERT_TRUE(heard) << "the watcher's own line did not come back";
        }
    };
    options.beforeSecondPlayerStep = [&](const std::string& step, const std::string& userId) {
        if (step == "logged in")
            returning(userId);
    };
    testsupport::TempDir secondData;
    options.startSecondPlayer = [&](const std::string& rivalUser, const std::string& rivalGuild) {
        return RoadPeer::StartSecondPlayer(
            {.program = ZUG_CLIENT_EXE,
             .resources = ZUG_GAME_RESOURCES,
             .localSettings = ServerCertificate::OverlayPath(dir_.Path()).string(),
             .port = server_->Port(),
             .dataFolder = secondData.Path().string()},
            rivalUser, rivalGuild);
    };
    Printed printed;
    options.out = printed.File();
    const RoadResult first = RoadPlayer(H().GetEngine(), H().GetInput(), options).Play();
    std::fputs(printed.Text().c_str(), stdout);
    ASSERT_EQ(first.outcome, RoadResult::Outcome::Done) << first.failure;
    ASSERT_EQ(first.secondPlayer.size(), 1u);
    const RoadResult& second = first.secondPlayer.front();
    ASSERT_EQ(second.outcome, RoadResult::Outcome::Done) << second.failure;

    // The guildless watcher heard both world lines and no guild line (nor any guild event):
    // what it was sent is read up to its own last line, which the relay sends after them.
    ASSERT_TRUE(watcher);
    watcher->Say(servertest::ChatClient::Packet(2, std::to_string(watcherUsn), "done", "0"));
    std::vector<std::string> worldHeard;
    std::vector<std::string> guildHeard;
    for (std::optional<std::string> heard; (heard = watcher->Next(std::chrono::seconds(30)));) {
        const nlohmann::json packet = nlohmann::json::parse(*heard);
        const std::string text = packet.value("text", "");
        if (text == "done")
            break;
        (packet.value("guildId", "") == "0" ? worldHeard : guildHeard).push_back(text);
    }
    server_->Stop();
    ASSERT_NE(first.userId, second.userId);
    EXPECT_EQ(worldHeard, (std::vector<std::string>{"Hello world from Road" + first.userId,
                                                    "Hello world from Road" + second.userId}));
    EXPECT_TRUE(guildHeard.empty()) << guildHeard.front();
    // Each player's client showed the other's world and guild line.
    const auto lineOf = [](const RoadResult& road, const std::string& head) {
        for (const std::string& line : road.summary)
            if (line.rfind(head, 0) == 0)
                return line;
        return std::string();
    };
    EXPECT_EQ(lineOf(first, "chat: "),
              "chat: the world line \"Hello world from Road" + first.userId + "\" seen by Road" +
                  second.userId + ", theirs \"Hello world from Road" + second.userId +
                  "\" seen here; the guild line \"Hello guild from Road" + first.userId +
                  "\" seen by Road" + second.userId + ", theirs \"Hello guild from Road" +
                  second.userId + "\" seen here");
    EXPECT_EQ(lineOf(second, "chat: "),
              "chat: the first player's world line \"Hello world from Road" + first.userId +
                  "\" seen here, \"Hello world from Road" + second.userId +
                  "\" said; the first player's guild line \"Hello guild from Road" + first.userId +
                  "\" seen here, \"Hello guild from Road" + second.userId + "\" said");
    // The guild: founded by the first, joined by application, granted by the first.
    EXPECT_NE(lineOf(first, "guild: ").find(", joined by application"), std::string::npos)
        << lineOf(first, "guild: ");
    EXPECT_EQ(lineOf(first, "guild application: "),
              "guild application: Road" + second.userId + "'s application granted");
    EXPECT_EQ(lineOf(second, "guild: ")
                  .rfind("guild: applied to " + first.guildName + ", granted by its master", 0),
              0u)
        << lineOf(second, "guild: ");
    ServerDatabase reader(dir_.Path() / "zug.sqlite3");
    for (const RoadResult* road : {&first, &second}) {
        SCOPED_TRACE(road->userId);
        const std::int64_t usn = std::stoll(road->userId);
        ServerHoldings holdings;
        ASSERT_TRUE(ServerHoldings::Read(reader, usn, holdings));
        std::printf("%s", holdings.Describe().c_str());
        // Every balance is what the audit booked, and nothing a step earned is left unclaimed.
        std::int64_t gold = 0;
        std::int64_t cash = 0;
        for (const auto& [reason, sums] : Audit(usn)) {
            gold += sums.first;
            cash += sums.second;
        }
        EXPECT_EQ(holdings.gold, gold);
        EXPECT_EQ(holdings.cash, cash);
        EXPECT_EQ(holdings.openLedgerEntries, 0);
        EXPECT_EQ(holdings.nickname, road->nickname);
        EXPECT_EQ(holdings.nickname, "Road" + road->userId);
        // Every window was played: the summary names each step once, in the road's order.
        const std::vector<std::string> starts = {
            "first start: ",
            "consent: ",
            "login: ",
            "lobby: ",
            "chest: collected",
            "battle: ",
            "reward: ",
            "back in the lobby: ",
            "campaign: ",
            "mailbox: 10 mails received (0 left)",
            "characters: the collection, Dawnseer's "
            "detail, upgraded, ",
            "profile: nickname ",
            "level pass: level 1 claimed",
            "missions: ",
            "events: the 30-day attendance, day ",
            "shop: ",
            "adventure: the hub; the gold dungeon (STAGE  1 /5) fought: "};
        ASSERT_GE(road->summary.size(), starts.size());
        for (std::size_t i = 0; i < starts.size(); ++i)
            EXPECT_EQ(road->summary[i].rfind(starts[i], 0), 0u) << road->summary[i];
        EXPECT_NE(road->summary[starts.size() - 1].find("; the expedition "), std::string::npos);
        // The dungeon's ladder moved on a stage when the battle was won; the expedition runs
        // with one hero and its slot was bought at its price.
        const bool won =
            road->summary[starts.size() - 1].find("fought: Victory") != std::string::npos;
        EXPECT_EQ(reader.QueryInteger("SELECT COUNT(*) FROM expeditions WHERE usn = ?", {usn}), 1);
        EXPECT_EQ(reader.QueryInteger("SELECT COUNT(*) FROM money_audit WHERE usn = ? AND reason "
                                      "LIKE 'daily dungeon %' AND gold_delta > 0",
                                      {usn}),
                  won ? 1 : 0);
        EXPECT_EQ(
            reader.QueryInteger("SELECT MAX(next_stage) FROM daily_dungeons WHERE usn = ?", {usn})
                .value_or(1),
            won ? 2 : 1);
        // The shop: the daily deal paid in gold, the premium pull its price in gems.
        const auto audit = Audit(usn);
        ASSERT_TRUE(audit.count("daily deal"));
        EXPECT_LT(audit.at("daily deal").first, 0);
        EXPECT_EQ(audit.at("daily deal").second, 0);
        // The hero upgrade paid the hero level table's gold and gems for the tier reached, and
        // the server holds the hero at that tier.
        const ServerContent& content = servertest::ServerFixture::Content();
        const CharacterData* hero = content.characters.GetCharacter(200301);
        ASSERT_NE(hero, nullptr);
        const HeroLevel* cost = content.heroLevels.GetHeroLevel(hero->rarity, hero->tier + 1);
        ASSERT_NE(cost, nullptr);
        ASSERT_TRUE(audit.count("hero upgrade"));
        EXPECT_EQ(audit.at("hero upgrade"), std::make_pair(-std::int64_t{cost->upgradegold},
                                                           -std::int64_t{cost->upgradegem}));
        EXPECT_EQ(reader.QueryInteger(
                      "SELECT COUNT(*) FROM units WHERE usn = ? AND char_code = 200302", {usn}),
                  1);
        ASSERT_TRUE(audit.count("gacha"));
        EXPECT_EQ(audit.at("gacha"), std::make_pair(std::int64_t{0}, std::int64_t{-250}));

        // Today's attendance was claimed once: the server booked the day's reward, and the
        // money the event step saw move is what it booked.
        const std::string& events = road->summary[14];
        std::smatch claim;
        ASSERT_TRUE(std::regex_search(events, claim,
                                      std::regex("day (\\d+) claimed by .*gold (-?\\d+), gems "
                                                 "(-?\\d+) -> gold (-?\\d+), gems (-?\\d+), "
                                                 "units (\\d+) -> (\\d+); its cell stamped$")))
            << events;
        const int day = std::stoi(claim[1]);
        const auto number = [&claim](int i) { return std::stoll(claim[i].str()); };
        const AttendanceReward* reward = nullptr;
        for (const AttendanceReward& row : content.attendance)
            if (row.serial_count == day)
                reward = &row;
        ASSERT_NE(reward, nullptr) << day;
        EXPECT_EQ(
            reader.QueryInteger(
                "SELECT COUNT(*) FROM money_audit WHERE usn = ? AND reason = 'attendance'", {usn}),
            1);
        ASSERT_TRUE(audit.count("attendance"));
        const auto [attendanceGold, attendanceGems] = audit.at("attendance");
        EXPECT_EQ(attendanceGold + attendanceGems, reward->item_count);
        EXPECT_EQ(number(4) - number(2), attendanceGold) << events;
        EXPECT_EQ(number(5) - number(3), attendanceGems) << events;
        EXPECT_EQ(number(7), number(6)) << events;
    }

    // The arena: the second player attacked the first player's defence once; both scores moved
    // by the rule, from the season's 1000: E = 1 / (1 + 10^((D - A) / 400)) = 0.5 here, so the
    // attacker moves by round(32 (R - 0.5)) and the defender by its opposite.
    const std::int64_t one = std::stoll(first.userId);
    const std::int64_t two = std::stoll(second.userId);
    const auto matches = reader.Query(
        "SELECT attacker, defender, result, attacker_gap, defender_gap, season, result IS NULL "
        "FROM arena_matches WHERE ladder = 1",
        {});
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(ServerDatabase::Integer(matches[0][0]), two);
    EXPECT_EQ(ServerDatabase::Integer(matches[0][1]), one);
    ASSERT_EQ(ServerDatabase::Integer(matches[0][6]), 0) << "the match was not scored";
    const double outcome = static_cast<double>(ServerDatabase::Integer(matches[0][2])) / 2.0;
    const std::int64_t gap = std::lround(32.0 * (outcome - 0.5));
    const std::int64_t season = ServerDatabase::Integer(matches[0][5]);
    EXPECT_EQ(ServerDatabase::Integer(matches[0][3]), gap);
    EXPECT_EQ(ServerDatabase::Integer(matches[0][4]), -gap);
    const auto score = [&](std::int64_t usn) {
        return reader.QueryInteger(
            "SELECT score FROM arena_scores WHERE usn = ? AND ladder = 1 AND season = ?",
            {usn, season});
    };
    EXPECT_EQ(score(two), 1000 + gap);
    EXPECT_EQ(score(one), 1000 - gap);
    const std::string attack = lineOf(second, "arena: ");
    EXPECT_NE(attack.find("attacked Road" + first.userId + ", score 1000 -> " +
                          std::to_string(1000 + gap)),
              std::string::npos)
        << attack;
    // The ranking window the second player opened after the attack lists both players on the
    // arena tab with the scores the server now holds.
    const std::string ranking = lineOf(second, "ranking: ");
    ASSERT_EQ(ranking.rfind("ranking: the arena tab's rows [", 0), 0u) << ranking;
    for (const auto& [user, held] :
         {std::pair{first.userId, 1000 - gap}, {second.userId, 1000 + gap}}) {
        std::smatch row;
        ASSERT_TRUE(
            std::regex_search(ranking, row, std::regex("\\[[^\\]]*Road" + user + "[^\\]]*\\]")))
            << user << ": " << ranking;
        std::string shown = row.str();
        std::erase(shown, ',');
        EXPECT_NE(shown.find(std::to_string(held)), std::string::npos) << row.str();
    }

    // The guild: the first player founded it (its price paid once, in gems), the second is a
    // member.
    EXPECT_EQ(first.guildName, "Road" + first.userId);
    EXPECT_EQ(second.guildName, first.guildName);
    const auto members = reader.Query(
        "SELECT m.usn, m.is_master, g.name FROM guild_members m JOIN guilds g ON g.guild_num = "
        "m.guild_num ORDER BY m.usn",
        {});
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(ServerDatabase::Integer(members[0][0]), one);
    EXPECT_EQ(ServerDatabase::Integer(members[0][1]), 1);
    EXPECT_EQ(ServerDatabase::Integer(members[1][0]), two);
    EXPECT_EQ(ServerDatabase::Integer(members[1][1]), 0);
    EXPECT_EQ(ServerDatabase::Text(members[0][2]), first.guildName);
    EXPECT_EQ(ServerDatabase::Text(members[1][2]), first.guildName);
    const auto founding = Audit(one);
    ASSERT_TRUE(founding.count("guild founding"));
    EXPECT_EQ(founding.at("guild founding"), std::make_pair(std::int64_t{0}, std::int64_t{-500}));
    EXPECT_FALSE(Audit(two).count("guild founding"));
}

// The second player's client that ends without a word in the middle of its road ends the first
// player's road at the step that waited for it, with the client's exit code; the steps it asked
// for before went through the first player's hook.
TEST_F(PlayRoadTest, ASecondPlayerWhoseClientEndsMidRoadIsAWrongStepThatNamesIt) {
    RoadOptions options;
    options.road = RoadKind::Whole;
    options.replySeconds = 60.0;
    std::vector<std::string> asked;
    options.beforeSecondPlayerStep = [&](const std::string& step, const std::string& userId) {
        asked.push_back(step + "/" + userId);
    };
    std::string rival;
    options.startSecondPlayer = [&](const std::string& rivalUser, const std::string&) {
        rival = rivalUser;
        return RoadPeer::Start("/bin/bash", {"-c",
                                             "printf 'step\tfirst start\t\n' >&\"$1\"; "
                                             "read -r go <&\"$1\"; exit 9"});
    };
    Printed printed;
    options.out = printed.File();
    const RoadResult road = RoadPlayer(H().GetEngine(), H().GetInput(), options).Play();
    ASSERT_EQ(road.outcome, RoadResult::Outcome::WrongStep) << printed.Text();
    EXPECT_EQ(road.steps.back(), "guild");
    EXPECT_EQ(rival, road.userId);
    EXPECT_EQ(road.failure,
              "second player: the second player's client ended without a word "
              "(exit code 9) where \"guild\" was expected");
    EXPECT_EQ(asked, (std::vector<std::string>{"first start/"}));
    ASSERT_EQ(road.secondPlayer.size(), 1u);
    EXPECT_EQ(road.secondPlayer[0].failure, "the first player's road stopped first");
}

// The whole road in the interactive form: the person takes the road's own choice at every tap of
// the new windows (rows of a list offered by their full paths) and stops at the premium pull.
TEST_F(PlayRoadTest, TheWholeRoadAsksThePersonAtEachTapOfItsWindows) {
    std::vector<std::vector<std::string>> offered;
    std::vector<std::string> expected;
    RoadOptions options;
    options.road = RoadKind::Whole;
    options.replySeconds = 60.0;
    Printed printed;
    options.out = printed.File();
    options.choose = [&](const std::vector<std::string>& names, const std::string& road) {
        offered.push_back(names);
        expected.push_back(road);
        return road.ends_with("/BuyOneBtn") ? std::string("q") : std::string();
    };
    const RoadResult road = RoadPlayer(H().GetEngine(), H().GetInput(), options).Play();
    ASSERT_EQ(road.outcome, RoadResult::Outcome::Quit) << road.failure << printed.Text();
    EXPECT_EQ(road.steps, (std::vector<std::string>{
                              "first start", "consent", "sign-in", "lobby", "idle chest", "battle",
                              "result", "back in lobby", "campaign", "mailbox", "characters",
                              "profile", "level pass", "missions", "events"}));
    EXPECT_EQ(road.summary.back(), "stopped by the person at shop");
    // Each tap of the new windows was offered among what a tap reaches then.
    for (const char* own : {"PostUI/ReceiveAllBtn", "PlayerInfoUI/NameChangeUI/ChangeBtn",
                            "UIManager/LevelPassUI/Scroll/Content/LevelPassItem(Clone)/Button",
                            "UIManager/MissionUI/Scroll/Content/MissionItem(Clone)/ReceiveBtn",
                            "AttendenceUI/CloseBtn",
                            "UIManager/ShopUI/Scroll/Viewport/Content/Daily/Items/Item(Clone)/"
                            "BuyBtn"}) {
        SCOPED_TRACE(own);
        const auto at = std::find(expected.begin(), expected.end(), own);
        ASSERT_NE(at, expected.end());
        const auto& names = offered[static_cast<std::size_t>(at - expected.begin())];
        EXPECT_NE(std::find_if(names.begin(), names.end(),
                               [own](const std::string& name) { return name.ends_with(own); }),
                  names.end());
    }
}

// A step of the whole road that the server cannot answer ends the road there, naming the step
// and the notice the client showed.
TEST_F(PlayRoadTest, AWindowTheServerStopsAnsweringIsAWrongStepThatNamesIt) {
    // A connection the stopped server leaves open answers nothing: the transfer gives up after
    // 5 s without a byte rather than the shipped 30 s.
    H().OverrideSettings({{"httpStallTimeoutMs", "5000"}});
    RoadOptions options;
    options.road = RoadKind::Whole;
    options.replySeconds = 60.0;
    options.beforeStep = [this](const std::string& step) {
        if (step == "daily missions")
            server_->Stop();
    };
    Printed printed;
    options.out = printed.File();
    const RoadResult road = RoadPlayer(H().GetEngine(), H().GetInput(), options).Play();
    ASSERT_EQ(road.outcome, RoadResult::Outcome::WrongStep) << printed.Text();
    EXPECT_EQ(road.steps.back(), "level pass");
    EXPECT_EQ(road.failure.rfind("missions: ", 0), 0u) << road.failure;
    EXPECT_NE(road.failure.find("the client showed a notice"), std::string::npos) << road.failure;
    EXPECT_EQ(road.summary.back(), "stopped at " + road.failure);
    EXPECT_TRUE(Contains(printed.Text(), "-- screen: at the wrong step")) << printed.Text();
}

}  // namespace
