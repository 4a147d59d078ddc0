/*
 * Plays the game's client as a person would, screen by screen, and checks after the taps that the
 * expected window, scene or server reply appeared. Play runs a table of step methods in order; a
 * step finds widgets by path, queues touches in the scripted input and runs engine frames until
 * the transfers are quiet. A step that goes wrong throws WrongStep, a person who stops throws
 * QuitRoad, and Play turns both into the RoadResult that the steps have been filling with summary
 * lines. With a second client the two exchange tab-separated lines over a RoadPeer, so each waits
 * where it needs the other.
 */
#include "app/RoadPlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

#include "app/HeadlessBattle.h"
#include "app/RoadPeer.h"
#include "arena/ArenaRankItem.h"
#include "battle/BattleManager.h"
#include "battle/PickingManager.h"
#include "battle/ReciveStageReward.h"
#include "battle/Tile.h"
#include "battle_ui/ArenaResultPopup.h"
#include "battle_ui/IngamePopup.h"
#include "battle_ui/IngameResultPopup.h"
#include "battle_ui/StageUIController.h"
#include "common_ui/CheckPopupUI.h"
#include "common_ui/NoticePopupUI.h"
#include "common_ui/PopupSimple.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/Sprite.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetTreeDump.h"
#include "enums/BoardEnums.h"
#include "events/ExpeditionCharItem.h"
#include "guild/GuildChatItem.h"
#include "guild/GuildInformationUI.h"
#include "lobby/UIManager.h"
#include "login/WebViewObject.h"
#include "login/WebViewUI.h"
#include "platform/BuildSettings.h"
#include "platform/CurlTransport.h"
#include "platform/TlsWebSocket.h"
#include "platform/WebTransportModule.h"
#include "state/GameData.h"
#include "state/UserAttendance.h"

namespace {

constexpr const char* kLoginScene = "LoginScene";
constexpr const char* kLobbyScene = "LobbyScene";
constexpr const char* kStageScene = "StageScene";
/// Frames without a running transfer after which a batch of requests counts as answered (a
/// reply's handler may start the next request in the frame after it).
constexpr int kQuietFrames = 8;
/// Game seconds between the battle's status lines, as ./zug battle prints them.
constexpr double kStatusSeconds = 5.0;
constexpr const char* kNoticePage = "UIManager/WebViewUI";
/// The stage the whole road's campaign clears: its gems pay the premium pull.
constexpr int kCampaignStage = 6;

// Builds the path from the object up to its root, so the result starts with the root's name.
// Nothing in it tells siblings apart: rows of one list with equal names give equal paths, which is
// why TapStep can be handed the object itself besides its path.
std::string PathOf(const engine::GameObject& object) {
    std::string path = object.Name();
    for (const engine::GameObject* o = object.Parent(); o != nullptr; o = o->Parent())
        path = o->Name() + "/" + path;
    return path;
}

// Matches whole path segments from the right. With full "PopupUI/CheckPopup" the tail "CheckPopup"
// matches, because a slash stands before it, while "UI/CheckPopup" does not, because the character
// before it is the "p" of "Popup". The size test comes first so that the index of that character
// cannot wrap below zero.
bool EndsWithPath(std::string_view full, std::string_view tail) {
    if (full == tail)
        return true;
    return full.size() > tail.size() && full.ends_with(tail) &&
           full[full.size() - tail.size() - 1] == '/';
}

// Appends the object itself and then its children depth first, hidden ones included. Callers
// filter by ActiveInHierarchy themselves, and FindShown takes the first match in this order, so a
// parent is met before what lies under it.
void Collect(engine::GameObject& object, std::vector<engine::GameObject*>& out) {
    out.push_back(&object);
    for (int i = 0; i < object.ChildCount(); ++i)
        if (engine::GameObject* child = object.GetChild(i))
            Collect(*child, out);
}

/// Every object of the loaded scenes and of the canvases that outlive them.
std::vector<engine::GameObject*> AllObjects() {
    std::vector<engine::GameObject*> roots = engine::SceneManager::GetActiveScene().RootObjects();
    for (engine::Canvas* canvas : engine::Canvas::RootCanvasesInDrawOrder()) {
        engine::GameObject* root = canvas->GetGameObject();
        while (root->Parent() != nullptr)
            root = root->Parent();
        // Several canvases can sit under one root, and a canvas of the active scene has a root
        // that is in the list already. Adding a root twice would collect its whole subtree twice.
        bool known = false;
        for (const engine::GameObject* r : roots)
            known = known || r == root;
        if (!known)
            roots.push_back(root);
    }
    std::vector<engine::GameObject*> all;
    for (engine::GameObject* root : roots)
        Collect(*root, all);
    return all;
}

/// The shown object whose path is `path` or ends in it; nullptr when none is shown.
engine::GameObject* FindShown(const std::string& path) {
    // The first shown match wins, in the order scene roots first, canvas roots after. Where rows
    // share a path this is the first row, so code that means a certain row has to pass its object
    // instead of searching again by path.
    for (engine::GameObject* o : AllObjects())
        if (o->ActiveInHierarchy() && EndsWithPath(PathOf(*o), path))
            return o;
    return nullptr;
}

bool Shown(const std::string& path) {
    return FindShown(path) != nullptr;
}

std::string SceneName() {
    return engine::SceneManager::GetActiveScene().Name();
}

/// The centre of a widget's rectangle on the screen, through its canvas's camera.
std::optional<glm::vec2> ScreenCentre(const engine::GameObject& widget) {
    // An object with a plain transform, such as something in the 3D scene, has no rectangle and
    // gives no value. The callers report that as "not a widget".
    auto* rect = dynamic_cast<engine::RectTransform*>(widget.GetTransform());
    if (rect == nullptr)
        return std::nullopt;
    glm::vec3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 lie opposite each other, so their mean is the middle of the rectangle
    // wherever the widget's pivot sits.
    const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
    const auto* canvas = widget.GetComponentInParent<engine::Canvas>(true);
    const engine::Camera* camera = canvas ? canvas->RootCanvas()->EventCamera() : nullptr;
    return engine::RectTransformUtility::WorldToScreenPoint(camera, centre);
}

/// Whether `object` is `widget` or lies under it.
bool Within(const engine::GameObject* object, const engine::GameObject& widget) {
    // Walks up from the hit object, so a hit on a button's label or icon counts as a hit on the
    // button. A null object, when the raycast found nothing, gives false.
    for (const engine::GameObject* o = object; o != nullptr; o = o->Parent())
        if (o == &widget)
            return true;
    return false;
}

/// What lies on top at a screen point, for a tap that reaches something else.
std::string OnTop(const engine::GameObject* top) {
    return top ? "\"" + PathOf(*top) + "\" lies on top of it"
               : std::string("nothing takes a tap there");
}

/// Why a tap at the widget's centre would not reach it ("" when it would).
std::string Unreachable(const engine::GameObject& widget) {
    if (!widget.ActiveInHierarchy())
        return "it is not shown";
    const auto point = ScreenCentre(widget);
    if (!point)
        return "it is not a widget";
    // A finger cannot touch a point past the screen's edge, whatever the raycast would find there.
    if (point->x < 0 || point->y < 0 || point->x >= static_cast<float>(engine::Screen::Width()) ||
        point->y >= static_cast<float>(engine::Screen::Height()))
        return "its centre lies off the screen";
    // The loop looks at selectables on the widget itself, not on its children. An object without
    // one passes here and is judged by the raycast alone.
    for (const engine::Selectable* s : widget.GetComponents<engine::Selectable>())
        if (s->IsActiveAndEnabled() && !s->IsInteractable())
            return "it takes no tap now (disabled)";
    // Without an event system there is nothing to ask what lies on top, so the widget then counts
    // as reachable. TapObject skips its own check in the same case.
    if (const auto* events = engine::EventSystem::Current()) {
        const engine::RaycastResult top = events->Raycast(*point);
        if (!Within(top.gameObject, widget))
            return OnTop(top.gameObject);
    }
    return "";
}

/// The number a text under an object shows ("3,000" is 3000); 0 when it shows none.
std::int64_t NumberIn(const engine::GameObject* object) {
    // Digits of all the texts under the object run together, so it must be given an object that
    // shows a single number: "1,200" beside a "5" would read as 12005. Signs and decimal points
    // are dropped as well.
    std::string digits;
    if (object != nullptr)
        for (const engine::Text* text : object->GetComponentsInChildren<engine::Text>())
            for (const char c : text->text)
                if (c >= '0' && c <= '9')
                    digits += c;
    // Eighteen digits always fit in 64 bits, nineteen may not, and std::stoll would throw on them.
    // A longer run therefore reads as 0, the same as no digits, and callers that need a price test
    // for more than 0.
    return digits.empty() || digits.size() > 18 ? 0 : std::stoll(digits);
}

/// The texts shown under an object, joined.
std::string TextsUnder(const engine::GameObject& object) {
    std::string out;
    for (const engine::Text* text : object.GetComponentsInChildren<engine::Text>()) {
        if (text->text.empty())
            continue;
        out += (out.empty() ? "" : " | ") + text->text;
    }
    return out;
}

/// Whether the client's record says today's 30-day attendance is taken.
bool AttendanceTaken() {
    const auto& attendance = GameData::GetInstance()->myAttendance;
    // The attendance record comes from the server, so it is missing until its reply was handled. A
    // missing or empty record reads as "not taken" here; StepFrame tests myAttendance separately
    // for that reason.
    return attendance && attendance->userInfo && !attendance->userInfo->empty() &&
           attendance->userInfo->front().isTakeReward == 1;
}

/// The day of the 30-day attendance the client's record is at (0 without a record).
int AttendanceDay() {
    const auto& attendance = GameData::GetInstance()->myAttendance;
    return attendance && attendance->userInfo && !attendance->userInfo->empty()
               ? attendance->userInfo->front().serialCount
               : 0;
}

}  // namespace

RoadPlayer::RoadPlayer(engine::Engine& engine, engine::ScriptedInput& input, RoadOptions options)
    : engine_(engine), input_(input), options_(std::move(options)) {}

RoadPlayer::~RoadPlayer() = default;

