/*
 * Turns raw device snapshots into per-frame input that game code can query. A scripted source
 * builds a queue of complete snapshots and hands out one per sample. InputState::Advance compares
 * the incoming snapshot with the one it kept from the call before, deriving presses, releases,
 * touch phases and a single pointer from the difference. The static Input queries hold no state of
 * their own and read the current engine's InputState, so their answers change only when that state
 * does.
 */
#include "engine/core/Input.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

// ---- ScriptedInput ---------------------------------------------------------------------------

InputSnapshot ScriptedInput::Sample() {
    if (!queue_.empty()) {
        current_ = std::move(queue_.front());
        queue_.pop_front();
    }
    return current_;
}

// Each new entry starts as a full copy of the newest state, so a caller edits only what changes
// and held keys or fingers carry over. With an empty queue, TapKey queues one snapshot with the
// key and a second without it.
InputSnapshot& ScriptedInput::Next() {
    queue_.push_back(queue_.empty() ? current_ : queue_.back());
    return queue_.back();
}

ScriptedInput& ScriptedInput::Press(glm::vec2 position) {
    auto& s = Next();
    s.mouseButton = true;
    s.mousePosition = position;
    return *this;
}

ScriptedInput& ScriptedInput::MoveTo(glm::vec2 position) {
    Next().mousePosition = position;
    return *this;
}

ScriptedInput& ScriptedInput::Release() {
    Next().mouseButton = false;
    return *this;
}

ScriptedInput& ScriptedInput::TouchDown(int fingerId, glm::vec2 position) {
    auto& s = Next();
    // Dropping an entry with the same id first keeps ids unique, which the matching by id in
    // Advance relies on.
    std::erase_if(s.fingers, [&](const auto& f) { return f.fingerId == fingerId; });
    s.fingers.push_back({fingerId, position});
    return *this;
}

ScriptedInput& ScriptedInput::TouchMove(int fingerId, glm::vec2 position) {
    auto& s = Next();
    // An id that is not down matches nothing, yet the frame is still queued.
    for (auto& f : s.fingers)
        if (f.fingerId == fingerId)
            f.position = position;
    return *this;
}

ScriptedInput& ScriptedInput::TouchUp(int fingerId) {
    auto& s = Next();
    std::erase_if(s.fingers, [&](const auto& f) { return f.fingerId == fingerId; });
    return *this;
}

ScriptedInput& ScriptedInput::KeyDown(KeyCode key) {
    Next().keys.insert(key);
    return *this;
}

ScriptedInput& ScriptedInput::KeyUp(KeyCode key) {
    Next().keys.erase(key);
    return *this;
}

ScriptedInput& ScriptedInput::TapKey(KeyCode key) {
    return KeyDown(key).KeyUp(key);
}

ScriptedInput& ScriptedInput::Hold() {
    Next();
    return *this;
}

// ---- InputState ------------------------------------------------------------------------------

void InputState::Advance(InputSnapshot next) {
    // Edges exist only between two snapshots: a button held over three frames gives mouseDown in
    // the first alone.
    mouseDown = next.mouseButton && !previous_.mouseButton;
    mouseUp = !next.mouseButton && previous_.mouseButton;
    mouseHeld = next.mouseButton;
    mousePosition = next.mousePosition;

    // Touches keep the order in which their fingers went down; a touch that ended stays at
    // its place for the frame in which it ends, so touch 0 (and with it the primary pointer)
    // reports its release even while other fingers stay down.
    touches.clear();
    for (const auto& p : previous_.fingers) {
        auto now = std::find_if(next.fingers.begin(), next.fingers.end(),
                                [&](const auto& f) { return f.fingerId == p.fingerId; });
        Touch t;
        t.fingerId = p.fingerId;
        if (now == next.fingers.end()) {
            // The finger is gone from the new snapshot, so its last known position is reported,
            // with a zero delta.
            t.position = p.position;
            t.phase = TouchPhase::Ended;
        } else {
            t.position = now->position;
            t.deltaPosition = now->position - p.position;
            t.phase =
                t.deltaPosition == glm::vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        touches.push_back(t);
    }
    // New fingers go after the known ones, so a second finger landing never takes index 0 from one
    // already tracked.
    for (const auto& f : next.fingers) {
        bool known = std::any_of(previous_.fingers.begin(), previous_.fingers.end(),
                                 [&](const auto& p) { return p.fingerId == f.fingerId; });
        if (!known)
            touches.push_back(Touch{f.fingerId, f.position, {0, 0}, TouchPhase::Began});
    }

    keysDown.clear();
    keysUp.clear();
    for (KeyCode k : next.keys)
        if (!previous_.keys.count(k))
            keysDown.insert(k);
    for (KeyCode k : previous_.keys)
        if (!next.keys.count(k))
            keysUp.insert(k);
    keysHeld = next.keys;

    if (!touches.empty()) {
        const Touch& t0 = touches.front();
        pointerDown = t0.phase == TouchPhase::Began;
        pointerUp = t0.phase == TouchPhase::Ended;
        // Held is true in the Began frame and false in the Ended frame, matching how mouseHeld
        // behaves.
        pointerHeld = !pointerUp;
        pointerPosition = t0.position;
    } else {
        pointerDown = mouseDown;
        pointerUp = mouseUp;
        pointerHeld = mouseHeld;
        pointerPosition = mousePosition;
    }
    // Must stay last: everything above compares against the old previous_, and next is emptied by
    // the move.
    previous_ = std::move(next);
}

// ---- Input -----------------------------------------------------------------------------------

namespace {
InputState& S() {
    return Engine::Current().InputNow();
}
}  // namespace

bool Input::GetMouseButtonDown(int button) {
    // Snapshots carry one mouse button, so any other index answers false without asking the
    // engine.
    return button == 0 && S().mouseDown;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && S().mouseHeld;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && S().mouseUp;
}
glm::vec2 Input::MousePosition() {
    return S().mousePosition;
}
int Input::TouchCount() {
    return static_cast<int>(S().touches.size());
}
Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    // A bad index yields a default Touch, whose finger id 0 and phase Began look like a real
    // touch; check TouchCount first.
    if (index < 0 || index >= static_cast<int>(t.size()))
        return Touch{};
    return t[static_cast<std::size_t>(index)];
}
bool Input::GetKeyDown(KeyCode key) {
    return S().keysDown.count(key) != 0;
}
bool Input::GetKey(KeyCode key) {
    return S().keysHeld.count(key) != 0;
}
bool Input::GetKeyUp(KeyCode key) {
    return S().keysUp.count(key) != 0;
}
bool Input::PointerDown() {
    return S().pointerDown;
}
bool Input::PointerHeld() {
    return S().pointerHeld;
}
bool Input::PointerUp() {
    return S().pointerUp;
}
glm::vec2 Input::PointerPosition() {
    return S().pointerPosition;
}

}  // namespace engine
