#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Engine;
class GameObject;
class ScriptedInput;
}  // namespace engine

namespace platform {
class CurlTransport;
}

class RoadPeer;

/// Which road is played: the short main road (login to the lobby after one stage battle), or the
/// whole game after it, every window once.
enum class RoadKind { Main, Whole };

/// What the road player is given: how it chooses its taps, where it prints, how long it waits.
struct RoadOptions {
    /// The road to play.
    RoadKind road = RoadKind::Main;
    /// For the whole road's second player, who plays on a client of its own once the first
    /// player's guild step is done: the first player's server user number (its arena rival) and
    /// the guild it founded (which the second applies to). Empty for the first player.
    std::string rivalUserId;
    std::string rivalGuild;
    /// The whole road's first player: starts the second player's client (a process of its own,
    /// see RoadPeer) after the first player's guild step, given the first player's user number
    /// and guild; the two clients then play the guild application and the chat together, and
    /// the first waits for the second's road to end. Empty: the first player plays alone.
    std::function<std::unique_ptr<RoadPeer>(const std::string& rivalUserId,
                                            const std::string& rivalGuild)>
        startSecondPlayer;
    /// The whole road's second player: the channel to the first player's client (nullptr for
    /// the first player). Each step waits for the first player's client to let it go on.
    RoadPeer* peer = nullptr;
    /// Called on the first player's client before each step of the second player, with its
    /// server user number ("" before its sign-in), as beforeStep is for the own steps.
    std::function<void(const std::string& step, const std::string& userId)> beforeSecondPlayerStep;
    /// The interactive form: called at each tap with the names of the widgets a tap reaches
    /// now (shown, interactable, nothing on top; "IdleChest" while the lobby's chest takes a
    /// tap) and the one the road expects; returns the name to tap ("" for the expected one; a
    /// full path or its last names), or "q" to stop the road. Empty: the scripted player taps
    /// the expected widget.
    std::function<std::string(const std::vector<std::string>& names, const std::string& expected)>
        choose;
    /// Called before each step with its name (tests move the server's clock here).
    std::function<void(const std::string& step)> beforeStep;
    /// Where the dumps and the step lines go.
    std::FILE* out = stdout;
    /// Real seconds a reply may take before the step counts as wrong.
    double replySeconds = 10.0;
    /// Game seconds after which a battle that has not ended is a wrong step.
    double battleSeconds = 600.0;
    /// Real seconds the other player's client may take between two messages.
    double peerSeconds = 900.0;
};

/// How the road went.
struct RoadResult {
    enum class Outcome { Done, WrongStep, Quit };
    Outcome outcome = Outcome::WrongStep;
    /// The step that went wrong and why (the notice the client showed, or what was expected).
    std::string failure;
    /// The steps finished, in order.
    std::vector<std::string> steps;
    /// The user number the server gave at login ("" before it).
    std::string userId;
    /// One line per step that was played: what it left (the login, the consent, the lobby's
    /// money, the chest, the battle's result, time and units left, the reward, the lobby after
    /// it; on the whole road each window's action with the money before and after, the units,
    /// the arena score and the guild), and last how the road stopped when it did not end.
    /// Printed at the end of the road.
    std::vector<std::string> summary;
    /// The nickname the whole road gave the player ("" when it gave none).
    std::string nickname;
    /// The guild the player founded (the first player) or joined ("" for none).
    std::string guildName;
    /// The first player's result only: the second player's road as its client reported it
    /// (empty when no second player played).
    std::vector<RoadResult> secondPlayer;
};