std::string RoadPlayer::UseLocalProfile(const std::string& overlayPath, std::uint16_t port) {
    // Works on a local copy and puts it in force with SetCurrent at the very end. If the overlay
    // cannot be loaded, the exception's text is returned and the current settings stay as they
    // were; an empty string means success. Play reads the current settings when it builds the
    // transport, so this has to run before Play.
    try {
        platform::BuildSettings settings = platform::BuildSettings::Current();
        // The overlay goes on first and the host and ports are set after it, so the local address
        // and the given port win over whatever the overlay file says about them.
        settings.Overlay(platform::BuildSettings::LoadFile(overlayPath));
        // The platform's launching answer names the server the client talks to: in the local
        // profile that is the local server, whatever the shipped settings name.
        settings.Set("launchingServerHost", "127.0.0.1");
        settings.Set("launchingServerPort", std::to_string(port));
        settings.Set("serverPort", std::to_string(port));
        // The chat shares the server's listener.
        settings.Set("chatPort", std::to_string(port));
        platform::BuildSettings::SetCurrent(std::move(settings));
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// --- Stepping and waiting ----------------------------------------------------------------------

void RoadPlayer::StepFrame() {
    engine_.StepFrame(kFrameSeconds);
    // The lobby's attendance window claims today's reward by itself while the road waits for
    // other things: what the player held is read at every frame until the claim was answered.
    if (!attendance_.claimed && GameData::GetInstance()->myAttendance && !AttendanceTaken()) {
        // The reading is overwritten frame by frame and stops at the first frame where the record
        // says the reward is taken. If the player held 500 gold in the last frame before that and
        // 700 after it, attendance_.before keeps "gold 500". Stepping the engine past this method
        // would leave a stale reading.
        attendance_.before = MoneyLine();
        attendance_.unitsBefore = UnitCount();
    }
}

void RoadPlayer::Frames(int count) {
    for (int i = 0; i < count; ++i)
        StepFrame();
}

// Runs frames until the predicate holds. The predicate is tested before the notice and the
// deadline, so a condition that is true already costs no frame and a notice shown at that moment
// does not fail the wait. With noticeIsWrong set, a popup ends the wait at once with its text,
// which tells more than a timeout would.
void RoadPlayer::WaitFor(const std::string& what, const std::function<bool()>& predicate,
                         bool noticeIsWrong) {
    // The limit is real time, not game time: a frame advances the game by a fixed kFrameSeconds
    // however long it takes to compute, while a server's reply takes as long as it takes.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(options_.replySeconds));
    while (!predicate()) {
        const std::string notice = noticeIsWrong ? NoticeShown() : std::string();
        if (!notice.empty())
            throw WrongStep{"the client showed a notice instead of " + what + ": \"" + notice +
                            "\""};
        if (std::chrono::steady_clock::now() > deadline)
            throw WrongStep{"timed out waiting for " + what};
        StepFrame();
        // The short sleep gives a reply real time to arrive. Without it the loop would race
        // through game time, and animations and timers would run far ahead of the network.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void RoadPlayer::WaitForQuiet(const std::string& what) {
    // Counts consecutive checks without a transfer, and WaitFor makes one check per frame. With
    // kQuietFrames at 8, an idle client passes after eight checks and seven frames; a request that
    // starts at the fifth check sets the count back to 0 and eight more quiet checks are needed.
    int quiet = 0;
    WaitFor(what, [&] {
        quiet = transport_->ActiveTransfers() == 0 ? quiet + 1 : 0;
        return quiet >= kQuietFrames;
    });
}

// Asks the kinds of popup in a fixed order and returns the text of the first one found; "" means
// that none is open. A popup whose text is empty reads the same as no popup. For a question or an
// ingame popup the button labels are part of the text, joined by " | ".
std::string RoadPlayer::NoticeShown() const {
    for (const PopupSimple* popup : engine::Object::FindObjectsOfType<PopupSimple>())
        if (popup->isActive && popup->txtMessage)
            return popup->txtMessage->text;
    for (const NoticePopupUI* notice : engine::Object::FindObjectsOfType<NoticePopupUI>())
        if (notice->_txt)
            return notice->_txt->text;
    if (const CheckPopupUI* check = engine::Object::FindObjectOfType<CheckPopupUI>())
        return TextsUnder(*check->GetGameObject());
    if (const IngamePopup* popup = engine::Object::FindObjectOfType<IngamePopup>())
        return TextsUnder(*popup->GetGameObject());
    return "";
}

// --- Screens and taps --------------------------------------------------------------------------

void RoadPlayer::Step(const std::string& name) {
    // The hook, and for a second player the other client's word to go on, comes before the heading
    // is printed. What the hook or the first player prints therefore stands above the step it
    // belongs to.
    BeforeStep(name);
    std::fprintf(options_.out, "\n== %s\n", name.c_str());
    std::fflush(options_.out);
}

// Writes the whole widget tree to the output, so a road that stops can be read afterwards screen
// by screen. It changes nothing in the client.
void RoadPlayer::Screen(const std::string& title) {
    std::fprintf(options_.out, "-- screen: %s (scene \"%s\")\n%s", title.c_str(),
                 SceneName().c_str(), engine::WidgetTreeDump::Describe().c_str());
    std::fflush(options_.out);
}

// Taps the middle of the widget the way a finger would: the touch goes through the scripted input
// and not into the button's handler, so layout, covering panels and the event system are part of
// what is tried. A widget that something else covers throws WrongStep.
void RoadPlayer::TapObject(const engine::GameObject& widget) {
    const auto point = ScreenCentre(widget);
    if (!point)
        throw WrongStep{"\"" + PathOf(widget) + "\" is not a widget"};
    // A covered widget does not take the tap: what lies on top is named.
    if (const auto* events = engine::EventSystem::Current()) {
        const engine::RaycastResult top = events->Raycast(*point);
        if (!Within(top.gameObject, widget))
            throw WrongStep{"tapping \"" + PathOf(widget) + "\" reaches " +
                            (top.gameObject ? "\"" + PathOf(*top.gameObject) + "\" on top of it"
                                            : std::string("nothing"))};
    }
    std::fprintf(options_.out, "tap %s\n", PathOf(widget).c_str());
    // Press and Release are only queued here and take effect while frames run. The loop steps
    // until the queue is empty, and one more frame lets the client react to the release before the
    // caller looks at the screen.
    input_.Press(*point).Release();
    while (input_.QueuedFrames() > 0)
        StepFrame();
    StepFrame();
}

void RoadPlayer::TapChest() {
    engine::GameObject* chest = FindShown("Lobby3D/IdleChest");
    engine::Camera* camera = engine::Camera::Main();
    if (chest == nullptr || camera == nullptr)
        throw WrongStep{"no idle chest in the 3D lobby"};
    // The chest is a 3D object without a rectangle, so its position goes through the main camera
    // to a screen point. A tap there reaches it by the camera's ray. This method does not check
    // what covers the chest; in the interactive mode TapStep asks ChestUnreachable beforehand.
    const glm::vec3 point = camera->WorldToScreenPoint(chest->GetTransform()->Position());
    std::fprintf(options_.out, "tap %s (3D, through the camera's ray)\n", PathOf(*chest).c_str());
    input_.Press({point.x, point.y}).Release();
    while (input_.QueuedFrames() > 0)
        StepFrame();
    StepFrame();
}

// Gives the first reason why a tap on the chest would fail, or "" when it would land. The cheap
// tests of scene, tab and popups come first because their answers say more than a ray that misses;
// the two raycasts come last.
std::string RoadPlayer::ChestUnreachable() const {
    if (SceneName() != kLobbyScene)
        return "there is no idle chest in the scene \"" + SceneName() + "\"";
    const engine::GameObject* chest = FindShown("Lobby3D/IdleChest");
    if (chest == nullptr)
        return "the idle chest is not shown";
    const UIManager* hub = UIManager::FindInScene();
    if (hub == nullptr || !hub->IsCurrentUIHome())
        return "the idle chest stands on the home tab only";
    if (hub->IsPopupOn())
        return "a popup is open";
    if (hub->ObjClickOff())
        return "a screen covers the home tab";
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr)
        return "the lobby has no camera";
    const glm::vec3 at = camera->WorldToScreenPoint(chest->GetTransform()->Position());
    const glm::vec2 point{at.x, at.y};
    // Any UI object at the chest's point takes the touch before the 3D scene sees it, so here a
    // hit at all means that the chest is covered.
    if (const auto* events = engine::EventSystem::Current()) {
        if (const engine::RaycastResult top = events->Raycast(point); top.gameObject != nullptr)
            return OnTop(top.gameObject);
    }
    // The first collider along the ray has to belong to the chest or to something under it.
    // Another object of the lobby in front of it makes the tap fail.
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(point), hit) ||
        !Within(hit.GetGameObject(), *chest))
        return "the camera's ray does not reach it";
    return "";
}

// Builds the list of taps that the person is offered in the interactive mode. It applies the same
// Unreachable test that TapStep uses on the answer, so an offered widget is one that TapStep would
// accept at that moment. The chest gets the fixed name "IdleChest" because it is no Selectable and
// would not be found by the loop.
std::vector<std::string> RoadPlayer::Reachable() const {
    std::vector<std::string> names;
    for (const engine::Selectable* s : engine::Object::FindObjectsOfType<engine::Selectable>())
        if (s->IsActiveAndEnabled() && Unreachable(*s->GetGameObject()).empty())
            names.push_back(PathOf(*s->GetGameObject()));
    if (ChestUnreachable().empty())
        names.push_back("IdleChest");
    return names;
}

// For a widget the caller has already found, such as one row of a list. The path serves for
// messages and for the person's choice, while the pointer says which of several rows with the same
// path is meant.
void RoadPlayer::Tap(const engine::GameObject& widget, const std::function<bool()>& done) {
    TapStep(PathOf(widget), done, &widget);
}

void RoadPlayer::Tap(const std::string& path, const std::function<bool()>& done) {
    TapStep(path, done, nullptr);
}

// Makes one tap of a step. Without options_.choose it taps the given widget once and returns, and
// a missing or covered widget throws. With it, the person may tap elsewhere first; the loop asks
// again until the step's own widget was tapped or `done` reports that its effect is there already.
// Without a `done` only the step's own tap ends the loop.
void RoadPlayer::TapStep(const std::string& path, const std::function<bool()>& done,
                         const engine::GameObject* target) {
    for (;;) {
        std::string chosen = path;
        // The step's own widget, however the person names it.
        const engine::GameObject* own = target;
        // The step's own widget is looked up before the person answers, so the answer can be
        // compared by object. An empty answer means the step's tap, "q" leaves the road, and
        // anything else is taken as a path.
        if (options_.choose) {
            if (own == nullptr)
                own = FindShown(path);
            chosen = options_.choose(Reachable(), path);
            if (chosen == "q")
                throw QuitRoad{};
            if (chosen.empty())
                chosen = path;
        }
        // Equal text settles it here; further down the object is compared too. If the step asks
        // for "Canvas/GuestBtn" and the person picks the longer path from the list, the strings
        // differ but the object is the same, and the tap still counts as the step's.
        bool isStep = chosen == path;
        if (chosen == "IdleChest") {
            // A chest out of reach: the person hears why and chooses again.
            if (options_.choose) {
                if (const std::string why = ChestUnreachable(); !why.empty()) {
                    std::fprintf(options_.out, "the idle chest cannot be tapped now: %s\n",
                                 why.c_str());
                    continue;
                }
            }
            TapChest();
        } else {
            // Rows of a list share their paths: the step's own row is the one meant.
            const engine::GameObject* widget =
                chosen == path && target != nullptr ? target : FindShown(chosen);
            if (widget == nullptr) {
                // A mistyped or vanished widget that the person named is answered with a message
                // and a new question. The step's own widget missing is different: the road cannot
                // go on, so that throws, with the client's notice in the text if one is open.
                if (options_.choose && chosen != path) {
                    std::fprintf(options_.out, "no widget \"%s\" is shown\n", chosen.c_str());
                    continue;
                }
                throw WrongStep{
                    "the widget \"" + chosen + "\" is not shown" +
                    (NoticeShown().empty() ? "" : "; the client shows \"" + NoticeShown() + "\"")};
            }
            isStep = isStep || widget == own;
            // The person's choice is tested beforehand so that a bad choice costs a message and
            // not the road. Without a person this test is left out, and TapObject throws on a
            // covered widget instead.
            if (options_.choose) {
                if (const std::string why = Unreachable(*widget); !why.empty()) {
                    std::fprintf(options_.out, "\"%s\" cannot be tapped now: %s\n",
                                 PathOf(*widget).c_str(), why.c_str());
                    continue;
                }
            }
            TapObject(*widget);
        }
        // The person may look around first: the road goes on once the step's tap was made.
        if (!options_.choose || isStep || (done && done()))
            return;
        // Reached when the person tapped something other than the step's widget and the step's
        // effect is not there yet. The new screen is printed because the next choice depends on
        // it.
        Screen("after the tap on " + chosen);
    }
}

void RoadPlayer::Summary(const std::string& line) {
    result_.summary.push_back(line);
}

// --- The road ----------------------------------------------------------------------------------

void RoadPlayer::FirstStart() {
    Step("first start");
    engine::SceneManager::LoadScene(kLoginScene);
    Frames(2);
    // Two frames after the load request the login scene has to be the active one. Later paths are
    // searched in the active scene, so a road that went on without it would fail with misleading
    // messages about missing widgets.
    if (SceneName() != kLoginScene)
        throw WrongStep{"the login scene did not load"};
    // The platform's launching answer gives the buttons back.
    WaitFor("the sign-in buttons", [] {
        // The button may be on the screen before it takes taps, so being shown is not enough. The
        // predicate waits for interactable, since a tap on a button that is not would do nothing.
        const engine::GameObject* guest = FindShown("Canvas/GuestBtn");
        const auto* button = guest ? guest->GetComponent<engine::Button>() : nullptr;
        return button != nullptr && button->interactable;
    });
    Screen("login");
    Summary("first start: the login scene, its sign-in buttons ready");
}

// Walks the chain from guest button to language picker to consent panel. After a tap the expected
// panel is tested right away, without waiting for the network, because the tap's own frames are
// expected to bring it up. The agree button comes after both toggles.
void RoadPlayer::Consent() {
    Step("terms consent and language");
    Tap("Canvas/GuestBtn", [] { return Shown("Canvas/TermsLanguageUI"); });
    if (!Shown("Canvas/TermsLanguageUI"))
        throw WrongStep{"the language picker did not open"};
    Screen("language");
    Tap("Canvas/TermsLanguageUI/CheckBtn", [] { return Shown("Canvas/TermsCheckUI"); });
    if (!Shown("Canvas/TermsCheckUI"))
        throw WrongStep{"the consent panel did not open"};
    Screen("terms consent");
    Tap("Canvas/TermsCheckUI/ServiceCheck/Toggle");
    Tap("Canvas/TermsCheckUI/PersonalCheck/Toggle");
    Tap("Canvas/TermsCheckUI/AgreeBtn", [] { return !Shown("Canvas/TermsCheckUI"); });
    Summary("consent: the language chosen, both required consents given");
}

void RoadPlayer::SignIn() {
    Step("guest sign-in and server login");
    // Waits for the user number, which is the first sign that the server knows the player. It is
    // kept in result_, and the nickname, the guild name and the messages to the other client are
    // made from it.
    WaitFor("the server's login reply", [] {
        const auto& id = GameData::GetInstance()->userId;
        return id && !id->empty();
    });
    result_.userId = *GameData::GetInstance()->userId;
    std::fprintf(options_.out, "signed in: user %s\n", result_.userId.c_str());
    Summary("login: guest, server user " + result_.userId);
    // A second call of BeforeStep inside one step: the user number is known now but the lobby has
    // not been waited for. In the second player's client this is the first message that can carry
    // the number, and it holds the client until the first player's client answers.
    BeforeStep("logged in");
    WaitFor("the lobby scene", [] { return SceneName() == kLobbyScene; });
}

