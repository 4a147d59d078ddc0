#pragma once

#include <deque>
#include <memory>
#include <set>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class KeyCode {
    None,
    Escape,  // the device back key
    Return,
    Space,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

// What the input devices report at one frame: mouse button 0, the touches held, the keys held.
// Screen coordinates are pixels, origin bottom left, y up.
struct InputSnapshot {
    bool mouseButton = false;
    glm::vec2 mousePosition{0.0f};
    struct Finger {
        int fingerId;
        glm::vec2 position;
    };
    std::vector<Finger> fingers;
    std::set<KeyCode> keys;
};

// A source of input, sampled once at the start of every frame.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual InputSnapshot Sample() = 0;
};

// No input at all: the headless client.
class NoInput final : public InputSource {
public:
    InputSnapshot Sample() override { return {}; }
};

// Scripted input for tests. Every call queues the device state for one more frame, derived from
// the previous queued state; a frame with nothing queued repeats the last state. So
// Press(p); Release(); gives a press in the next frame and the release in the frame after.
class ScriptedInput final : public InputSource {
public:
    InputSnapshot Sample() override;

    // Primary pointer as mouse button 0.
    ScriptedInput& Press(glm::vec2 position);
    ScriptedInput& MoveTo(glm::vec2 position);
    ScriptedInput& Release();
    // Touches by finger id.
    ScriptedInput& TouchDown(int fingerId, glm::vec2 position);
    ScriptedInput& TouchMove(int fingerId, glm::vec2 position);
    ScriptedInput& TouchUp(int fingerId);
    ScriptedInput& KeyDown(KeyCode key);
    ScriptedInput& KeyUp(KeyCode key);
    // One key press and release: down in one frame, up in the next.
    ScriptedInput& TapKey(KeyCode key);
    // Queues the current state once more (a frame without change).
    ScriptedInput& Hold();
    std::size_t QueuedFrames() const { return queue_.size(); }

private:
    InputSnapshot& Next();
    InputSnapshot current_;
    std::deque<InputSnapshot> queue_;
};

// The input of the running engine for this frame. The primary pointer mirrors touch 0 while
// there are touches, and mouse button 0 otherwise.
class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 MousePosition();
    static int TouchCount();
    static Touch GetTouch(int index);
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Primary pointer (touch 0 or mouse button 0).
    static bool PointerDown();
    static bool PointerHeld();
    static bool PointerUp();
    static glm::vec2 PointerPosition();
};

// The per-frame input state computed from two consecutive snapshots.
class InputState {
public:
    void Advance(InputSnapshot next);

    bool mouseDown = false, mouseHeld = false, mouseUp = false;
    glm::vec2 mousePosition{0.0f};
    std::vector<Touch> touches;  // includes touches that ended this frame (phase Ended)
    std::set<KeyCode> keysHeld, keysDown, keysUp;
    bool pointerDown = false, pointerHeld = false, pointerUp = false;
    glm::vec2 pointerPosition{0.0f};

private:
    InputSnapshot previous_;
};

}  // namespace engine