/// The main road played headless, as a player plays it: first start, consent and language,
/// guest sign-in, server login, the lobby and its requests, the idle chest, a normal stage
/// battle started on the battle screen, its result, and back to the lobby; the whole road then
/// visits every window once (see RoadKind and the design page), the second player against the
/// first. Every action is a
/// tap through scripted input, the event system and its ray cast (the 3D chest through the
/// lobby camera's ray), on widgets found by their path; no handler is called. Frames step at a
/// fixed frame time; while the client waits for the server, frames step a millisecond apart in
/// real time until the reply or the timeout. At each screen the widget tree is printed, during
/// the battle a status line every 5 s of game time, and at the end a summary of the road.
///
/// In the interactive form the person is offered only what a tap can reach now; a choice that
/// cannot be tapped is answered with the reason and the person is asked again. A tap on the
/// step's own widget, by whatever name it was typed, is the step.
class RoadPlayer {
public:
    /// The fixed real time of one frame (as the headless battle steps).
    static constexpr double kFrameSeconds = 1.0 / 32.0;

    /// The engine must be booted (tables loaded), its input scripted, its build settings the
    /// local profile's (see UseLocalProfile), with no web transport yet: the road installs the
    /// real one.
    RoadPlayer(engine::Engine& engine, engine::ScriptedInput& input, RoadOptions options);
    ~RoadPlayer();
    RoadPlayer(const RoadPlayer&) = delete;
    RoadPlayer& operator=(const RoadPlayer&) = delete;

    /// Makes the local game server's overlay part of the current build settings, and points the
    /// launching address and the server port at the server on 127.0.0.1:`port`. Returns the
    /// reason when the overlay does not read ("" on success).
    static std::string UseLocalProfile(const std::string& overlayPath, std::uint16_t port);

    /// Plays the road from the login scene to the lobby after the battle.
    RoadResult Play();

private:
    struct WrongStep {
        std::string what;
    };
    struct QuitRoad {};

    void Step(const std::string& name);
    void Screen(const std::string& title);
    /// Taps the widget at `path` (a path under any root, or its last names), or in the
    /// interactive form what the person chooses, until `done` holds (when given).
    void Tap(const std::string& path, const std::function<bool()>& done = {});
    /// Taps this widget (a row among rows of the same path), or what the person chooses.
    void Tap(const engine::GameObject& widget, const std::function<bool()>& done = {});
    void TapStep(const std::string& path, const std::function<bool()>& done,
                 const engine::GameObject* target);
    void TapObject(const engine::GameObject& widget);
    void TapChest();
    /// Why the idle chest takes no tap now ("" when it does).
    std::string ChestUnreachable() const;
    /// The names the interactive form offers: every selectable a tap reaches now, and the idle
    /// chest when it takes a tap.
    std::vector<std::string> Reachable() const;
    void Summary(const std::string& line);
    /// Steps frames until `predicate` holds; a notice shown meanwhile is a wrong step unless
    /// `noticeIsWrong` is false.
    void WaitFor(const std::string& what, const std::function<bool()>& predicate,
                 bool noticeIsWrong = true);
    /// Waits until no transfer is running for a few frames.
    void WaitForQuiet(const std::string& what);
    /// Steps one frame at the fixed frame time.
    void StepFrame();
    void Frames(int count);
    std::string NoticeShown() const;

    void FirstStart();
    void Consent();
    void SignIn();
    void LobbyEntry();
    void IdleChest();
    void Battle();
    /// Plays the battle of the stage scene (entered by the tap before) to its end: the board
    /// (a unit moved to a free tile first when `place`), its start button, the fight; the
    /// summary line is headed `label`.
    void PlayStageBattle(const std::string& label, bool place);
    /// Drags a unit of the board to a free tile, as the player places the deck.
    void PlaceUnit();
    void Result();
    void BackInLobby();

    // The whole road's windows, each once.
    /// Stage battles one after the other until the windows the lobby unlocks by stage are open.
    void Campaign();
    void Mailbox();
    void Characters();
    void Profile();
    void LevelPass();
    void Missions();
    void Attendance();
    void Shop();
    void Adventure();
    /// On the expedition screen: buys the first slot when it is not held, picks the first hero
    /// that may go and starts it; returns the summary's words.
    std::string StartExpedition();
    void Arena();
    void Ranking();
    void Guild();
    /// The first player's client starts the second player's and serves its steps until it has
    /// applied to the guild (or found the guild out of reach).
    void SecondPlayer();
    /// The first player grants the second player's application in the guild's member tab.
    void GuildApplication();
    /// One world line each way, then (both in one guild) one guild line each way, each seen in
    /// the other client's chat window.
    void Chat();
    /// The first player's client waits for the second player's road to end and keeps what it
    /// reported.
    void SecondPlayerEnd();

