/*
 * Plays one whole battle without a player and reports how it went. ReadCommandLine turns arguments
 * into options; Run then prepares the shared game state, loads the battle scene and steps the
 * engine in fixed frames until the battle ends or its time limit passes. HeadlessServer answers
 * the web requests made on the way, and Recorder compares the units between frames to write the
 * timeline. The order in Run is essential: the server, the random seed, the decks and the mode
 * must be in place before the scene loads, because loading builds the battle from them.
 */
#include "app/HeadlessBattle.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "battle/BattleManager.h"
#include "battle/PickingManager.h"
#include "battle/Unit.h"
#include "battle_ui/IngamePopup.h"
#include "battle_ui/StageUIController.h"
#include "engine/core/Engine.h"
#include "engine/core/Fnv64.h"
#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/WidgetTreeDump.h"
#include "enums/UnitEnums.h"
#include "platform/WebRequest.h"
#include "platform/WebTransport.h"
#include "platform/WebTransportModule.h"
#include "state/DailyInfo.h"
#include "state/GameData.h"
#include "state/InventoryData.h"
#include "state/InventoryDataList.h"
#include "state/ModeManager.h"
#include "state/PvpMatchRival.h"
#include "state/RaidInfo.h"
#include "tables/GameBalance.h"
#include "tables/StageDatas.h"
#include "tables/StaticTable.h"

namespace {

constexpr const char* kSceneName = "StageScene";
// Measured in game seconds, the spacing of the status lines in the timeline.
constexpr double kSummarySeconds = 5.0;
// The units of the sample decks: the army units cycle through the three army groups, tier 1 to
// 3 as the board fills; the heroes are the first tiers of the two hero groups.
constexpr int kArmyCodes[] = {100101, 100201, 100301, 100102, 100202,
                              100302, 100103, 100203, 100303};
// Heroes are taken from the front of this list, one for each hero tile that SampleDeck fills.
constexpr int kHeroCodes[] = {200101, 200201, 200102};
// The raid boss outguards the first tiers: the raid's sample deck is of the top tiers.
constexpr int kRaidArmyCodes[] = {100109, 100209, 100309};
// SampleDeck reads three entries for a raid, so the list must not become shorter than that.
constexpr int kRaidHeroCodes[] = {200115, 200215, 200114};
constexpr int kRaidBoss = 910101;

// The hero battle's sample decks: one hero leads each of the five tile groups (five tiles to a
// group), army units fill the other tiles; both sides take the first formation.
constexpr int kHeroBattleHeroCodes[] = {200101, 200201, 200102, 200202, 200103};
// Equals the number of leading heroes times the tiles of a group, 5 * 5; HeroBattleDeck relies on
// this to find the first tile of each group.
constexpr int kHeroBattleTiles = 25;
constexpr int kHeroBattleGroupTiles = 5;
// Goes out in two replies, the player's formation request and the hero rival's deck, which is what
// keeps both sides in the same formation.
constexpr int kHeroBattleFormation = 1;

// The stand-in server of a headless battle: the rival deck it was given for the arena's (and
// the hero arena's) deck request, a match number for the match start, the formation for the
// hero battle's formation request, the result reports' replies, and an empty success for
// everything else (the deck save, the inventory reload). Every answer lands in the next poll.
class HeadlessServer : public platform::WebTransport {
public:
    // The result reports' replies, so the battle ends on its result popup.
    static constexpr const char* kStageReward =
        R"({"totalReward":300,"stageRewardBasic":250,"stageRewardSpecial":0,"killReward":50,)"
        R"("killRewardHeroSkill":0,"petBonusReward":0,"bonusEventReward":0})";
    static constexpr const char* kDailyReward =
        R"([{"itemCode":2010006,"itemCount":500,"killReward":50,"petRewardGold":0,)"
        R"("petRewardCash":0,"bonusRewardGold":0,"bonusRewardCash":0}])";
    static constexpr const char* kRaidReward =
        R"({"itemCode":3300041,"itemCount":1,"ticketCount":2})";
    static constexpr const char* kArenaScore =
        R"({"scoreGap":10,"petBonusPoint":0,"eventBonusPoint":0})";
    static constexpr const char* kHeroArenaScore =
        R"({"scoreGap":10,"petBonusPoint":0,"eventBonusPoint":0,"reward":100})";