// Brings the first lobby screen to rest: requests answered, attendance reward received, notice
// page closed, attendance window closed. The order follows how the windows lie over each other,
// since TapObject refuses a covered widget. Later steps count on the bare home tab that this
// leaves behind.
void RoadPlayer::LobbyEntry() {
    Step("lobby entry");
    WaitForQuiet("the lobby's requests");
    Frames(2);
    // The attendance window the lobby opens claims today's reward by itself half a second
    // later; its reward popup then lies over the home screen.
    std::string attendance;
    if (Shown("AttendenceUI")) {
        AwaitAttendanceClaim("the window the lobby opened");
        attendance = "; today's attendance reward received";
    }
    // The first lobby entry of a run opens the notice page over the home screen.
    std::string notice;
    if (const engine::GameObject* panel = FindShown(kNoticePage)) {
        const WebViewUI* view = panel->GetComponent<WebViewUI>();
        WebViewObject* page = view ? view->webViewObject.Get() : nullptr;
        std::fprintf(options_.out, "the notice page is open: %s\n",
                     page ? page->View().Url().c_str() : "(no page)");
        Screen("notice page");
        Tap(std::string(kNoticePage) + "/ExitBtn", [] { return !Shown(kNoticePage); });
        notice = "; the notice page shown and closed";
    }
    idleBefore_ = GameData::GetInstance()->GetIdleChestMinute();
    const std::string money = "gold " + std::to_string(GameData::GetInstance()->Coin()) +
                              ", gems " + std::to_string(GameData::GetInstance()->Cash()) +
                              ", cleared stage " +
                              std::to_string(GameData::GetInstance()->clearedStage);
    std::fprintf(options_.out, "%s, idle chest %lld min\n", money.c_str(),
                 static_cast<long long>(idleBefore_));
    Screen("lobby");
    // The lobby opens the attendance window while today's attendance reward is not taken.
    if (Shown("AttendenceUI")) {
        std::fprintf(options_.out, "the attendance window is open; closing it\n");
        Tap("AttendenceUI/CloseBtn", [] { return !Shown("AttendenceUI"); });
    }
    Summary("lobby: " + money + ", the idle chest " + std::to_string(idleBefore_) + " min" +
            notice + attendance);
}

void RoadPlayer::IdleChest() {
    Step("idle chest");
    // With a person choosing, the tap goes through TapStep so that the question is asked and the
    // chest's reach is tested. Without one, the chest is tapped directly, because TapStep would
    // add nothing.
    if (options_.choose) {
        Tap("IdleChest", [] { return Shown("IdleBoxRewardPopup"); });
    } else {
        TapChest();
    }
    if (!Shown("IdleBoxRewardPopup"))
        throw WrongStep{"the idle chest popup did not open"};
    Screen("idle chest");
    // A disabled open button is a normal result and not a failure: the popup is closed, the
    // summary says so, and the step ends well. Tapping the disabled button would leave the popup
    // open and cover the lobby for the next step.
    const engine::GameObject* open = FindShown("IdleBoxRewardPopup/OpenBtn");
    const auto* button = open ? open->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr || !button->interactable) {
        // Nothing piled up since the last collection (a new player's chest starts empty).
        std::fprintf(options_.out, "the chest holds nothing yet; closing it\n");
        Tap("IdleBoxRewardPopup/ExitBtn", [] { return !Shown("IdleBoxRewardPopup"); });
        Summary("chest: nothing piled up yet");
        return;
    }
    const std::int64_t gold = GameData::GetInstance()->Coin();
    Tap("IdleBoxRewardPopup/OpenBtn", [] { return !Shown("IdleBoxRewardPopup"); });
    // The popup closes before the server has answered, so gold is read again after the requests
    // have gone quiet. The notice test after it catches a refusal that came with the last reply.
    WaitForQuiet("the server's word on the collection");
    if (!NoticeShown().empty())
        throw WrongStep{"the collection was refused: \"" + NoticeShown() + "\""};
    std::fprintf(options_.out, "collected: gold %lld -> %lld\n", static_cast<long long>(gold),
                 static_cast<long long>(GameData::GetInstance()->Coin()));
    Screen("lobby after the collection");
    Summary("chest: collected, gold " + std::to_string(gold) + " -> " +
            std::to_string(GameData::GetInstance()->Coin()));
}

// One stage battle from the lobby. The tap is accepted once the scene has changed; the rest is
// shared with the daily dungeon and the arena through PlayStageBattle. Campaign calls this again
// and again, so it must find the home tab in front.
void RoadPlayer::Battle() {
    Step("stage battle");
    Tap("MainLobby/BattleStartButton", [] { return SceneName() == kStageScene; });
    PlayStageBattle("battle", true);
}

// Plays one battle from the loaded scene to its end and adds one summary line that starts with
// `label`. With `place` the player's unit is moved first. The result popup is left to the caller,
// because stage, dungeon and arena end differently. Adventure cuts the label off that line again,
// so the "label: " form must stay as it is.
void RoadPlayer::PlayStageBattle(const std::string& label, bool place) {
    WaitFor("the battle scene", [] { return SceneName() == kStageScene; });
    WaitForQuiet("the battle scene's requests");
    BattleManager* battle = BattleManager::GetInstance();
    // The units of the other side may come from a server reply, so this is asked after the
    // requests are quiet. Starting against a side that was not built would give a battle that says
    // nothing.
    if (battle->EnemySideState != BattleManager::EnemySide::Built)
        throw WrongStep{"the opposing side was not built"};
    std::fprintf(options_.out, "placed: %zu units of the player, %zu opposing\n",
                 battle->FriendList.size(), battle->EnemyList.size());
    if (place)
        PlaceUnit();
    Screen("battle board");
    // A stage that teaches merging opens its lesson over the board first; the player closes it.
    constexpr const char* kLesson = "Canvas/UnitMergeTutorial(Clone)";
    if (Shown(kLesson))
        Close(std::string(kLesson) + "/BG/DestroyBtn", kLesson);
    // The board is left by tapping start; the predicate reads the state, since the scene stays the
    // same. If the state is still BeforeBattle afterwards, the client refused, and its notice
    // becomes part of the failure.
    Tap("Canvas/BeforeBattleUIParent/BattleStartBtn",
        [battle] { return battle->BattleState != ZUG::eBattleState::BeforeBattle; });
    if (battle->BattleState == ZUG::eBattleState::BeforeBattle)
        throw WrongStep{"the battle did not start" +
                        (NoticeShown().empty() ? "" : ": \"" + NoticeShown() + "\"")};
    Screen("battle running");
    const double start = engine::Time::ScaledTime();
    std::int64_t frames = 0;
    // Starting at 0 prints a status in the first round. The mark then moves by fixed steps of 5 s,
    // not from the time of the last print: a line printed at 5.02 s is followed by one due at 10
    // s, so the lines do not drift.
    double nextStatus = 0.0;
    const auto status = [&](double time) {
        std::fprintf(
            options_.out, "%s\n",
            HeadlessBattle::Stamped(time, "status " + HeadlessBattle::Status(*battle)).c_str());
    };
    // No sleep and no network wait here: frames run as fast as they are computed, and the limit is
    // measured in game time. A slow machine therefore does not shorten the battle, and
    // battleSeconds bounds a fight that finds no end.
    while (battle->BattleState != ZUG::eBattleState::BattleEnd) {
        const double time = engine::Time::ScaledTime() - start;
        if (time > options_.battleSeconds)
            throw WrongStep{"the battle did not end"};
        if (time >= nextStatus) {
            status(time);
            nextStatus += kStatusSeconds;
        }
        StepFrame();
        ++frames;
    }
    const double seconds = engine::Time::ScaledTime() - start;
    status(seconds);
    const char* outcome = battle->BattleResult == ZUG::eBattleResult::Victory    ? "Victory"
                          : battle->BattleResult == ZUG::eBattleResult::Defeated ? "Defeated"
                                                                                 : "Draw";
    std::fprintf(options_.out, "battle ended: %s after %lld frames (%.2f s of game time)\n",
                 outcome, static_cast<long long>(frames), seconds);
    char line[160];
    // snprintf cuts the line at the buffer's size, so a long label shortens the text and cannot
    // write past it.
    std::snprintf(line, sizeof line,
                  "%s: %s after %.2f s of game time, units left: %zu of the player's, %zu "
                  "opposing",
                  label.c_str(), outcome, seconds, battle->FriendList.size(),
                  battle->EnemyList.size());
    Summary(line);
}

void RoadPlayer::PlaceUnit() {
    // The player moves the unit of the first tile to a free tile: the deck that the start then
    // saves is the one placed here.
    const PickingManager* picking = PickingManager::GetInstance();
    constexpr int kFrom = 0;
    constexpr int kTo = 10;
    const Tile* from = picking->GetTileObject(ZUG::eTileType::PlayerNormal, kFrom);
    const Tile* to = picking->GetTileObject(ZUG::eTileType::PlayerNormal, kTo);
    // Not a failure but a reason to leave the board as it is. In a campaign this is to be
    // expected: once a deck with the unit on tile 10 has been saved, the next battle may start
    // with tile 0 empty or tile 10 taken.
    if (from == nullptr || to == nullptr || !from->IsOnUnit() || to->IsOnUnit()) {
        std::fprintf(options_.out, "the board has no unit on tile %d or no free tile %d\n", kFrom,
                     kTo);
        return;
    }
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr)
        throw WrongStep{"the battle scene has no camera"};
    const auto screen = [camera, picking](int tile) {
        const glm::vec3 p =
            camera->WorldToScreenPoint(picking->GetTilePos(ZUG::eTileType::PlayerNormal, tile));
        return glm::vec2{p.x, p.y};
    };
    const glm::vec2 a = screen(kFrom);
    const glm::vec2 b = screen(kTo);
    std::fprintf(options_.out, "drag tile %d -> tile %d\n", kFrom, kTo);
    constexpr int kSteps = 4;
    input_.Press(a);
    // Four moves at 25, 50, 75 and 100 percent of the way, so the drag passes through points
    // between the tiles instead of jumping. The last point is exactly the target tile, and the
    // release happens there.
    for (int i = 1; i <= kSteps; ++i)
        input_.MoveTo(a + (b - a) * (static_cast<float>(i) / static_cast<float>(kSteps)));
    input_.Release();
    while (input_.QueuedFrames() > 0)
        StepFrame();
    // Two frames pass before the tile is asked, so that the drop has been handled. A unit that
    // sprang back to its tile makes the step fail here, before a battle is fought with the wrong
    // deck.
    Frames(2);
    if (!to->IsOnUnit())
        throw WrongStep{"the unit dragged to tile " + std::to_string(kTo) + " is not there"};
}

void RoadPlayer::Result() {
    Step("result and rewards");
    BattleManager* battle = BattleManager::GetInstance();
    // The reward comes in stages: first the flag that the report's callback ran, then the
    // remaining requests, then the popup. Reading StageReward before the flag would take a reward
    // still on its way for none at all.
    WaitFor("the stage report's reward", [battle] { return battle->CheckStageKillRewardCallback; });
    WaitForQuiet("the reward requests");
    if (battle->StageReward) {
        const ReciveStageReward& r = *battle->StageReward;
        char line[200];
        std::snprintf(line, sizeof line,
                      "reward: total %d (stage %d, special %d, kills %d, hero kills %d, pets %d, "
                      "event %d)",
                      r.totalReward, r.stageRewardBasic, r.stageRewardSpecial, r.killReward,
                      r.killRewardHeroSkill, r.petBonusReward, r.bonusEventReward);
        std::fprintf(options_.out, "%s\n", line);
        Summary(line);
    } else {
        Summary("reward: none (the stage report gave no reward)");
    }
    // The battle screen shows its result popup once the reward is in.
    WaitFor("the result popup",
            [] { return engine::Object::FindObjectOfType<IngameResultPopup>() != nullptr; });
    WaitForQuiet("the result popup's requests");
    Screen("result");
    const IngameResultPopup* popup = engine::Object::FindObjectOfType<IngameResultPopup>();
    // The popup's own button reference is used, and its path is derived from it, so the step does
    // not depend on where the popup was put in the tree. The tap leads back to the lobby, where
    // BackInLobby takes over.
    const engine::Button* ok = popup->OKBtn.Get();
    if (ok == nullptr || !ok->GetGameObject()->ActiveInHierarchy())
        throw WrongStep{"the result popup shows no OK button"};
    Tap(PathOf(*ok->GetGameObject()), [] { return SceneName() == kLobbyScene; });
}

// Waits for the lobby to be loaded and quiet before the money is read. What the battle earned is
// in the client's record by then, so the summary line shows the state the next step starts from.
void RoadPlayer::BackInLobby() {
    Step("back in the lobby");
    WaitFor("the lobby scene", [] { return SceneName() == kLobbyScene; });
    WaitForQuiet("the lobby's requests");
    Frames(2);
    const std::string money = "gold " + std::to_string(GameData::GetInstance()->Coin()) +
                              ", gems " + std::to_string(GameData::GetInstance()->Cash()) +
                              ", cleared stage " +
                              std::to_string(GameData::GetInstance()->clearedStage);
    std::fprintf(options_.out, "%s\n", money.c_str());
    Screen("lobby");
    Summary("back in the lobby: " + money);
}

// --- The whole road: every window once ---------------------------------------------------------

