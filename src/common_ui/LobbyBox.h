#pragma once

#include <cstdint>
#include <functional>

namespace engine {
class Component;
}

/// What every message box of the lobby does the same way, for the box component that holds one:
/// while shown it has its place in its PopupControlUI's order of shown boxes (the last shown is
/// topmost); it takes a back-key press only while topmost, once per press; and after its action
/// it closes unless the action showed it again (the next of a chain of notices stays open).
///
///     void Notice::OnEnable() {
///         BindWhileEnabled(_checkBtn->onClick, [this] { ClickCheckBtn(); });
///         box_.Shown();
///     }
///     void Notice::OnDisable() { box_.Hidden(); }
///     void Notice::Update() { if (box_.TakeBackKey()) ClickCheckBtn(); }
///     void Notice::Fill(...) { box_.Filled(); ... }
///     void Notice::ClickCheckBtn() { if (box_.RunAction(_act)) Close(); }
class LobbyBox {
public:
    explicit LobbyBox(engine::Component& box) : box_(box) {}
    LobbyBox(const LobbyBox&) = delete;
    LobbyBox& operator=(const LobbyBox&) = delete;

    /// From the box's OnEnable: the box goes on top of the shown ones (and is drawn above them).
    void Shown();
    /// From the box's OnDisable: it leaves the order of the shown ones.
    void Hidden();
    /// True when the back key went down in this frame and the box is the topmost shown one, once
    /// per frame for all the boxes; a box outside any PopupControlUI takes every press.
    bool TakeBackKey();
    /// Marks a new filling of the box (its texts and action were set again).
    void Filled() { ++fillCount_; }
    /// Runs `act` (nothing when empty). True when the box is to close; false when the action
    /// filled it again, which keeps it open with the new contents.
    [[nodiscard]] bool RunAction(std::function<void()> act);

private:
    engine::Component& box_;
    std::uint64_t fillCount_ = 0;
};