    // Takes both rival decks as finished JSON text, so answering a request is only a matter of
    // choosing a string.
    HeadlessServer(std::string rivalDeck, std::string heroRivalDeck)
        : rivalDeck_(std::move(rivalDeck)), heroRivalDeck_(std::move(heroRivalDeck)) {}

    // Nothing is answered inside Start, so the code that sends a request has returned before its
    // reply arrives. The shared pointer keeps the request alive until then.
    void Start(std::shared_ptr<platform::WebRequest> request) override {
        pending_.push_back(std::move(request));
    }

    void Poll() override {
        std::vector<std::shared_ptr<platform::WebRequest>> due;
        // Swapping empties the queue before any reply is delivered. A request started in reaction
        // to a reply goes into the fresh queue, does not disturb this loop and waits for the next
        // poll.
        due.swap(pending_);
        for (const auto& request : due) {
            const std::string& url = request->Url();
            std::string reply;
            // Addresses are recognised by a part of their text, and the search is case-sensitive:
            // "heroMatch/ready" does not contain "match/ready". The stage test further down
            // excludes "users/stage/ad/", which would otherwise also match "users/stage/" and
            // receive the stage reward.
            if (url.find("heroMatch/ready") != std::string::npos)
                reply = heroRivalDeck_;
            else if (url.find("match/ready") != std::string::npos)
                reply = rivalDeck_;
            else if (url.find("users/formation/") != std::string::npos)
                reply = std::to_string(kHeroBattleFormation);
            else if (url.find("match/start") != std::string::npos)
                reply = "1";
            else if (url.find("users/stage/ad/") == std::string::npos &&
                     url.find("users/stage/") != std::string::npos)
                reply = kStageReward;
            else if (url.find("dungeon/daily/update/") != std::string::npos)
                reply = kDailyReward;
            else if (url.find("raid/result/") != std::string::npos)
                reply = kRaidReward;
            else if (url.find("rank/update/pvp/") != std::string::npos)
                reply = kArenaScore;
            else if (url.find("rank/update/pvpHero/") != std::string::npos)
                reply = kHeroArenaScore;
            else if (url.find("match/reward/") != std::string::npos)
                reply = "100";
            // An address that matched nothing still finishes as a success with status 200, only
            // with an empty body, so the battle does not stop at a request that has no prepared
            // reply.
            request->Finish(platform::WebRequestResult::Success, 200, "", reply);
        }
    }

private:
    std::string rivalDeck_;
    std::string heroRivalDeck_;
    std::vector<std::shared_ptr<platform::WebRequest>> pending_;
};

// Picks the deck slot that Run fills and selects. The stage battle and the three daily dungeons
// have no case of their own and share the Normal slot.
ZUG::eDeckIndex DeckOfMode(ZUG::eIngameModeType mode) {
    switch (mode) {
        case ZUG::eIngameModeType::ArenaAtt:
            return ZUG::eDeckIndex::ArenaAtt;
        case ZUG::eIngameModeType::BossRaid:
            return ZUG::eDeckIndex::Raid;
        case ZUG::eIngameModeType::HeroBattle:
            return ZUG::eDeckIndex::HeroBattle;
        default:
            return ZUG::eDeckIndex::Normal;
    }
}

// One placed unit of a sample deck. Run turns it into an inventory record for the player, and
// RivalDeckReply turns it into JSON for the opposing side.
struct SampleUnit {
    int code = 0;
    int pos = 0;
};

// The sample deck: heroes on the hero tiles from 100, army units on the tiles from 0.
std::vector<SampleUnit> SampleDeck(int units, bool raid) {
    // Heroes go in first, so a deck of one unit is a single hero. The board limits the size: at
    // most 1 + 49 units, or 3 + 49 for a raid, however many are asked for; zero gives an empty
    // deck.
    std::vector<SampleUnit> deck;
    const int heroes = raid ? 3 : 1;
    for (int h = 0; h < heroes && static_cast<int>(deck.size()) < units; ++h)
        deck.push_back({raid ? kRaidHeroCodes[h] : kHeroCodes[h], 100 + h});
    // The tier grows with the tile: i * 3 / 49 is 0 up to tile 16, 1 for tiles 17 to 32 and 2 from
    // tile 33. Multiplied by 3 it selects a row of kArmyCodes, and i % 3 the army group within it.
    // Tile 20 gives 1 * 3 + 2 = 5, which is code 100302. Raid decks only cycle through the groups.
    for (int i = 0; static_cast<int>(deck.size()) < units && i < 49; ++i)
        deck.push_back(
            {raid ? kRaidArmyCodes[i % 3] : kArmyCodes[(i * 3 / 49 * 3 + i % 3) % 9], i});
    return deck;
}

// The hero battle's sample deck: a hero on the first tile of each group, army units on the
// other tiles in order.
std::vector<SampleUnit> HeroBattleDeck(int units) {
    std::vector<SampleUnit> deck;
    // With fewer units than groups the deck consists of heroes alone: three units stand on tiles
    // 0, 5 and 10.
    const int heroes = std::min(units, static_cast<int>(std::size(kHeroBattleHeroCodes)));
    for (int h = 0; h < heroes; ++h)
        deck.push_back({kHeroBattleHeroCodes[h], h * kHeroBattleGroupTiles});
    // Tile and army index advance separately, so skipping a hero's tile does not skip a code. With
    // five heroes, tiles 1 to 4 take codes 0 to 3 and tile 6 takes code 4. The deck ends at 25
    // units.
    for (int tile = 0, i = 0; tile < kHeroBattleTiles && static_cast<int>(deck.size()) < units;
         ++tile) {
        if (tile % kHeroBattleGroupTiles == 0 && tile / kHeroBattleGroupTiles < heroes)
            continue;
        deck.push_back({kArmyCodes[i++ % 9], tile});
    }
    return deck;
}

// Writes the deck as a JSON array, such as [{"char_code":200101,"char_pos":100}]; an empty deck
// becomes []. Only integers are inserted, so nothing needs escaping.
std::string RivalDeckReply(const std::vector<SampleUnit>& deck) {
    std::string text = "[";
    for (std::size_t i = 0; i < deck.size(); ++i) {
        if (i > 0)
            text += ",";
        text += "{\"char_code\":" + std::to_string(deck[i].code) +
                ",\"char_pos\":" + std::to_string(deck[i].pos) + "}";
    }
    return text + "]";
}

// The hero arena's reply wraps the same array in an object, because it has to carry the rival's
// formation as well.
std::string HeroRivalDeckReply(const std::vector<SampleUnit>& deck) {
    return "{\"formation\":" + std::to_string(kHeroBattleFormation) +
           ",\"deck\":" + RivalDeckReply(deck) + "}";
}

// Taps the centre of a widget through the engine's scripted input; false without one.
bool TapWidget(engine::Engine& engine, const engine::Component* widget) {
    // The cast gives null when the engine runs on another kind of input. The function then reports
    // false without stepping a frame, and Run starts the battle by a direct call.
    auto* input = dynamic_cast<engine::ScriptedInput*>(&engine.GetInput());
    auto* rect = widget ? dynamic_cast<engine::RectTransform*>(widget->GetTransform()) : nullptr;
    if (input == nullptr || rect == nullptr)
        return false;
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre of the rectangle
    // even if it is scaled or rotated.
    glm::vec3 corners[4];
    rect->GetWorldCorners(corners);
    const auto* canvas = widget->GetGameObject()->GetComponentInParent<engine::Canvas>(true);
    // The point has to be projected with the camera the root canvas takes its events through, or
    // the tap would land beside the widget. Without a canvas the camera is null.
    const engine::Camera* camera = canvas ? canvas->RootCanvas()->EventCamera() : nullptr;
    input
        ->Press(engine::RectTransformUtility::WorldToScreenPoint(camera,
                                                                 (corners[0] + corners[2]) * 0.5f))
        .Release();
    // Steps until the scripted press and release have been consumed, so the tap has been played in
    // full when this returns. These frames already advance the game clock.
    while (input->QueuedFrames() > 0)
        engine.StepFrame(HeadlessBattle::kFrameSeconds);
    return true;
}

// After the end: the result popup, or the failure notice, that the battle ends on, as the
// screen shows it (empty when neither opens within 10 s).
std::string EndScreen(engine::Engine& engine, const BattleManager& battle) {
    // Without a stage screen the loop below does not run and the result is empty. The popup is
    // looked for before each step, so one that is already open costs no waiting.
    const StageUIController* screen = StageUIController::Of(battle.UIController);
    for (int i = 0; screen != nullptr && i < static_cast<int>(10.0 / HeadlessBattle::kFrameSeconds);
         ++i) {
        if (const engine::GameObject* popup = screen->ResultPopupObject.Get()) {
            // As the player sees it once it has grown in.
            for (int k = 0; k < static_cast<int>(1.6 / HeadlessBattle::kFrameSeconds); ++k)
                engine.StepFrame(HeadlessBattle::kFrameSeconds);
            return engine::WidgetTreeDump::Describe(*popup);
        }
        // Checked after the result popup, which therefore takes precedence if both are open. The
        // notice is described at once, without the extra frames the popup gets.
        if (const IngamePopup* notice = screen->popup.Get())
            return engine::WidgetTreeDump::Describe(*notice->GetGameObject());
        engine.StepFrame(HeadlessBattle::kFrameSeconds);
    }
    return "";
}

// Any team other than Friend is printed as enemy.
const char* SideName(ZUG::eUnitTeamType team) {
    return team == ZUG::eUnitTeamType::Friend ? "friend" : "enemy";
}

// Null means that the state is not a cast; Recorder relies on it to pass over the other state
// changes. The parameter is an int because that is how the state controller hands out its state.
const char* CastName(int state) {
    switch (static_cast<ZUG::eUnitStateType>(state)) {
        case ZUG::eUnitStateType::ActiveSkill:
            return "active skill";
        case ZUG::eUnitStateType::AutoSkill:
            return "auto skill";
        case ZUG::eUnitStateType::PassiveSkill:
            return "passive skill";
        default:
            return nullptr;
    }
}

const char* ResultName(ZUG::eBattleResult result) {
    switch (result) {
        case ZUG::eBattleResult::Victory:
            return "Victory";
        case ZUG::eBattleResult::Defeated:
            return "Defeated";
        case ZUG::eBattleResult::Draw:
            return "Draw";
        default:
            return "none";
    }
}

using Fnv = engine::Fnv64;

// What the timeline remembers of a unit between frames.
struct Seen {
    // Team and code are copied at the first sight of a unit because the death line is written when
    // the unit can no longer be asked.
    ZUG::eUnitTeamType team = ZUG::eUnitTeamType::Non;
    int code = 0;
    // Starts at a value different from the cast states, so a unit that is already casting when
    // first seen gets its cast line directly after its spawn line.
    int state = -1;
    bool alive = true;
};

// Builds the timeline by polling: it gets no events from the battle but compares the unit lists
// with what it remembered at the previous look. It writes into the caller's result, which must
// outlive it. When disabled its methods do nothing, so Run can call them without asking.
class Recorder {
public:
    explicit Recorder(HeadlessBattleResult& out, bool enabled) : out_(out), enabled_(enabled) {}