std::size_t RoadPlayer::UnitCount() {
    // Counts the entries of the normal deck's inventory; no inventory yet counts as 0. The
    // attendance record uses the difference of two readings to show that a reward brought a unit.
    const auto* units = GameData::InvenData.GetInvenData(ZUG::eDeckIndex::Normal);
    return units ? units->size() : 0;
}

// Waits through a claim that is already under way and closes its reward popup. The tap or the
// window that starts the claim has to come first. `by` says who claimed and ends up in the summary
// of the event step.
void RoadPlayer::AwaitAttendanceClaim(const std::string& by) {
    // The client books the reward in its record when the claim's answer came; until then what
    // it shows is what the player held before the claim.
    WaitFor("today's attendance claim", [] { return AttendanceTaken(); });
    WaitForQuiet("the attendance claim's requests");
    Frames(2);
    WaitFor("today's attendance reward", [] { return Shown("PopupUI/RecievePopup"); });
    std::fprintf(options_.out, "today's attendance reward was received; closing it\n");
    Screen("attendance reward");
    const engine::GameObject* name = FindShown("PopupUI/RecievePopup/RewardName/Text");
    const engine::GameObject* count = FindShown("PopupUI/RecievePopup/CountText");
    attendance_.reward = (name ? TextsUnder(*name) : std::string("?")) + " " +
                         (count ? TextsUnder(*count) : std::string());
    Tap("PopupUI/RecievePopup/ReceiveBtn", [] { return !Shown("PopupUI/RecievePopup"); });
    WaitForQuiet("the requests after the attendance reward");
    // Read after the popup is closed and the follow-up requests are quiet, so the reward is in the
    // numbers. Setting claimed last stops the readings in StepFrame for good and tells Attendance
    // that this run took the reward.
    attendance_.after = MoneyLine();
    attendance_.unitsAfter = UnitCount();
    attendance_.by = by;
    attendance_.claimed = true;
}

std::string RoadPlayer::MoneyLine() {
    const GameData* data = GameData::GetInstance();
    return "gold " + std::to_string(data->Coin()) + ", gems " + std::to_string(data->Cash());
}

// Taps, waits until the window is shown, then until its requests are answered, then prints it. The
// waiting matters even when the tap succeeded: some windows come up after a reply, and their rows
// are filled by later ones. A caller may read the window's contents as soon as this returns.
void RoadPlayer::Open(const std::string& button, const std::string& window,
                      const std::string& title) {
    Tap(button, [&window] { return Shown(window); });
    WaitFor("the window " + window, [&window] { return Shown(window); });
    WaitForQuiet("the requests of " + window);
    Screen(title);
}

// The counterpart of Open: it returns when the window is gone and the requests its closing started
// are done. `button` need not lie in `window`; several steps close a window by tapping the home
// tab's button.
void RoadPlayer::Close(const std::string& button, const std::string& window) {
    Tap(button, [&window] { return !Shown(window); });
    WaitFor("the window " + window + " to close", [&window] { return !Shown(window); });
    WaitForQuiet("the requests after " + window);
}

// Like WaitForQuiet, but a notice is an answer here and not a failure: WaitFor is told to ignore
// it, and its text is returned once the transfers are quiet. It fits where the server or the
// client may well say something, such as a purchase or a locked door; "" means that nothing was
// said.
std::string RoadPlayer::Settle(const std::string& what) {
    int quiet = 0;
    WaitFor(
        what,
        [&] {
            quiet = transport_->ActiveTransfers() == 0 ? quiet + 1 : 0;
            return quiet >= kQuietFrames;
        },
        false);
    return NoticeShown();
}

// Answers a chain of popups, for example a question about the price and then the server's word. A
// round settles the requests and confirms what is shown; the chain ends with the first quiet
// moment without a notice, or after three confirmations, so a popup that keeps coming back cannot
// hold the road forever.
void RoadPlayer::AcknowledgeAll(const std::string& what) {
    for (int i = 0; i < 3 && !Settle(what).empty(); ++i)
        Acknowledge();
}

void RoadPlayer::GuildPage(const std::string& after, const std::string& title) {
    WaitFor("the guild's own page after " + after, [] { return Shown("GuildUI/GuildMain"); });
    WaitForQuiet("the guild's requests");
    Screen(title);
}

// Confirms the open notice and returns its text, or "" when there was none. A question is answered
// with its check button, which means yes, so callers that want to decline must tap the cancel
// button themselves. The predicate that is always true lets the road go on after whatever tap the
// person chose.
std::string RoadPlayer::Acknowledge() {
    const std::string said = NoticeShown();
    if (said.empty())
        return said;
    std::fprintf(options_.out, "the client says: \"%s\"\n", said.c_str());
    for (const char* button : {"PopupUI/NoticePopup/CheckBtn", "PopupUI/CheckPopup/CheckBtn"}) {
        if (Shown(button)) {
            Tap(button, [] { return true; });
            Settle("the requests after the notice");
            return said;
        }
    }
    throw WrongStep{"the notice \"" + said + "\" shows no button to close it"};
}

// The tap comes first, so a field that is covered or missing fails as it would for a person. The
// text then goes straight into the InputField, without key presses, and the extra frame lets the
// window react to it before its button is tapped.
void RoadPlayer::Type(const std::string& path, const std::string& text) {
    Tap(path);
    engine::GameObject* field = FindShown(path);
    auto* input = field ? field->GetComponent<engine::InputField>() : nullptr;
    if (input == nullptr)
        throw WrongStep{"\"" + path + "\" is no input field"};
    std::fprintf(options_.out, "type \"%s\"\n", text.c_str());
    input->AppendText(text);
    Frames(1);
}

// Receives the mails in one go and then works through what they show. The count is taken before
// the tap, because the receipts change the client's list. An empty mailbox is a failure here,
// since the later steps are paid from the mail.
void RoadPlayer::Mailbox() {
    Step("mailbox");
    const std::string before = MoneyLine();
    Tap("TopUI/SettingButton", [] { return Shown("TopUI/SettingList/PostButton"); });
    Open("TopUI/SettingList/PostButton", "PostUI", "mailbox");
    const std::size_t mails =
        GameData::GetInstance()->mailList ? GameData::GetInstance()->mailList->mailList.size() : 0;
    if (mails == 0)
        throw WrongStep{"the mailbox holds no mail to receive"};
    Tap("PostUI/ReceiveAllBtn");
    std::string said = Settle("the receipts of every mail");
    // A received character shows its panel; a receipt's notice says what came.
    for (int i = 0; i < 20 && (!said.empty() || Shown("PostUI/ReceiveUI")); ++i) {
        // The character panel goes first: Acknowledge would not find its button under it. Both
        // cases can follow each other several times, so the state is settled and asked again after
        // each; twenty rounds bound the loop.
        if (Shown("PostUI/ReceiveUI")) {
            Screen("a character received");
            Tap("PostUI/ReceiveUI/CheckBtn", [] { return !Shown("PostUI/ReceiveUI"); });
        } else {
            Acknowledge();
        }
        said = Settle("the receipts of every mail");
    }
    Screen("mailbox after receiving");
    const std::size_t left =
        GameData::GetInstance()->mailList ? GameData::GetInstance()->mailList->mailList.size() : 0;
    Close("PostUI/BackBtn", "PostUI");
    Summary("mailbox: " + std::to_string(mails) + " mails received (" + std::to_string(left) +
            " left), " + before + " -> " + MoneyLine());
}

// Repeats battle, result and return until stage 6 is cleared or three battles brought no progress.
// A battle that leaves clearedStage unchanged counts as a defeat, a draw included. If the stage is
// reached at the start, the loop does not run and the summary tells of 0 battles.
void RoadPlayer::Campaign() {
    Step("campaign");
    const int from = GameData::GetInstance()->clearedStage;
    const std::string before = MoneyLine();
    int battles = 0;
    int defeats = 0;
    while (GameData::GetInstance()->clearedStage < kCampaignStage && defeats < 3) {
        const int cleared = GameData::GetInstance()->clearedStage;
        // Battle, Result and BackInLobby add their own summary lines. Cutting the list back to
        // this length replaces them by the campaign's one line. If a battle throws, the cut is not
        // reached, and the lines of the failed battle stay in the summary.
        const std::size_t lines = result_.summary.size();
        Battle();
        Result();
        BackInLobby();
        result_.summary.resize(lines);
        ++battles;
        if (GameData::GetInstance()->clearedStage == cleared)
            ++defeats;
    }
    Summary("campaign: cleared stage " + std::to_string(from) + " -> " +
            std::to_string(GameData::GetInstance()->clearedStage) + " in " +
            std::to_string(battles) + " battles, " + before + " -> " + MoneyLine());
}

void RoadPlayer::Characters() {
    Step("characters");
    Open("BottomUI/Buttons/VikingButton", "VikingListUI", "character collection");
    // The hero whose pieces pay its next tier, else the first owned one.
    constexpr const char* kOwned = "VikingListUI/HeroScroll/Viewport/Content/Have";
    const engine::GameObject* owned = FindShown(kOwned);
    if (owned == nullptr || owned->ChildCount() == 0)
        throw WrongStep{"the collection shows no owned hero"};
    const engine::GameObject* card = nullptr;
    std::string name;
    for (int i = 0; i < owned->ChildCount(); ++i) {
        const engine::GameObject* row = owned->GetChild(i);
        if (row == nullptr || !row->ActiveInHierarchy() || row->FindChild("Character") == nullptr)
            continue;
        const engine::GameObject* gauge = row->FindChild("Gauge/Text");
        const auto* text = gauge ? gauge->GetComponent<engine::Text>() : nullptr;
        int have = 0;
        int need = 0;
        // Reads a gauge such as "12/10" as 12 pieces of the 10 needed, which pays. "3/10" does
        // not, a text without two numbers fails the sscanf test, and a need of 0 is refused, so
        // "0/0" does not pass as payable.
        const bool pays = text != nullptr &&
                          std::sscanf(text->text.c_str(), "%d/%d", &have, &need) == 2 && need > 0 &&
                          have >= need;
        // The first usable row is remembered, and a row that pays replaces it and ends the search.
        // With gauges "3/10", "12/10" and "20/10" the second hero is taken; with none that pays it
        // stays the first.
        if (card == nullptr || pays) {
            card = row;
            const engine::GameObject* label = row->FindChild("Name");
            const auto* nameText = label ? label->GetComponent<engine::Text>() : nullptr;
            name = nameText ? nameText->text : "";
        }
        if (pays)
            break;
    }
    Tap(*card->FindChild("Character"), [] { return Shown("CharacterInfoUI"); });
    WaitFor("the hero's detail", [] { return Shown("CharacterInfoUI"); });
    WaitForQuiet("the hero detail's requests");
    Screen("hero detail: " + name);
    const std::string before = MoneyLine();
    std::string upgrade;
    Tap("CharacterInfoUI/HeroPanel/UpgradeBtn");
    const std::string said = Settle("the upgrade's checks");
    // The upgrade button has four outcomes: the upgrade window, a question because gold or gems
    // are short, a plain refusal, or nothing at all because the pieces do not suffice. Shortage
    // and missing pieces are normal ends for a young player; the refusal stops the road.
    if (Shown("HeroUpgradeUI")) {
        Screen("hero upgrade");
        Tap("HeroUpgradeUI/CheckBtn");
        const std::string after = Settle("the hero upgrade");
        Screen("after the upgrade");
        if (!after.empty())
            throw WrongStep{"the upgrade was refused: \"" + after + "\""};
        upgrade = "upgraded, " + before + " -> " + MoneyLine();
        // The check button that bought the upgrade also closes the window once the result is
        // shown, hence the same path again.
        if (Shown("HeroUpgradeUI"))
            Close("HeroUpgradeUI/CheckBtn", "HeroUpgradeUI");
    } else if (Shown("PopupUI/CheckPopup")) {
        // Gold or gems short: the question offers the shop; the player declines.
        Close("PopupUI/CheckPopup/CancleBtn", "PopupUI/CheckPopup");
        upgrade = "no upgrade (\"" + said + "\")";
    } else if (!said.empty()) {
        throw WrongStep{"the upgrade was refused: \"" + said + "\""};
    } else {
        upgrade = "no upgrade (the pieces do not pay the next tier)";
    }
    if (Shown("CharacterInfoUI"))
        Close("CharacterInfoUI/BackBtn", "CharacterInfoUI");
    Close("BottomUI/Buttons/HomeButton", "VikingListUI");
    Summary("characters: the collection, " + name + "'s detail, " + upgrade);
}

void RoadPlayer::Profile() {
    Step("profile and nickname");
    Open("MainLobby/PlayerInfo/DetailButton", "PlayerInfoUI", "own profile");
    const std::string before = GameData::GetInstance()->UserNick();
    Open("PlayerInfoUI/Profile/NameChangeBtn", "PlayerInfoUI/NameChangeUI", "nickname window");
    // The nickname is made from the user number. Arena builds the rival's name by the same rule,
    // "Road" plus the number, to find the other player in the match list, so the two places have
    // to change together.
    const std::string nickname = "Road" + result_.userId;
    Type("PlayerInfoUI/NameChangeUI/ChangeName/InputField", nickname);
    Tap("PlayerInfoUI/NameChangeUI/ChangeBtn");
    const std::string said = Settle("the nickname change");
    Screen("after the nickname change");
    if (!said.empty())
        Acknowledge();
    // Kept for the guild step and the chat, and reported to the first player's client. The profile
    // window is left open on purpose for the order of steps: LevelPass taps a button inside it and
    // closes it at its end.
    result_.nickname = nickname;
    Summary("profile: nickname " + before + " -> " + nickname);
}

