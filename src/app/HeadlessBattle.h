#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "enums/BattleEnums.h"
#include "enums/ModeEnums.h"

class BattleManager;

namespace engine {
class Engine;
}

/// What a headless battle plays: the mode, its stage, the seed of the battle's rolls, the speed
/// and the size of the sample decks.
struct HeadlessBattleOptions {
    /// Normal, DailyGold, DailyGem, Event, BossRaid, ArenaAtt or HeroBattle.
    ZUG::eIngameModeType mode = ZUG::eIngameModeType::Normal;
    /// The normal or daily stage to play (the player has cleared the stages before it).
    int stage = 1;
    std::uint32_t seed = 1;
    /// 1 or 2 (2 plays as a player who may choose the double speed and saved it).
    int speed = 1;
    /// Units of the player's sample deck (army units fill the tiles from 0; one hero, three in
    /// the raid; in the hero battle a hero leads each of the five tile groups and army units
    /// fill the rest of its 25 tiles), and of the rival's sample deck (the arenas).
    int unitsPerSide = 12;
    /// Whether the timeline lines are kept (the benchmark leaves them out).
    bool timeline = true;
    /// Press the battle screen's start button (with its placement check). Without it the battle
    /// is started as the button does after its check, so decks beyond the mode's limits start
    /// too.
    bool pressStart = true;
    /// Every unit's HP (its current and its most) is multiplied by this before the start, so
    /// that a benchmark battle lasts its whole time.
    int hpFactor = 1;
    /// Game seconds after which a battle that has not ended is given up.
    double maxGameSeconds = 600.0;
};

/// The command line of ./zug battle as read: the resource folder, the mode's name and the
/// battle's options.
struct HeadlessBattleCommand {
    std::string resources = "resources";
    std::string mode = "stage";
    HeadlessBattleOptions battle;
    /// --stage was given (a mode without stages then says it does not use it).
    bool stageGiven = false;
};

/// What a headless battle gave.
struct HeadlessBattleResult {
    /// What the player should know before the timeline: the stage played when it is not the
    /// one asked for.
    std::vector<std::string> notes;
    /// One line per event: spawns, skill casts, deaths, and a summary every 5 s of game time.
    std::vector<std::string> timeline;
    /// Whether the battle reached its end.
    bool ended = false;
    ZUG::eBattleResult result = ZUG::eBattleResult::Non;
    int friendsLeft = 0;
    int enemiesLeft = 0;
    std::int64_t frames = 0;
    double gameSeconds = 0.0;
    /// FNV-1a over the final state: frames, outcome, and each remaining unit's identity,
    /// character, health and position, in list order.
    std::uint64_t checksum = 0;
    /// Why the battle could not be played ("" when it was).
    std::string error;
    /// The result popup, or the failure notice, the battle ends on, as the screen shows it ("":
    /// none opened within 10 s of the end).
    std::string endScreen;
};

/// The battle scene run without a window: the real scene "StageScene" on the loaded content,
/// a scripted player with a sample deck placed on the board, a stand-in server that answers the
/// rival deck and every report, frames stepped one after another at a fixed frame time (as fast
/// as they compute) until the battle ends.
class HeadlessBattle {
public:
    /// The real time of one frame. Small enough that at the double speed a frame's game time
    /// (1/16 s) stays below the narrowest normalised window of a clip the states fire in (a
    /// tenth of a 0.8 s attack clip), and a power of two so game time adds up exactly.
    static constexpr double kFrameSeconds = 1.0 / 32.0;

    /// Plays one battle on a booted engine (tables loaded) that has no web transport yet.
    static HeadlessBattleResult Run(engine::Engine& engine, const HeadlessBattleOptions& options);
    /// The mode of a command-line name ("stage", "gold", "gem", "event", "raid", "arena",
    /// "hero"), or Non for any other name.
    static ZUG::eIngameModeType ModeOfName(const std::string& name);
    /// Reads the command line (without the program's name) into `command`: --resources, --mode
    /// and the whole numbers --stage (from 1), --seed (0 to 4294967295), --speed (1 or 2) and
    /// --units (from 1). Returns why it cannot be played: the option and what its value must
    /// be, an unknown option or one without its value ("" when it can be played).
    static std::string ReadCommandLine(const std::vector<std::string>& args,
                                       HeadlessBattleCommand& command);
    /// Why the options cannot be played on the loaded tables ("" when they can): a daily
    /// dungeon's stage that its table does not have would be a battle without enemies.
    static std::string RefusedStage(const HeadlessBattleOptions& options);

    /// A timeline line: the game time, then the text.
    static std::string Stamped(double time, const std::string& text);
    /// Both sides as the timeline's status line gives them: units left and their health.
    static std::string Status(const BattleManager& battle);
};