    void Line(double time, const std::string& text) {
        if (!enabled_)
            return;
        out_.timeline.push_back(HeadlessBattle::Stamped(time, text));
    }

    // Spawns, casts and deaths since the last look.
    void Look(double time, const BattleManager& battle) {
        if (!enabled_)
            return;
        // Assume each remembered unit gone; the walk over both lists below sets the flag again for
        // those still present, and what stays unmarked has died.
        for (auto& [guid, seen] : seen_)
            seen.alive = false;
        for (const auto* list : {&battle.FriendList, &battle.EnemyList}) {
            for (const auto& ref : *list) {
                const Unit* unit = ref.Get();
                // An empty reference is skipped without marking anything, so a unit that has been
                // destroyed but still has an entry in the list counts as dead too.
                if (unit == nullptr)
                    continue;
                const int state = unit->StateController().GetCurrentState();
                // Inserts a record only for an identifier not yet known; otherwise it returns the
                // existing one, with the state from the previous look.
                auto [it, added] = seen_.try_emplace(unit->UnitGUID());
                Seen& seen = it->second;
                seen.alive = true;
                if (added) {
                    seen.team = unit->teamtype;
                    seen.code = unit->myUnitData.characterIndex;
                    Line(time, std::string("spawn  ") + SideName(seen.team) + " #" +
                                   std::to_string(unit->UnitGUID()) + " " +
                                   std::to_string(seen.code) + " hp " +
                                   std::to_string(unit->CurrentHP()));
                }
                // Only a change is reported, so a cast lasting many frames gives one line. Two
                // casts of the same kind appear as two lines only if a look falls on a different
                // state between them.
                if (state != seen.state) {
                    if (const char* cast = CastName(state))
                        Line(time, std::string("cast   ") + SideName(seen.team) + " #" +
                                       std::to_string(unit->UnitGUID()) + " " + cast);
                    seen.state = state;
                }
            }
        }
        // The iterator moves on either through erase or through the increment, never both, since
        // erasing invalidates the current one. A forgotten identifier that turns up again is
        // reported as a new spawn.
        for (auto it = seen_.begin(); it != seen_.end();) {
            if (!it->second.alive) {
                Line(time, std::string("death  ") + SideName(it->second.team) + " #" +
                               std::to_string(it->first) + " " + std::to_string(it->second.code));
                it = seen_.erase(it);
            } else {
                ++it;
            }
        }
    }