// Searches the direct children of `list` for the first whose `child` is shown, takes taps and
// whose row passes `wanted`. It returns the child and not the row, so callers reach the row
// through Parent(). nullptr covers both a list that is not shown and no fitting row. An empty
// `wanted` accepts the first usable row.
const engine::GameObject* RoadPlayer::FirstRow(
    const std::string& list, const std::string& child,
    const std::function<bool(const engine::GameObject&)>& wanted) const {
    const engine::GameObject* rows = FindShown(list);
    if (rows == nullptr)
        return nullptr;
    for (int i = 0; i < rows->ChildCount(); ++i) {
        const engine::GameObject* row = rows->GetChild(i);
        const engine::GameObject* widget = row ? row->FindChild(child) : nullptr;
        if (widget == nullptr || !widget->ActiveInHierarchy())
            continue;
        // A widget without a Selectable stays true, so plain panels such as a member row's "Bg"
        // can be looked for as well as buttons. One selectable that takes no taps rules the row
        // out, which skips rewards that cannot be claimed.
        bool interactable = true;
        for (const engine::Selectable* s : widget->GetComponents<engine::Selectable>())
            interactable = interactable && s->IsInteractable();
        if (interactable && (!wanted || wanted(*row)))
            return widget;
    }
    return nullptr;
}

// Brings a widget of a long list into reach by dragging as a finger does, since TapObject refuses
// what lies outside or under other panels. It returns as soon as the widget is near the view's
// middle and reachable.
void RoadPlayer::ScrollTo(const std::string& scroll, const engine::GameObject& widget) {
    const engine::GameObject* view = FindShown(scroll);
    const auto centre = view ? ScreenCentre(*view) : std::nullopt;
    if (!centre)
        throw WrongStep{"no scroll view \"" + scroll + "\" is shown"};
    // The finger drags the list up (or down) until the widget's centre lies in the view's
    // middle third.
    for (int i = 0; i < 20; ++i) {
        const auto at = ScreenCentre(widget);
        if (!at)
            break;
        const float offset = centre->y - at->y;
        if (std::abs(offset) < 150.0f && Unreachable(widget).empty())
            return;
        // The distance to the middle becomes a drag of at most 500 pixels, centred on the view so
        // that both ends of the stroke stay near its middle. With the view's centre at 960 and the
        // widget at 260 the offset is 700, cut to 500: the finger goes from 710 to 1210, and a
        // second drag covers the remaining 200.
        const float step = std::clamp(offset, -500.0f, 500.0f);
        const glm::vec2 from{centre->x, centre->y - step * 0.5f};
        const glm::vec2 to{centre->x, centre->y + step * 0.5f};
        std::fprintf(options_.out, "drag %s by %.0f\n", scroll.c_str(), step);
        constexpr int kSteps = 8;
        input_.Press(from);
        for (int k = 1; k <= kSteps; ++k)
            input_.MoveTo(from + (to - from) * (static_cast<float>(k) / kSteps));
        // The finger rests before it lifts, so the list stops where it was dragged.
        for (int k = 0; k < kSteps; ++k)
            input_.MoveTo(to);
        input_.Release();
        while (input_.QueuedFrames() > 0)
            StepFrame();
        // These frames let the list come to rest, so the next measurement is not taken while it
        // still moves.
        Frames(16);
    }
    // A widget at the very end of a list may not come to the middle however often it is dragged.
    // It is enough then that it can be tapped; the step fails when that is not so either.
    if (const std::string why = Unreachable(widget); !why.empty())
        throw WrongStep{"\"" + PathOf(widget) + "\" cannot be scrolled into reach: " + why};
}

// Starts from the profile window that Profile left open and closes both windows at the end, so the
// next step finds the home tab. No claimable row is a normal result.
void RoadPlayer::LevelPass() {
    Step("level pass");
    Open("PlayerInfoUI/Profile/LevelPassBtn", "LevelPassUI", "level pass");
    const std::string before = MoneyLine();
    const engine::GameObject* claim = FirstRow("LevelPassUI/Scroll/Content", "Button");
    std::string claimed = "nothing to claim yet";
    if (claim != nullptr) {
        // The level's text is read before the tap, because the claim may redraw the list, and
        // afterwards the row may show something else or be gone.
        const std::string level = TextsUnder(*claim->Parent()->FindChild("Level"));
        Tap(*claim);
        const std::string said = Settle("the level pass claim");
        Screen("level pass after the claim");
        if (!said.empty())
            Acknowledge();
        claimed = "level " + level + " claimed, " + before + " -> " + MoneyLine();
    }
    Close("LevelPassUI/BackBtn", "LevelPassUI");
    Close("PlayerInfoUI/BackBtn", "PlayerInfoUI");
    Summary("level pass: " + claimed);
}

void RoadPlayer::Missions() {
    Step("daily missions");
    Open("MainLobby/TopLeftButtons/MissionButton", "MissionUI", "daily missions");
    const std::string before = MoneyLine();
    // A row qualifies when its progress text has reached its goal: "3/3" passes, "2/3" does not.
    // The button being tappable is tested by FirstRow before this, so both the widget and the
    // numbers have to agree that there is something to claim.
    const engine::GameObject* claim =
        FirstRow("MissionUI/Scroll/Content", "ReceiveBtn", [](const engine::GameObject& row) {
            const engine::GameObject* progress = row.FindChild("Progress/Text");
            int have = 0;
            int goal = 0;
            return progress != nullptr &&
                   std::sscanf(TextsUnder(*progress).c_str(), "%d/%d", &have, &goal) == 2 &&
                   goal > 0 && have >= goal;
        });
    std::string claimed = "nothing to claim yet";
    if (claim != nullptr) {
        const std::string progress = TextsUnder(*claim->Parent()->FindChild("Progress/Text"));
        Tap(*claim);
        const std::string said = Settle("the mission claim");
        Screen("missions after the claim");
        if (!said.empty())
            Acknowledge();
        claimed = "a mission at " + progress + " claimed, points " +
                  TextsUnder(*FindShown("MissionUI/Progress/PointText")) + ", " + before + " -> " +
                  MoneyLine();
    }
    Close("MissionUI/ExitBtn", "MissionUI");
    Summary("missions: " + claimed);
}

// Covers three situations: the reward was taken in this run when the lobby opened, it still waits
// and is claimed by a tap here, or an earlier run took it on the same day. In each of them today's
// cell has to carry its stamp, and the summary differs because the third case has no before and
// after to show.
void RoadPlayer::Attendance() {
    Step("event window");
    // The window may still be open, and its button would then lie covered beneath it, so it is
    // opened only when it is not shown.
    if (!Shown("AttendenceUI"))
        Open("MainLobby/TopLeftButtons/AttendButton", "AttendenceUI", "event window");
    const int day = AttendanceDay();
    if (day <= 0)
        throw WrongStep{"the event window holds no 30-day attendance"};
    // The cell is addressed by the day of the client's record, counted from 1: day 5 gives
    // "AttendencItem5". Day 0 stands for no record and has been refused above.
    const std::string cell = "AttendenceUI/Pages/Day28/AttendencItem" + std::to_string(day);
    if (!attendance_.claimed && !AttendanceTaken()) {
        // Today's cell still waits: the player's tap claims it.
        Tap(cell + "/Bg", [] { return AttendanceTaken(); });
        AwaitAttendanceClaim("a tap on today's cell");
        Screen("event window after the claim");
    }
    if (!Shown(cell + "/Stamp"))
        throw WrongStep{"today's cell (day " + std::to_string(day) + ") shows no stamp"};
    Close("AttendenceUI/CloseBtn", "AttendenceUI");
    // A player who comes back on the same day (the same data folder) took it in an earlier run.
    if (!attendance_.claimed) {
        Summary("events: the 30-day attendance, day " + std::to_string(day) +
                " taken earlier today, " + MoneyLine() + "; its cell stamped");
        return;
    }
    Summary("events: the 30-day attendance, day " + std::to_string(day) + " claimed by " +
            attendance_.by + " (" + attendance_.reward + "), " + attendance_.before + " -> " +
            attendance_.after + ", units " + std::to_string(attendance_.unitsBefore) + " -> " +
            std::to_string(attendance_.unitsAfter) + "; its cell stamped");
}

// Buys one daily deal with gold if one can be paid and then makes one premium pull if tickets or
// gems allow it. Lacking the means is not a failure in either part; the summary then says what was
// missing. The money line is read anew between the two parts, so each shows its own change.
void RoadPlayer::Shop() {
    Step("shop");
    Open("BottomUI/Buttons/ShopButton", "ShopUI", "shop");
    constexpr const char* kScroll = "ShopUI/Scroll";
    // A purchase the player can pay: the first daily deal its gold pays.
    const std::int64_t gold = GameData::GetInstance()->Coin();
    const engine::GameObject* deal =
        FirstRow("ShopUI/Scroll/Viewport/Content/Daily/Items", "BuyBtn",
                 [gold](const engine::GameObject& row) {
                     const engine::GameObject* price = row.FindChild("BuyBtn/Price/Text");
                     const engine::GameObject* icon = row.FindChild("BuyBtn/Price/Icon");
                     const auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
                     // The currency can be told from the icon alone, as the price is a bare
                     // number. A deal whose icon is not the gold one is skipped, otherwise 100
                     // gems could be mistaken for 100 gold.
                     if (price == nullptr || image == nullptr || image->sprite == nullptr ||
                         image->sprite->Path().find("Money") == std::string::npos)
                         return false;
                     // With 2,500 gold a deal at "3,000" is passed over and one at "1,200" taken.
                     // A price text without digits reads as 0 and is refused too.
                     const std::int64_t cost = NumberIn(price);
                     return cost > 0 && cost <= gold;
                 });
    std::string before = MoneyLine();
    std::string bought = "no daily deal the gold pays (" + before + ")";
    if (deal != nullptr) {
        const std::string name = TextsUnder(*deal->Parent()->FindChild("Title"));
        ScrollTo(kScroll, *deal);
        Tap(*deal);
        std::string said = Settle("the purchase");
        // Some purchases ask in a popup of their own before they go through. The words of the
        // first tap are then out of date, so `said` is read again after the popup's button.
        if (Shown("ShopUI/ShopBuyPopup")) {
            Screen("purchase");
            Tap("ShopUI/ShopBuyPopup/BuyBtn");
            said = Settle("the purchase");
        }
        Screen("after the purchase");
        if (!said.empty())
            Acknowledge();
        bought = name + " bought, " + before + " -> " + MoneyLine();
    }

    // A premium pull, its reveal shown.
    before = MoneyLine();
    const std::size_t units =
        GameData::InvenData.GetInvenData(ZUG::eDeckIndex::Normal)
            ? GameData::InvenData.GetInvenData(ZUG::eDeckIndex::Normal)->size()
            : 0;
    const engine::GameObject* pull =
        FindShown("ShopUI/Scroll/Viewport/Content/Gatcha/Items/Item(Clone)/BuyOneBtn");
    if (pull == nullptr)
        throw WrongStep{"the shop shows no premium pull"};
    const std::int64_t price = NumberIn(pull->FindChild("Price/Text"));
    const engine::GameObject* tickets = pull->Parent()->FindChild("TicketCount");
    // A ticket pays the pull whatever the gems are. NumberIn gives 0 for a missing ticket counter,
    // so a shop without one falls back to the price in gems. The shop is closed before the early
    // return, because the next step starts on the home tab.
    if (NumberIn(tickets) == 0 && GameData::GetInstance()->Cash() < price) {
        Close("BottomUI/Buttons/HomeButton", "ShopUI");
        Summary("shop: " + bought + "; no premium pull (it costs " + std::to_string(price) +
                " gems, the player holds " + std::to_string(GameData::GetInstance()->Cash()) +
                " and no ticket)");
        return;
    }
    ScrollTo(kScroll, *pull);
    Tap(*pull, [] { return Shown("GachaUI"); });
    WaitFor("the pull's reveal", [] { return Shown("GachaUI"); });
    WaitForQuiet("the pull's requests");
    Screen("premium pull reveal");
    // The reveal's kind is known by which panel under the window is shown. If none of these names
    // is shown, the text stays empty, which does not stop the step.
    std::string revealed;
    for (const char* look : {"HeroCommon", "HeroRare", "HeroEpic", "HeroLegendary", "UnitCommon",
                             "UnitRare", "UnitEpic", "UnitLegendary", "GachaTenUI"})
        if (Shown(std::string("GachaUI/") + look))
            revealed = look;
    // The close button comes once the reveal has played.
    WaitFor("the reveal's close button", [] { return Shown("GachaUI/CheckBtn"); });
    Screen("premium pull revealed");
    Close("GachaUI/CheckBtn", "GachaUI");
    const std::size_t after =
        GameData::InvenData.GetInvenData(ZUG::eDeckIndex::Normal)
            ? GameData::InvenData.GetInvenData(ZUG::eDeckIndex::Normal)->size()
            : 0;
    Close("BottomUI/Buttons/HomeButton", "ShopUI");
    Summary("shop: " + bought + "; a premium pull revealed " + revealed + ", units " +
            std::to_string(units) + " -> " + std::to_string(after) + ", " + before + " -> " +
            MoneyLine());
}