    /// Called before each step: the options' hook, and on the second player's client the first
    /// player's word to go on.
    void BeforeStep(const std::string& name);
    /// The other client's channel (nullptr when the road is played alone).
    RoadPeer* Peer() const;
    /// Sends one message to the other client.
    void Tell(const std::string& message);
    /// Steps frames until the other client's next message, which must begin with `word`;
    /// returns the rest of it. On the first player's client the second player's steps are let
    /// go on meanwhile and what its road reports is kept.
    std::string AwaitPeer(const std::string& word);
    /// As AwaitPeer, for a message that begins with any of `words`: returns its first word and
    /// the rest.
    std::pair<std::string, std::string> AwaitPeerAny(const std::vector<std::string>& words);
    /// Sends the road's result to the first player's client (the second player's client, at
    /// the end of its road).
    void ReportToPeer();
    /// Types `line` into the chat window's input and sends it, until its own bubble shows.
    void SayInChat(const std::string& line);
    /// Waits until a bubble of the chat window shows `line`.
    void AwaitChatLine(const std::string& line, const std::string& from);

    /// Opens a window with the tap on `button` and waits for `window` and its requests.
    void Open(const std::string& button, const std::string& window, const std::string& title);
    /// Opens the window of a hub entry; an entry that is locked is tapped on its cover and its
    /// notice closed: returns what it said ("" when the window opened).
    std::string Entry(const std::string& entry, const std::string& window,
                      const std::string& title);
    /// Closes a window with the tap on `button`, until `window` is gone.
    void Close(const std::string& button, const std::string& window);
    /// Waits for the requests of an action whose answer may be a notice; returns the notice's
    /// text ("" when none shows).
    std::string Settle(const std::string& what);
    /// Taps the shown notice's button; returns what it said ("" when none was shown).
    std::string Acknowledge();
    /// Waits for the requests of `what` and closes the notices it brings, one after the other
    /// (a question, then the server's answer; three at most).
    void AcknowledgeAll(const std::string& what);
    /// Waits for the guild window's own page (after `after`) and its requests, and prints it.
    void GuildPage(const std::string& after, const std::string& title);
    /// The first row under the list at `list` whose `child` is shown and takes taps (and that
    /// `wanted` accepts, when given); nullptr when none.
    const engine::GameObject* FirstRow(
        const std::string& list, const std::string& child,
        const std::function<bool(const engine::GameObject&)>& wanted = {}) const;
    /// Drags the scroll view at `scroll` until `widget` lies in reach of a tap.
    void ScrollTo(const std::string& scroll, const engine::GameObject& widget);
    /// What the client holds of the player's money now.
    static std::string MoneyLine();
    /// Types `text` into the input field at `path`, after a tap on it, as the keyboard does.
    void Type(const std::string& path, const std::string& text);
    /// How many units the client holds now.
    static std::size_t UnitCount();
    /// Waits for the claim of today's attendance that is under way (or about to start), reading
    /// the money and units up to its answer, and closes its reward popup.
    void AwaitAttendanceClaim(const std::string& by);

    /// Today's 30-day attendance claim: who made it, what it gave, the money and units before
    /// and after it.
    struct AttendanceClaim {
        bool claimed = false;
        std::string by;
        std::string reward;
        std::string before;
        std::string after;
        std::size_t unitsBefore = 0;
        std::size_t unitsAfter = 0;
    };

    engine::Engine& engine_;
    engine::ScriptedInput& input_;
    RoadOptions options_;
    platform::CurlTransport* transport_ = nullptr;
    RoadResult result_;
    /// The second player's client, started by the first player's road.
    std::unique_ptr<RoadPeer> secondPlayer_;
    /// What the second player's client answered at its guild step.
    std::string secondPlayerGuild_;
    std::int64_t idleBefore_ = 0;
    AttendanceClaim attendance_;
};