    void Summary(double time, const BattleManager& battle) {
        if (!enabled_)
            return;
        Line(time, "status " + HeadlessBattle::Status(battle));
    }

private:
    HeadlessBattleResult& out_;
    bool enabled_;
    // Keyed by the unit's identifier. The ordered map makes deaths within one frame appear in
    // identifier order, so equal battles give equal timelines.
    std::map<std::int64_t, Seen> seen_;
};

}  // namespace

// Names must match exactly, including case. An unknown name gives Non, which ReadCommandLine takes
// as the sign to refuse it.
ZUG::eIngameModeType HeadlessBattle::ModeOfName(const std::string& name) {
    static const std::map<std::string, ZUG::eIngameModeType, std::less<>> kModes = {
        {"stage", ZUG::eIngameModeType::Normal},    {"gold", ZUG::eIngameModeType::DailyGold},
        {"gem", ZUG::eIngameModeType::DailyGem},    {"event", ZUG::eIngameModeType::Event},
        {"raid", ZUG::eIngameModeType::BossRaid},   {"arena", ZUG::eIngameModeType::ArenaAtt},
        {"hero", ZUG::eIngameModeType::HeroBattle},
    };
    const auto it = kModes.find(name);
    return it == kModes.end() ? ZUG::eIngameModeType::Non : it->second;
}