// Opens an entry of the adventure hub, or reports why it is closed. The locked look is a second
// object with "Disable" added to the entry's path, for example ".../GuildBtnDisable". The return
// value is "" when the window is open; otherwise it is a phrase for the summary, and the notice
// has been confirmed.
std::string RoadPlayer::Entry(const std::string& entry, const std::string& window,
                              const std::string& title) {
    const std::string cover = entry + "Disable";
    if (Shown(cover)) {
        // A locked entry says when it opens.
        Tap(cover);
        const std::string said = Settle("the locked entry's notice");
        if (said.empty())
            throw WrongStep{"the locked entry " + cover + " said nothing"};
        Acknowledge();
        return "locked (\"" + said + "\")";
    }
    Open(entry, window, title);
    return "";
}

// Sends one hero on the expedition of the first slot, buying the slot if it asks for it. It
// expects the expedition window to be open and leaves it open; Adventure closes it. The returned
// text becomes a part of that step's summary.
std::string RoadPlayer::StartExpedition() {
    constexpr const char* kSlot = "ExpeditionUI/ExpeditionList/Expedition_1";
    static constexpr const char* kPopup = "ExpeditionUI/StartPopup";
    const std::string name = TextsUnder(*FindShown(std::string(kSlot) + "/NameText"));
    const std::string before = MoneyLine();
    // A slot not yet bought asks whether to buy it at its price first.
    Tap(std::string(kSlot) + "/Button");
    // The order of the tests matters: if the squad popup is up, the slot was free and there is
    // nothing to confirm. Otherwise the question and the server's answer are confirmed one after
    // the other, at most three times, and the slot, now bought, is tapped once more below.
    for (int i = 0; i < 3 && !Shown(kPopup) && !Settle("the expedition slot").empty(); ++i)
        Acknowledge();
    if (!Shown(kPopup))
        Tap(std::string(kSlot) + "/Button", [] { return Shown(kPopup); });
    WaitFor("the expedition's squad", [] { return Shown(kPopup); });
    WaitForQuiet("the squad's requests");
    Screen("expedition squad");
    // The first hero that may go.
    const engine::GameObject* hero = nullptr;
    // The card's image is the button. A hero who cannot go has it disabled, and one scrolled out
    // of view or covered fails Unreachable, so the chosen hero is one that the tap will reach.
    for (const ExpeditionCharItem* card : engine::Object::FindObjectsOfType<ExpeditionCharItem>()) {
        const engine::GameObject* image = card->GetGameObject()->FindChild("Image");
        const auto* button = image ? image->GetComponent<engine::Button>() : nullptr;
        if (button != nullptr && button->interactable && image->ActiveInHierarchy() &&
            Unreachable(*image).empty()) {
            hero = image;
            break;
        }
    }
    if (hero == nullptr)
        throw WrongStep{"the expedition's squad offers no hero"};
    Tap(*hero);
    Screen("expedition squad chosen");
    Tap(std::string(kPopup) + "/StartBtn");
    const std::string said = Settle("the expedition's start");
    Screen("expedition started");
    if (!said.empty())
        Acknowledge();
    // The popup closes when the start went through, so one still open means that it did not,
    // whatever notice was confirmed before.
    if (Shown(kPopup))
        throw WrongStep{"the expedition did not start"};
    return "the expedition " + name + " started (" +
           TextsUnder(*FindShown(std::string(kSlot) + "/Button")) + "), " + before + " -> " +
           MoneyLine();
}

// Visits the daily dungeons and the expeditions from one hub and gathers both into a single
// summary line. A locked entry puts its notice into that line and does not stop the other one.
void RoadPlayer::Adventure() {
    Step("adventure");
    Open("BottomUI/Buttons/AdventureButton", "AdventureUI", "adventure hub");
    std::string line = "adventure: the hub";
    const std::string daily =
        Entry("AdventureUI/Buttons/Daily/DailyBtn", "DailyBattleUI", "daily dungeons");
    if (daily.empty()) {
        // The gold ladder's next stage, played to its result and back to the lobby.
        const std::string ladder = TextsUnder(*FindShown("DailyBattleUI/GoldDungeon/StageNum"));
        const std::string money = MoneyLine();
        Tap("DailyBattleUI/GoldDungeon/StartBtn", [] { return SceneName() == kStageScene; });
        // PlayStageBattle adds its summary line at this index. The line "daily dungeon: Victory
        // after 42.50 s ..." is cut to "Victory after 42.50 s ...", removed from the summary and
        // built into the adventure's line. The prefix cut off has to match the label passed just
        // below.
        const std::size_t at = result_.summary.size();
        PlayStageBattle("daily dungeon", false);
        const std::string fought =
            result_.summary.at(at).substr(std::string("daily dungeon: ").size());
        result_.summary.resize(at);
        WaitFor("the dungeon's result",
                [] { return engine::Object::FindObjectOfType<IngameResultPopup>() != nullptr; });
        WaitForQuiet("the dungeon result's requests");
        Screen("daily dungeon result");
        const engine::Button* ok =
            engine::Object::FindObjectOfType<IngameResultPopup>()->OKBtn.Get();
        if (ok == nullptr || !ok->GetGameObject()->ActiveInHierarchy())
            throw WrongStep{"the dungeon's result shows no OK button"};
        Tap(*ok->GetGameObject(), [] { return SceneName() == kLobbyScene; });
        WaitFor("the lobby scene", [] { return SceneName() == kLobbyScene; });
        WaitForQuiet("the lobby's requests");
        Frames(2);
        Screen("lobby after the dungeon");
        line += "; the gold dungeon (" + ladder + ") fought: " + fought + ", " + money + " -> " +
                MoneyLine();
        // The lobby may come back with the dungeon window open, with the hub behind it, or on the
        // bare home tab. These two tests bring all of them to the same state, the open hub, which
        // the expedition entry needs.
        if (Shown("DailyBattleUI"))
            Close("DailyBattleUI/BackBtn", "DailyBattleUI");
        if (!Shown("AdventureUI"))
            Open("BottomUI/Buttons/AdventureButton", "AdventureUI", "adventure hub");
    } else {
        line += "; daily dungeons " + daily;
    }
    const std::string expedition =
        Entry("AdventureUI/Buttons/Expedition/ExpeditionBtn", "ExpeditionUI", "expeditions");
    if (expedition.empty()) {
        line += "; " + StartExpedition();
        Close("ExpeditionUI/BackBtn", "ExpeditionUI");
    } else {
        line += "; expeditions " + expedition;
    }
    Close("BottomUI/Buttons/HomeButton", "AdventureUI");
    Summary(line);
}

// Without a rival it opens the arena and the match list, records what it shows and leaves. With
// one it must find that player in the list and fights the battle. A locked arena ends the step
// early with its notice in the summary.
void RoadPlayer::Arena() {
    Step("arena");
    const std::string rival = options_.rivalUserId.empty() ? "" : "Road" + options_.rivalUserId;
    Tap("BottomUI/Buttons/ArenaButton");
    // A locked arena answers the tap with a notice and no window, so Settle is used here in place
    // of Open, which waits for a window.
    const std::string said = Settle("the arena");
    if (!said.empty()) {
        Acknowledge();
        Summary("arena: locked (\"" + said + "\")");
        return;
    }
    WaitFor("the arena's ladders", [] { return Shown("ArenaSelectUI"); });
    Screen("arena ladders");
    // Opening the ladder keeps the player's defence deck on the server.
    Open("ArenaSelectUI/Arena/InnerBg", "ArenaUI", "arena");
    const int before = GameData::GetInstance()->MyPvpScore();
    const std::int64_t tickets = GameData::GetInstance()->PvpTicket();
    Open("ArenaUI/StartBtn", "ArenaUI/BattleMatchUI", "match list");
    WaitForQuiet("the match list");
    Screen("match list");
    std::vector<std::string> names;
    // The names are collected for the summary and the failure text; the fight button is remembered
    // for the row whose name equals the rival's. Fewer than six rows are fine, since missing ones
    // are skipped. If none matches, `fight` stays null, and with a rival given that stops the
    // road.
    const engine::GameObject* fight = nullptr;
    for (int i = 0; i < 6; ++i) {
        const std::string row = "ArenaUI/BattleMatchUI/MatchList/MatchItem_" + std::to_string(i);
        const engine::GameObject* shown = FindShown(row);
        if (shown == nullptr)
            continue;
        const engine::GameObject* name = shown->FindChild("Name");
        names.push_back(name ? TextsUnder(*name) : "");
        if (!rival.empty() && names.back() == rival)
            fight = shown->FindChild("StartBtn");
    }
    std::string listed;
    for (const std::string& name : names)
        listed += (listed.empty() ? "" : ", ") + name;
    if (rival.empty()) {
        Close("ArenaUI/BattleMatchUI/ExitBtn", "ArenaUI/BattleMatchUI");
        Close("ArenaUI/BackBtn", "ArenaUI");
        Close("BottomUI/Buttons/HomeButton", "ArenaSelectUI");
        Summary("arena: the defence deck kept, score " + std::to_string(before) +
                ", the match list: " + listed);
        return;
    }
    if (fight == nullptr)
        throw WrongStep{"the match list does not name the rival " + rival + " (it lists " + listed +
                        ")"};
    // Money, score and tickets are read before the fight because the battle's result changes them.
    // Once the stage scene is loaded, the widgets of the match list may no longer be used.
    const std::string money = MoneyLine();
    Tap(*fight, [] { return SceneName() == kStageScene; });
    PlayStageBattle("arena battle against " + rival, false);
    WaitFor("the arena's result",
            [] { return engine::Object::FindObjectOfType<ArenaResultPopup>() != nullptr; });
    WaitForQuiet("the arena result's requests");
    Screen("arena result");
    const ArenaResultPopup* popup = engine::Object::FindObjectOfType<ArenaResultPopup>();
    const engine::Button* ok = popup->OKBtn.Get();
    if (ok == nullptr || !ok->GetGameObject()->ActiveInHierarchy())
        throw WrongStep{"the arena result shows no OK button"};
    Tap(*ok->GetGameObject(), [] { return SceneName() == kLobbyScene; });
    WaitFor("the lobby scene", [] { return SceneName() == kLobbyScene; });
    WaitForQuiet("the lobby's requests");
    Frames(2);
    Screen("lobby after the arena");
    // The lobby comes back to the ladder; the player leaves it for the home tab.
    if (Shown("ArenaUI"))
        Close("ArenaUI/BackBtn", "ArenaUI");
    if (Shown("ArenaSelectUI"))
        Close("BottomUI/Buttons/HomeButton", "ArenaSelectUI");
    Summary("arena: the defence deck kept, the match list: " + listed + "; attacked " + rival +
            ", score " + std::to_string(before) + " -> " +
            std::to_string(GameData::GetInstance()->MyPvpScore()) + ", tickets " +
            std::to_string(tickets) + " -> " +
            std::to_string(GameData::GetInstance()->PvpTicket()) + ", " + money + " -> " +
            MoneyLine());
}

void RoadPlayer::Ranking() {
    Step("ranking");
    Open("MainLobby/TopLeftButtons/RankButton", "RankingUI", "ranking");
    // The window opens on the arena tab: its rows from the top, then the player's own row.
    std::string rows;
    // The scroll view builds its rows at a depth that the code does not rely on: the whole subtree
    // is collected, and what carries an ArenaRankItem is a row. Collect returns them in tree order
    // and includes hidden ones, so those are filtered out here.
    if (engine::GameObject* list = FindShown("RankingUI/PvpRankScroll/Viewport")) {
        std::vector<engine::GameObject*> under;
        Collect(*list, under);
        for (const engine::GameObject* o : under)
            if (o->ActiveInHierarchy() && o->GetComponent<ArenaRankItem>() != nullptr)
                rows += (rows.empty() ? "[" : "; [") + TextsUnder(*o) + "]";
    }
    const engine::GameObject* own = FindShown("RankingUI/PvpRankScroll/MyPvpRankItem");
    Close("RankingUI/ExitBtn", "RankingUI");
    const std::string ownRow = own ? TextsUnder(*own) : std::string();
    Summary("ranking: the arena tab's rows " + (rows.empty() ? std::string("(none)") : rows) +
            (ownRow.empty() ? std::string() : "; the own row [" + ownRow + "]"));
}

