#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class ChatUI;
class Chat;

/// The one-line ticker over the lobby or the battle screen (`_isIngame`): while the one-line
/// chat setting is on it looks at the head of the chat client's pending list each frame, shows
/// announcements (and other players' lines when the user-chat setting allows) for 10 seconds of
/// game time, and takes the packet off the list unless a chat screen that takes packets itself
/// is open. Its button opens the chat window of its scene.
class OneLineChat : public engine::Component {
    ENGINE_COMPONENT(OneLineChat)
public:
    static void Reflect(engine::TypeBuilder<OneLineChat>& builder);

    /// The ticker line, visible while a line is on display.
    engine::Ref<engine::GameObject> _lineObj;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::Button> _chatOnBtn;
    /// The chat window of the same scene.
    engine::Ref<ChatUI> _chatUI;
    bool _isIngame = false;

    /// Shows the chat window (no sound, no click-off flag).
    void ClickChatOnBtn();
    /// Puts a packet on display when its kind is shown.
    void MakeChatItem(const Chat& chat);
    /// Shows the line, waits 10 seconds of game time, hides it.
    engine::Routine EndTimer();

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Display(const std::string& line, bool markup);
};