namespace {

/// A whole decimal number from `low` to `high`, the whole text; none otherwise.
std::optional<long long> WholeNumberOf(const std::string& text, long long low, long long high) {
    // Insisting on a leading digit shuts out what strtoll would accept by itself: spaces and a
    // plus or minus sign. "-5" and " 5" are refused, while "007" is read as 7. The cast is needed
    // because isdigit is undefined for negative characters.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0])))
        return std::nullopt;
    // strtoll sets errno on overflow but does not clear it on success, so a value left from an
    // earlier call would look like an overflow here.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // Text after the digits, as in "12x", leaves end before the terminator. A number too large for
    // long long is clamped and shows only through ERANGE.
    if (*end != '\0' || errno == ERANGE || value < low || value > high)
        return std::nullopt;
    return value;
}

}  // namespace

std::string HeadlessBattle::ReadCommandLine(const std::vector<std::string>& args,
                                            HeadlessBattleCommand& o) {
    // One numeric option: its inclusive limits, the wording for the error message and the action
    // that stores the value. The limits are checked before set runs, so they must fit the type
    // that set casts to.
    struct Number {
        const char* option;
        long long low;
        long long high;
        const char* range;
        std::function<void(long long)> set;
    };
    // A new numeric option needs only another row here. The stage also records that it was given,
    // which tells an explicit value apart from the default.
    const Number numbers[] = {
        {"--stage", 1, std::numeric_limits<int>::max(), "a whole number from 1",
         [&](long long v) {
             o.battle.stage = static_cast<int>(v);
             o.stageGiven = true;
         }},
        {"--seed", 0, std::numeric_limits<std::uint32_t>::max(),
         "a whole number from 0 to 4294967295",
         [&](long long v) { o.battle.seed = static_cast<std::uint32_t>(v); }},
        {"--speed", 1, 2, "1 or 2", [&](long long v) { o.battle.speed = static_cast<int>(v); }},
        {"--units", 1, std::numeric_limits<int>::max(), "a whole number from 1",
         [&](long long v) { o.battle.unitsPerSide = static_cast<int>(v); }},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        const Number* number = nullptr;
        for (const Number& n : numbers)
            number = option == n.option ? &n : number;
        // An unknown option is reported before the test for a missing value, so a misspelt last
        // argument is named as unknown.
        if (option != "--resources" && option != "--mode" && number == nullptr)
            return "unknown option \"" + option + "\"";
        if (i + 1 >= args.size())
            return option + " needs a value";
        // The next argument is taken as the value whatever it looks like: "--stage --seed"
        // complains that "--seed" is not a whole number. If an option is repeated, the last value
        // counts.
        const std::string& value = args[++i];
        if (option == "--resources") {
            o.resources = value;
        } else if (option == "--mode") {
            if (ModeOfName(value) == ZUG::eIngameModeType::Non)
                return "--mode " + value +
                       ": no such mode (stage, gold, gem, event, raid, arena or hero)";
            o.mode = value;
        } else if (const auto whole = WholeNumberOf(value, number->low, number->high)) {
            number->set(*whole);
        } else {
            return option + " " + value + ": not " + number->range;
        }
    }
    // Done once after the loop so that the default mode name is translated too when --mode is
    // absent. An early return with an error leaves the command partly filled and this field unset.
    o.battle.mode = ModeOfName(o.mode);
    return "";
}