namespace {

/// A guild name and short name the server has not given out: made from the user number.
std::pair<std::string, std::string> GuildNamesOf(const std::string& userId) {
    const long long usn = std::stoll(userId);
    std::string name = "Road" + userId;
    if (name.size() > 8)
        name = "R" + userId.substr(userId.size() - 7);
    constexpr const char* kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string shortName;
    // Writes the number modulo 46656 in base 36, lowest digit first, each put in front of the
    // last. User 1234 gives 34 * 36 + 10, so "YA". The length stays between two and three
    // characters: user 5 gives "05", as the loop goes on with a zero until two are there.
    for (long long n = usn % (36 * 36 * 36); n > 0 || shortName.size() < 2; n /= 36)
        shortName.insert(shortName.begin(), kDigits[n % 36]);
    return {name, shortName};
}

}  // namespace

// Three roles in one step. The first player founds a guild, a second player with a rival guild
// asks to join it, and a second player without one reports that there is nothing to join. The
// outcome is told to the first player's client in each of the second player's cases, because
// SecondPlayer waits for exactly that message.
void RoadPlayer::Guild() {
    Step("guild");
    // The first player founds the guild; the second applies to it (or joins at once, by its
    // terms), on its own client and after the first player's guild step.
    const bool first = options_.peer == nullptr && options_.rivalGuild.empty();
    // The second player's client tells the first player's what came of the step.
    const auto tellFirst = [this](const std::string& word, const std::string& rest) {
        // The message reads, for example, "guild", tab, "applied", tab, "Road1234". Without a peer
        // nothing is sent, so the calls need no test of their own.
        if (options_.peer)
            Tell("guild\t" + word + "\t" + rest);
    };
    Open("BottomUI/Buttons/AdventureButton", "AdventureUI", "adventure hub");
    const std::string locked = Entry("AdventureUI/Buttons/Guild/GuildBtn", "GuildUI", "guild");
    if (!locked.empty()) {
        Close("BottomUI/Buttons/HomeButton", "AdventureUI");
        Summary("guild: " + locked);
        tellFirst("none", "the guild is " + locked);
        return;
    }
    const std::string before = MoneyLine();
    std::string line;
    if (first) {
        const auto [name, shortName] = GuildNamesOf(result_.userId);
        Open("GuildUI/GuildListUI/MakeBtn", "GuildUI/GuildMakePopup", "guild founding");
        Type("GuildUI/GuildMakePopup/GuildName/InputField", name);
        Type("GuildUI/GuildMakePopup/ShortName/InputField", shortName);
        Tap("GuildUI/GuildMakePopup/MakeBtn");
        // A question first (the price), then what the server answered.
        AcknowledgeAll("the founding");
        GuildPage("the founding", "the founded guild");
        result_.guildName = name;
        line = "guild: founded " + name + " [" + shortName + "] as its master";
        if (options_.startSecondPlayer) {
            // A new guild takes members at once; the second player is to apply and be granted.
            const auto terms = [] {
                const auto* info = engine::Object::FindObjectOfType<GuildInformationUI>();
                return info && info->_guildInfo ? info->_guildInfo->guild_join_terms : -1;
            };
            Tap("GuildUI/GuildMain/GuildMember/Auto");
            AcknowledgeAll("the join terms' change");
            // The server's answer is checked in the client's own guild record, not by the absence
            // of a notice, as AcknowledgeAll confirms a refusal like any other. A missing record
            // gives -1 and fails too. GuildApplication depends on these terms, since otherwise the
            // second player would join without asking.
            if (terms() != 1)
                throw WrongStep{"the guild's join terms did not change to by application"};
            Screen("the guild joined by application");
            line += ", joined by application";
        }
    } else if (options_.rivalGuild.empty()) {
        line = "guild: the first player founded none to apply to";
        tellFirst("none", "the first player founded no guild");
    } else {
        // The second player finds the first player's guild in the list and asks to join it.
        const std::string wanted = options_.rivalGuild;
        const engine::GameObject* join =
            FirstRow("GuildUI/GuildListUI/GuildListScroll/Content", "RankOn/JoinBtn",
                     [&wanted](const engine::GameObject& row) {
                         const engine::GameObject* name = row.FindChild("RankOn/NameText");
                         return name != nullptr && TextsUnder(*name) == wanted;
                     });
        if (join == nullptr)
            throw WrongStep{"the guild list does not show the guild " + wanted};
        Tap(*join);
        // The question whether to join, then what the server answered.
        AcknowledgeAll("the join");
        WaitForQuiet("the guild's requests");
        // Which way the join went is read from the screen: the guild's own page means member at
        // once, anything else means that an application was sent.
        if (Shown("GuildUI/GuildMain")) {
            // A guild that takes members at once.
            Screen("the joined guild");
            line = "guild: joined " + wanted;
            tellFirst("joined", result_.nickname);
        } else {
            Screen("the application sent");
            Close("GuildUI/BackBtn", "GuildUI");
            Close("BottomUI/Buttons/HomeButton", "AdventureUI");
            if (!options_.peer)
                throw WrongStep{"the guild " + wanted + " takes applications and nobody grants"};
            // The windows are closed before the message, and then this client waits while the
            // first player's GuildApplication grants the request and answers "accepted". Without a
            // peer nobody could answer, which is why that case has thrown already.
            tellFirst("applied", result_.nickname);
            AwaitPeer("accepted");
            // Back in the guild window: the server's word that the player is a member now lays
            // it out for the guild, after a notice.
            Open("BottomUI/Buttons/AdventureButton", "AdventureUI", "adventure hub");
            Tap("AdventureUI/Buttons/Guild/GuildBtn", [] { return Shown("GuildUI"); });
            AcknowledgeAll("the guild window");
            GuildPage("the grant", "the joined guild");
            line = "guild: applied to " + wanted + ", granted by its master";
        }
        result_.guildName = wanted;
    }
    if (Shown("GuildUI"))
        Close("GuildUI/BackBtn", "GuildUI");
    if (Shown("AdventureUI"))
        Close("BottomUI/Buttons/HomeButton", "AdventureUI");
    Summary(line + ", " + before + " -> " + MoneyLine());
}

// --- The two players together ------------------------------------------------------------------

namespace {

/// A message's first word(s) and the rest after the tab ("" when it has none).
std::pair<std::string, std::string> SplitMessage(const std::string& message) {
    // Cuts at the first tab only, so a message with several fields is taken apart by repeated
    // calls: "step", tab, "shop", tab, "1234" gives "step" and the rest, and the rest gives "shop"
    // and "1234". A first word may contain spaces, as in "chat ready".
    const auto tab = message.find('\t');
    if (tab == std::string::npos)
        return {message, ""};
    return {message.substr(0, tab), message.substr(tab + 1)};
}

/// The bubble of the chat window that shows `line`; nullptr when none does.
const engine::GameObject* ChatBubble(const std::string& line) {
    const engine::GameObject* content = FindShown("ChatUI/ChatScroll/Viewport/Content");
    if (content == nullptr)
        return nullptr;
    for (int i = 0; i < content->ChildCount(); ++i) {
        const engine::GameObject* bubble = content->GetChild(i);
        const GuildChatItem* item = bubble ? bubble->GetComponent<GuildChatItem>() : nullptr;
        // The whole text has to be equal. The chat lines carry the speaker's name, so the own line
        // and the other player's do not match each other's bubble.
        if (item && bubble->ActiveInHierarchy() && item->_mainText && item->_mainText->text == line)
            return bubble;
    }
    return nullptr;
}

}  // namespace

// A client has one partner at most: the second player's client has the channel it was given, the
// first player's has the process it started. The result is null until SecondPlayer ran, or for a
// road played alone.
RoadPeer* RoadPlayer::Peer() const {
    return options_.peer ? options_.peer : secondPlayer_.get();
}

// Sends one message and throws when the other client is gone. Both clients write to the same
// output, so this one's buffer is flushed before the other can react and print; otherwise the
// lines would appear out of order.
void RoadPlayer::Tell(const std::string& message) {
    RoadPeer* peer = Peer();
    // What this client printed comes before what the other prints after the message.
    std::fflush(options_.out);
    if (peer == nullptr || !peer->Send(message))
        throw WrongStep{"the other player's client is gone (telling it \"" + message + "\")"};
}

// Runs the caller's hook, and in the second player's client also asks for permission to go on. The
// message carries step name and user number, the latter empty before the sign-in. The client then
// stands still until "go", which the first player's client sends from within AwaitPeerAny, so it
// has to be waiting there for the second road to move.
void RoadPlayer::BeforeStep(const std::string& name) {
    if (options_.beforeStep)
        options_.beforeStep(name);
    if (options_.peer) {
        const auto& id = GameData::GetInstance()->userId;
        Tell("step\t" + name + "\t" + (id ? *id : std::string()));
        AwaitPeer("go");
    }
}

std::string RoadPlayer::AwaitPeer(const std::string& word) {
    return AwaitPeerAny({word}).second;
}

// Waits for a message whose first word is among `words` and returns it with its rest. In the first
// player's client it also serves the second one meanwhile: steps are answered with "go", result
// lines are stored, and an end is recorded. The second player's client serves nothing; a word it
// does not wait for is an error there.
std::pair<std::string, std::string> RoadPlayer::AwaitPeerAny(
    const std::vector<std::string>& words) {
    std::string word;
    for (const std::string& w : words)
        word += (word.empty() ? "" : "\" or \"") + w;
    RoadPeer* peer = Peer();
    if (peer == nullptr)
        throw WrongStep{"no other player's client to wait for (" + word + ")"};
    // The channel of the process that this client started marks the first player. The record for
    // the second player is made at the first wait and filled by later ones, so a caller may use
    // result_.secondPlayer.back() once a wait has returned.
    const bool first = peer == secondPlayer_.get();
    RoadResult* second =
        first && !result_.secondPlayer.empty() ? &result_.secondPlayer.back() : nullptr;
    if (first && second == nullptr) {
        result_.secondPlayer.emplace_back();
        second = &result_.secondPlayer.back();
    }
    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(options_.peerSeconds));
    for (;;) {
        // The client stays alive meanwhile, a frame at a time.
        const std::optional<std::string> message = peer->Receive(kFrameSeconds);
        if (!message) {
            // No message can mean that none came yet or that the channel ended. For a started
            // process its exit code is fetched and put into the failure, as it is the best hint at
            // why no word came.
            if (peer->Gone()) {
                const int code = first ? secondPlayer_->Wait() : -1;
                throw WrongStep{first ? "the second player's client ended without a word (exit "
                                        "code " +
                                            std::to_string(code) + ") where \"" + word +
                                            "\" was expected"
                                      : "the first player's client is gone"};
            }
            if (std::chrono::steady_clock::now() > deadline)
                throw WrongStep{"timed out waiting for the other player's \"" + word + "\""};
            StepFrame();
            continue;
        }
        auto [head, rest] = SplitMessage(*message);
        const bool wanted = std::find(words.begin(), words.end(), head) != words.end();
        // "end" is left out here even when it is waited for, because its outcome has to be written
        // into the record first. The branch for it below returns it afterwards.
        if (wanted && head != "end")
            return {head, rest};
        if (first && head == "step") {
            // The second player's step: the hook first (tests move the server's clock or give
            // the store a history here), then its word to go on.
            const auto [name, user] = SplitMessage(rest);
            if (!user.empty())
                second->userId = user;
            if (options_.beforeSecondPlayerStep)
                options_.beforeSecondPlayerStep(name, user);
            Tell("go");
            // The time limit starts anew after every "go", so peerSeconds bounds one step of the
            // second player and not its whole road up to the awaited word.
            deadline = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(options_.peerSeconds));
            continue;
        }
        if (first && head == "result") {
            const auto [key, value] = SplitMessage(rest);
            if (key == "user")
                second->userId = value;
            else if (key == "nickname")
                second->nickname = value;
            else if (key == "guild")
                second->guildName = value;
            else if (key == "step")
                second->steps.push_back(value);
            else if (key == "summary")
                second->summary.push_back(value);
            continue;
        }
        if (first && head == "end") {
            const auto [outcome, failure] = SplitMessage(rest);
            // A word that is neither "done" nor "quit" counts as a wrong step, which is what
            // ReportToPeer sends as "wrong". If the end was not waited for, the second road
            // stopped early, and this one stops the same way: a quit as a quit, the rest as a
            // wrong step.
            second->outcome = outcome == "done"   ? RoadResult::Outcome::Done
                              : outcome == "quit" ? RoadResult::Outcome::Quit
                                                  : RoadResult::Outcome::WrongStep;
            second->failure = failure;
            if (wanted)
                return {head, rest};
            if (second->outcome == RoadResult::Outcome::Quit)
                throw QuitRoad{};
            throw WrongStep{"the second player's road stopped at " + failure};
        }
        throw WrongStep{"the other player's client said \"" + *message + "\" where \"" + word +
                        "\" was expected"};
    }
}

// The second player's client hands its result over, one line per value: "result", tab, key, tab,
// value. The keys are the ones AwaitPeerAny stores; a new one has to be added on both sides.
void RoadPlayer::ReportToPeer() {
    RoadPeer* peer = options_.peer;
    std::fflush(options_.out);
    // A first player's client that is gone hears nothing; this client's own end says enough.
    const auto send = [peer](const std::string& key, const std::string& value) {
        peer->Send("result\t" + key + "\t" + value);
    };
    send("user", result_.userId);
    send("nickname", result_.nickname);
    send("guild", result_.guildName);
    for (const std::string& step : result_.steps)
        send("step", step);
    for (const std::string& line : result_.summary)
        send("summary", line);
    const char* outcome = result_.outcome == RoadResult::Outcome::Done   ? "done"
                          : result_.outcome == RoadResult::Outcome::Quit ? "quit"
                                                                         : "wrong";
    // The end comes last, because the other side stops reading at it. Result lines sent after it
    // would not reach the record.
    peer->Send(std::string("end\t") + outcome + "\t" + result_.failure);
}

// Starts the second client and then stands by while it plays its own road as far as its guild
// step. The wait for "guild" answers its steps on the way. It needs the user number and the guild
// of this player, so it comes after Guild in the table.
void RoadPlayer::SecondPlayer() {
    Step("second player");
    try {
        secondPlayer_ = options_.startSecondPlayer(result_.userId, result_.guildName);
    } catch (const std::exception& e) {
        throw WrongStep{e.what()};
    }
    if (!secondPlayer_)
        throw WrongStep{"the second player's client did not start"};
    std::fprintf(options_.out, "the second player's client plays its road\n");
    // The second player's road up to its guild step, whose outcome it tells.
    const std::string said = AwaitPeer("guild");
    // Kept for GuildApplication, the next step. The text still holds two fields, such as "applied"
    // and the nickname, and is split again there.
    secondPlayerGuild_ = said;
    const auto [word, rest] = SplitMessage(said);
    const std::string& user = result_.secondPlayer.back().userId;
    std::fprintf(options_.out, "\n== the first player again\n");
    Summary("second player: server user " + (user.empty() ? std::string("-") : user) +
            ", at its guild step: " + (word == "none" ? rest : word + " as " + rest));
}

// Grants the application that the second player's client told of. With "joined" or "none" there is
// nothing to grant and no message is sent, since the other client waits for "accepted" only after
// it said "applied".
void RoadPlayer::GuildApplication() {
    Step("guild application");
    // Not a structured binding: the row test below captures the nickname.
    const std::pair<std::string, std::string> said = SplitMessage(secondPlayerGuild_);
    const std::string& word = said.first;
    const std::string& nickname = said.second;
    if (word != "applied") {
        Summary("guild application: none to grant (the second player " +
                std::string(word == "joined" ? "joined at once" : "did not apply") + ")");
        return;
    }
    Open("BottomUI/Buttons/AdventureButton", "AdventureUI", "adventure hub");
    Open("AdventureUI/Buttons/Guild/GuildBtn", "GuildUI", "guild");
    WaitFor("the guild's own page", [] { return Shown("GuildUI/GuildMain"); });
    Open("GuildUI/GuildMemberTab", "GuildUI/GuildMemberUI", "guild members and applications");
    constexpr const char* kRows = "GuildUI/GuildMemberUI/MemberScroll/Content";
    const auto named = [&nickname](const engine::GameObject& row) {
        const engine::GameObject* name = row.FindChild("NameText");
        return name != nullptr && TextsUnder(*name) == nickname;
    };
    const engine::GameObject* grant = FirstRow(kRows, "ApplyBtn", named);
    if (grant == nullptr)
        throw WrongStep{"the member tab shows no application of " + nickname};
    Tap(*grant);
    AcknowledgeAll("the grant");
    WaitForQuiet("the member tab's requests");
    Screen("members after the grant");
    // The proof of the grant is the member list itself: the row with the nickname must be there
    // with its "Bg" shown. AcknowledgeAll would have confirmed a refusal just as well.
    if (FirstRow(kRows, "Bg", named) == nullptr)
        throw WrongStep{"the member tab does not list " + nickname + " after the grant"};
    Close("GuildUI/BackBtn", "GuildUI");
    Close("BottomUI/Buttons/HomeButton", "AdventureUI");
    // Sent after the check, so the second player's client goes back to the guild window when the
    // membership is a fact on the server. It is waiting for this word in its own guild step.
    Tell("accepted");
    Summary("guild application: " + nickname + "'s application granted");
}

// Returns when the line has come back into the own chat window, so it has been through the relay.
// The partner is told of a line only after that, which keeps its wait for the bubble short.
void RoadPlayer::SayInChat(const std::string& line) {
    Type("ChatUI/Input", line);
    Tap("ChatUI/SendBtn");
    WaitFor("the own line \"" + line + "\" back from the chat relay",
            [&line] { return ChatBubble(line) != nullptr; });
}

void RoadPlayer::AwaitChatLine(const std::string& line, const std::string& from) {
    WaitFor("the line \"" + line + "\" of " + from + " in the chat window",
            [&line] { return ChatBubble(line) != nullptr; });
}

// Both clients run this method with opposite parts. The second says "chat ready" with its name and
// guild; the first speaks and tells the line; the second waits for its bubble, answers and tells
// its own. The guild chat repeats this, and "chat done" ends it. A change to the order on one side
// needs the matching change on the other.
void RoadPlayer::Chat() {
    Step("chat");
    const bool first = options_.peer == nullptr;
    const std::string self = result_.nickname.empty() ? "user " + result_.userId : result_.nickname;
    const std::string world = "Hello world from " + self;
    const std::string guild = "Hello guild from " + self;
    Open("MainLobby/TopLeftButtons/ChatButton", "ChatUI", "chat");
    std::string line = "chat: ";
    if (first) {
        // The second player's client says who it is and its guild once its window is open.
        const auto [other, theirGuild] = SplitMessage(AwaitPeer("chat ready"));
        SayInChat(world);
        Tell("said world\t" + world);
        const std::string theirs = AwaitPeer("said world");
        AwaitChatLine(theirs, other);
        Screen("world chat");
        line += "the world line \"" + world + "\" seen by " + other + ", theirs \"" + theirs +
                "\" seen here";
        // An empty guild name is tested first, since two players without a guild would otherwise
        // count as being in the same one. When the guilds differ, the first player goes straight
        // to "chat done", which the second waits for as the alternative to "said guild".
        if (!result_.guildName.empty() && theirGuild == result_.guildName) {
            Tap("ChatUI/GuildChatTab");
            WaitForQuiet("the guild chat's history");
            SayInChat(guild);
            Tell("said guild\t" + guild);
            const std::string guildTheirs = AwaitPeer("said guild");
            AwaitChatLine(guildTheirs, other);
            Screen("guild chat");
            line += "; the guild line \"" + guild + "\" seen by " + other + ", theirs \"" +
                    guildTheirs + "\" seen here";
        } else {
            line += "; no guild line (not one guild)";
        }
        Tell("chat done");
    } else {
        Tell("chat ready\t" + self + "\t" + result_.guildName);
        const std::string theirs = AwaitPeer("said world");
        AwaitChatLine(theirs, "the first player");
        SayInChat(world);
        Tell("said world\t" + world);
        line +=
            "the first player's world line \"" + theirs + "\" seen here, \"" + world + "\" said";
        // The first player's guild line when both are in one guild, else the end of the chat.
        const auto [word, guildTheirs] = AwaitPeerAny({"said guild", "chat done"});
        // The guild lines repeat the exchange of the world lines on the other tab. The history is
        // awaited before looking for the bubble, as the first player's line was said before this
        // tab was opened and may come with it.
        if (word == "said guild") {
            Tap("ChatUI/GuildChatTab");
            WaitForQuiet("the guild chat's history");
            AwaitChatLine(guildTheirs, "the first player");
            SayInChat(guild);
            Tell("said guild\t" + guild);
            Screen("guild chat");
            line += "; the first player's guild line \"" + guildTheirs + "\" seen here, \"" +
                    guild + "\" said";
            // The first player still looks for the guild line after it was told of it. Waiting for
            // this word keeps the second client in the chat until that is done.
            AwaitPeer("chat done");
        } else {
            line += "; no guild line (not one guild)";
        }
    }
    Close("ChatUI/ExitBtn", "ChatUI");
    Summary(line);
}

// Reads the remaining messages up to the end, which brings the second player's summary and steps
// into the result. The process is waited for before the outcome is judged, so it has ended in the
// failing cases too.
void RoadPlayer::SecondPlayerEnd() {
    Step("second player's end");
    AwaitPeer("end");
    const int code = secondPlayer_->Wait();
    const RoadResult& second = result_.secondPlayer.back();
    if (second.outcome == RoadResult::Outcome::Quit)
        throw QuitRoad{};
    if (second.outcome != RoadResult::Outcome::Done)
        throw WrongStep{"the second player's road stopped at " + second.failure};
    if (code != 0)
        throw WrongStep{"the second player's client ended with exit code " + std::to_string(code) +
                        " after its road was done"};
    Summary("second player's end: its road is done");
}

// Runs the road and turns its end into a RoadResult. It begins with a fresh result, installs the
// transport and the websocket factory before the first scene loads, builds the table of steps and
// runs them in order. result_.steps lists the finished ones, so a step that failed is named in
// failure and missing there.
RoadResult RoadPlayer::Play() {
    result_ = {};
    engine::Time::SetFixedDeltaTime(static_cast<float>(kFrameSeconds));
    // WaitForQuiet and Settle ask this transport for its running transfers, so it must be in place
    // before the first step. Its limits come from the settings current at this moment.
    transport_ = &platform::InstallWebTransport<platform::CurlTransport>(
        engine_, platform::WebTransportLimits::FromSettings(platform::BuildSettings::Current()));
    // The chat's websocket, which the game makes when the lobby first starts.
    platform::InstallWebSocketFactory(platform::TlsWebSocket::Factory());
    using StepFunction = void (RoadPlayer::*)();
    std::vector<std::pair<const char*, StepFunction>> steps = {
        {"first start", &RoadPlayer::FirstStart}, {"consent", &RoadPlayer::Consent},
        {"sign-in", &RoadPlayer::SignIn},         {"lobby", &RoadPlayer::LobbyEntry},
        {"idle chest", &RoadPlayer::IdleChest},   {"battle", &RoadPlayer::Battle},
        {"result", &RoadPlayer::Result},          {"back in lobby", &RoadPlayer::BackInLobby},
    };
    // The short road ends back in the lobby after one battle; the whole road adds the steps below.
    // They start and end on the home tab, except that the profile step leaves its window open for
    // the level pass directly after it. The guild step must come before the second player's, which
    // passes the guild's name on.
    if (options_.road == RoadKind::Whole) {
        // The mail first: what it brings (tickets, a hero and its pieces) pays the later steps.
        steps.insert(steps.end(), {
                                      {"campaign", &RoadPlayer::Campaign},
                                      {"mailbox", &RoadPlayer::Mailbox},
                                      {"characters", &RoadPlayer::Characters},
                                      {"profile", &RoadPlayer::Profile},
                                      {"level pass", &RoadPlayer::LevelPass},
                                      {"missions", &RoadPlayer::Missions},
                                      {"events", &RoadPlayer::Attendance},
                                      {"shop", &RoadPlayer::Shop},
                                      {"adventure", &RoadPlayer::Adventure},
                                      {"arena", &RoadPlayer::Arena},
                                      {"ranking", &RoadPlayer::Ranking},
                                      {"guild", &RoadPlayer::Guild},
                                  });
        // The steps the two players' clients play together.
        if (options_.startSecondPlayer)
            steps.insert(steps.end(), {{"second player", &RoadPlayer::SecondPlayer},
                                       {"guild application", &RoadPlayer::GuildApplication},
                                       {"chat", &RoadPlayer::Chat},
                                       {"second player's end", &RoadPlayer::SecondPlayerEnd}});
        else if (options_.peer)
            steps.push_back({"chat", &RoadPlayer::Chat});
    }
    std::string current;
    try {
        for (const auto& [name, step] : steps) {
            // Set before the step runs, so both handlers can name the step that was interrupted.
            // Steps nested inside the campaign do not change it: a lost battle scene there is
            // reported as "campaign: ...".
            current = name;
            (this->*step)();
            result_.steps.push_back(name);
        }
        result_.outcome = RoadResult::Outcome::Done;
    } catch (const WrongStep& wrong) {
        // The failure joins step and reason, for example "arena: timed out waiting for the lobby
        // scene". The widget tree is printed at this moment, while the client still shows the
        // screen at which it stopped.
        result_.outcome = RoadResult::Outcome::WrongStep;
        result_.failure = current + ": " + wrong.what;
        Screen("at the wrong step");
        Summary("stopped at " + result_.failure);
        // A second player's road still under way ends with this one, untold.
        if (!result_.secondPlayer.empty() && result_.secondPlayer.back().failure.empty() &&
            result_.secondPlayer.back().outcome != RoadResult::Outcome::Done)
            result_.secondPlayer.back().failure = "the first player's road stopped first";
    } catch (const QuitRoad&) {
        result_.outcome = RoadResult::Outcome::Quit;
        Summary("stopped by the person at " + current);
    }
    std::fprintf(options_.out, "\n== summary\n");
    for (const std::string& line : result_.summary)
        std::fprintf(options_.out, "%s\n", line.c_str());
    std::fflush(options_.out);
    // Reported after both handlers, so a second player's road that failed or was quit tells its
    // outcome as well. The first player's client can then give the reason instead of a bare exit
    // code.
    if (options_.peer)
        ReportToPeer();
    return result_;
}