// Pads the time to seven characters so the texts line up: 12.5 becomes "  12.50 s  ". The column
// holds until 9999.99 seconds; longer times push the text to the right.
std::string HeadlessBattle::Stamped(double time, const std::string& text) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%7.2f s  ", time);
    return stamp + text;
}

// The counts are the sizes of the lists, whereas the hit points are summed only over references
// that still lead to a unit.
std::string HeadlessBattle::Status(const BattleManager& battle) {
    long friendHp = 0;
    long enemyHp = 0;
    for (const auto& ref : battle.FriendList)
        if (const Unit* unit = ref.Get())
            friendHp += unit->CurrentHP();
    for (const auto& ref : battle.EnemyList)
        if (const Unit* unit = ref.Get())
            enemyHp += unit->CurrentHP();
    return "friends " + std::to_string(battle.FriendList.size()) + " (hp " +
           std::to_string(friendHp) + "), enemies " + std::to_string(battle.EnemyList.size()) +
           " (hp " + std::to_string(enemyHp) + ")";
}

// Returns the reason why a dungeon stage cannot be played, or an empty text if it can. Only the
// three daily dungeons are examined; for other modes the answer is empty at once.
std::string HeadlessBattle::RefusedStage(const HeadlessBattleOptions& options) {
    const char* dungeon = options.mode == ZUG::eIngameModeType::DailyGold  ? "gold dungeon"
                          : options.mode == ZUG::eIngameModeType::DailyGem ? "gem dungeon"
                          : options.mode == ZUG::eIngameModeType::Event    ? "event dungeon"
                                                                           : nullptr;
    if (dungeon == nullptr)
        return "";
    // A table that is not loaded and a dungeon the table does not know both come out as zero
    // stages, and share one message.
    int stages = 0;
    if (const auto& table = GameBalance::dailystagedata) {
        try {
            stages = table->GetStageCount(static_cast<int>(options.mode));
        } catch (const StaticTableError&) {
            stages = 0;
        }
    }
    if (stages == 0)
        return std::string("the ") + dungeon + " has no stages in the content: it has no enemies";
    bool known = true;
    try {
        // Called only for whether it throws; the stage itself is not used. The table is known to
        // exist here, because a missing one has left the count at zero and returned above.
        GameBalance::dailystagedata->GetDailyStage(static_cast<int>(options.mode), options.stage);
    } catch (const StaticTableError&) {
        known = false;
    }
    if (!known)
        return "--stage " + std::to_string(options.stage) + ": the " + dungeon + " has no stage " +
               std::to_string(options.stage) + " (it has " + std::to_string(stages) +
               " stages), so its battle would have no enemies";
    return "";
}

HeadlessBattleResult HeadlessBattle::Run(engine::Engine& engine,
                                         const HeadlessBattleOptions& options) {
    HeadlessBattleResult out;
    const ZUG::eIngameModeType mode = options.mode;
    const bool daily = mode == ZUG::eIngameModeType::DailyGold ||
                       mode == ZUG::eIngameModeType::DailyGem ||
                       mode == ZUG::eIngameModeType::Event;
    const bool heroBattle = mode == ZUG::eIngameModeType::HeroBattle;
    // Modes are listed by permission, so a new or unknown one, including Non, is refused until it
    // is added here.
    if (mode != ZUG::eIngameModeType::Normal && mode != ZUG::eIngameModeType::BossRaid &&
        mode != ZUG::eIngameModeType::ArenaAtt && !heroBattle && !daily) {
        out.error = "this mode is not played headless";
        return out;
    }
    // Asked before the server is installed or any shared state is changed, so a refusal leaves the
    // engine and the game data as they were.
    if (std::string refused = RefusedStage(options); !refused.empty()) {
        out.error = std::move(refused);
        return out;
    }
    const bool raid = mode == ZUG::eIngameModeType::BossRaid;
    // The same deck serves both sides: below it becomes the player's inventory records, and here
    // it also becomes the rival's reply in the arena modes.
    const std::vector<SampleUnit> deck =
        heroBattle ? HeroBattleDeck(options.unitsPerSide) : SampleDeck(options.unitsPerSide, raid);
    platform::InstallWebTransport<HeadlessServer>(engine, RivalDeckReply(deck),
                                                  HeroRivalDeckReply(deck));
    // Seeding and fixing the frame length before anything else happens lets the same options
    // replay the same battle. The step equals the one passed to StepFrame throughout.
    engine::Random::InitState(options.seed);
    engine::Time::SetFixedDeltaTime(static_cast<float>(kFrameSeconds));

    // The player: the stages before this one cleared, the daily stage chosen, an arena rival,
    // the raid boss, the speed saved (the double speed is a VIP's), automatic skills on.
    GameData* data = GameData::GetInstance();
    data->userId = "1";
    // The game plays the stage after the last cleared one, so playing stage 5 means pretending
    // that 4 are cleared.
    data->clearedStage = mode == ZUG::eIngameModeType::Normal ? options.stage - 1 : 0;
    // Past the last stage the game plays the last one: say so.
    if (mode == ZUG::eIngameModeType::Normal && data->GetNextStage() != options.stage)
        out.notes.push_back("stage " + std::to_string(options.stage) +
                            " is past the last stage: stage " +
                            std::to_string(data->GetNextStage()) + ", the last, is played");
    DailyInfo dailyInfo;
    // All three dungeons receive the chosen stage, which saves telling them apart by mode.
    dailyInfo.gold_battle = dailyInfo.gem_battle = dailyInfo.event_battle = options.stage;
    data->_dailyInfo = dailyInfo;
    PvpMatchRival rival;
    // Differs from the player's own id, "1", so the rival is another user.
    rival.usn = 2;
    data->_currentMatchRival = rival;
    data->is_purchased_vip = options.speed == 2;
    engine::PlayerPrefs::SetFloat(std::string(BattleManager::BattleTimeScaleSaveKey),
                                  static_cast<float>(options.speed));
    // The player lets the heroes cast their active skills by themselves, as the opposing side
    // always does.
    engine::PlayerPrefs::SetInt(std::string(BattleManager::BattleAutoSkillSaveKey), 1);

    BattleManager* battle = BattleManager::GetInstance();
    PickingManager* picking = PickingManager::GetInstance();
    // The manager is a shared instance that may still hold an earlier battle; it is cleared before
    // the new deck and mode are set.
    battle->Reset_BattleManager();
    const ZUG::eDeckIndex deckIndex = DeckOfMode(mode);
    InventoryArray records;
    // Gives the records distinct indices counting from 1, in deck order.
    int armyIdx = 1;
    for (const SampleUnit& unit : deck) {
        auto record = std::make_shared<InventoryData>();
        record->army_idx = armyIdx++;
        record->char_code = unit.code;
        record->char_pos = unit.pos;
        records.push_back(std::move(record));
    }
    // The records must go into the same slot that CurrentDeckIndex names below, or the battle
    // would be set up from a different deck.
    GameData::InvenData.RefreshInvenData(deckIndex, std::move(records));
    ModeManager::GetInstance()->ModeType = mode;
    picking->CurrentDeckIndex = static_cast<int>(deckIndex);
    if (raid) {
        RaidInfo boss;
        boss.bossCount = kRaidBoss;
        boss.bossLevel = 1;
        picking->CurrentBossInfo = boss;
    }

    engine::SceneManager::LoadScene(kSceneName);
    // The scene loads at the start of the next frame; the rival's deck a frame after its
    // request.
    engine.StepFrame(kFrameSeconds);
    // Loading reports no failure by itself here; comparing the active scene's name is how a scene
    // that did not come up is noticed.
    if (engine::SceneManager::GetActiveScene().Name() != kSceneName) {
        out.error = "the battle scene did not load";
        return out;
    }
    // Eight frames are an upper limit. The loop ends as soon as the opposing side is no longer
    // awaited, and the check after it separates a side that was built from one that failed or is
    // still missing.
    for (int i = 0; i < 8 && battle->EnemySideState == BattleManager::EnemySide::OnItsWay; ++i)
        engine.StepFrame(kFrameSeconds);
    if (battle->EnemySideState != BattleManager::EnemySide::Built) {
        out.error = "the rival's deck did not arrive";
        return out;
    }
    // Full and current hit points are scaled together, so each unit keeps its share of health.
    // This reaches the units standing on both sides now, before the start; units that join later
    // are not touched by it.
    if (options.hpFactor != 1) {
        for (const auto* list : {&battle->FriendList, &battle->EnemyList}) {
            for (const auto& ref : *list) {
                if (Unit* unit = ref.Get()) {
                    unit->myUnitData.hp *= options.hpFactor;
                    unit->SetCurrentHP(unit->CurrentHP() * options.hpFactor);
                }
            }
        }
    }
    StageUIController* screen = StageUIController::Of(battle->UIController);
    if (options.pressStart && screen != nullptr) {
        // The player taps start on the HUD where the engine takes scripted input.
        if (!TapWidget(engine, screen->BattleStartBtn.Get()))
            screen->StatrBatlle();
    } else {
        // Without the screen, or when no press is wanted, the battle is started directly, and each
        // friendly unit's character is then passed to SetBattleInfo here.
        battle->StartBattle();
        for (std::size_t i = 0; i < battle->FriendList.size(); ++i)
            if (const Unit* unit = battle->FriendList[i].Get())
                battle->SetBattleInfo(unit->myUnitData.characterIndex);
    }
    // Catches a start that had no effect, whichever way it was attempted. Otherwise the loop below
    // would run on to the time limit with nobody fighting.
    if (battle->BattleState == ZUG::eBattleState::BeforeBattle) {
        out.error = "the battle did not start";
        return out;
    }

    Recorder recorder(out, options.timeline);
    // Loading and the tap have already moved the clock, so the timeline counts from this moment.
    const double startTime = engine::Time::ScaledTime();
    double time = 0.0;
    double nextSummary = 0.0;
    recorder.Line(0.0, "start  mode " + std::to_string(static_cast<int>(mode)) + ", speed " +
                           std::to_string(options.speed));
    // The limit is in scaled game time, not in frames. Looking before stepping records the units
    // of the starting line-up at time zero.
    while (battle->BattleState != ZUG::eBattleState::BattleEnd && time < options.maxGameSeconds) {
        recorder.Look(time, *battle);
        if (time >= nextSummary) {
            recorder.Summary(time, *battle);
            // Adding to the planned time instead of the current one keeps the lines on a
            // five-second grid: a summary written at 5.03 is still followed by one due at 10.
            nextSummary += kSummarySeconds;
        }
        engine.StepFrame(kFrameSeconds);
        ++out.frames;
        time = engine::Time::ScaledTime() - startTime;
    }
    // The loop leaves before looking at its last frame, so this picks up the deaths that ended the
    // battle.
    recorder.Look(time, *battle);
    recorder.Summary(time, *battle);
    // False if the time limit stopped the loop, which tells an undecided battle from a finished
    // one.
    out.ended = battle->BattleState == ZUG::eBattleState::BattleEnd;
    out.result = battle->BattleResult;
    out.gameSeconds = time;
    // Counted before EndScreen, which steps further frames in which the lists could still change.
    out.friendsLeft = static_cast<int>(battle->FriendList.size());
    out.enemiesLeft = static_cast<int>(battle->EnemyList.size());
    recorder.Line(time, std::string("end    ") + ResultName(out.result));
    // The frames stepped here are not added to out.frames, but the checksum below reads the units
    // after them. Moving this call behind the checksum would change its value.
    out.endScreen = EndScreen(engine, *battle);

    // A fingerprint of the outcome for comparing two runs. The sum depends on order: frames,
    // result, then friends before enemies in list order, so any change to what is added or when
    // makes older values incomparable.
    Fnv fnv;
    fnv.Add(static_cast<std::uint64_t>(out.frames));
    // Widening through a signed 64-bit type first gives a negative value the same bits whatever
    // the size of its original type.
    fnv.Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(out.result)));
    for (const auto* list : {&battle->FriendList, &battle->EnemyList}) {
        for (const auto& ref : *list) {
            const Unit* unit = ref.Get();
            if (unit == nullptr)
                continue;
            fnv.Add(static_cast<std::uint64_t>(unit->UnitGUID()));
            fnv.Add(static_cast<std::uint64_t>(unit->myUnitData.characterIndex));
            fnv.Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(unit->CurrentHP())));
            const glm::vec3 p = unit->Position();
            // Positions go in unrounded, so even a tiny drift in movement shows up as a different
            // checksum.
            fnv.Add(p.x);
            fnv.Add(p.y);
            fnv.Add(p.z);
        }
    }
    out.checksum = fnv.Value();
    return out;
}
