#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "state/Chat.h"

/// One speech bubble of the chat screens, filled from one packet. What other players wrote
/// (their lines and names) is shown with markup off; only the game's own colour tags of the
/// announcements render, around texts of the game's own tables.
class GuildChatItem : public engine::Component {
    ENGINE_COMPONENT(GuildChatItem)
public:
    static void Reflect(engine::TypeBuilder<GuildChatItem>& builder);

    engine::Ref<engine::Text> _mainText;     ///< "MainText": the line
    engine::Ref<engine::Text> _nameText;     ///< "NameText": the sender's name
    engine::Ref<engine::Image> _textBubble;  ///< "TextBubble": sized by the line's text
    engine::Ref<engine::Image> _frameImage;  ///< "Frame"
    engine::Ref<engine::Image> _iconImage;   ///< "Icon"
    engine::Ref<engine::Image> _markImage;   ///< "Mark"
    /// The packet shown.
    Chat _chatData;
    /// The bubble's own rectangle.
    engine::Ref<engine::RectTransform> _sizeTrans;

    /// Fills the bubble by the packet's kind: a user line (another player's with name, portrait,
    /// frame and mark), a system line, a coloured or plain announcement, a guild event.
    void SetItem(const Chat& chat);

protected:
    void Awake() override;
    /// Another player's line: the bubble follows its text's height (+ 50) once laid out.
    void LateUpdate() override;

private:
    void SetPortraits(const Chat& chat, bool withMark);
    bool othersLine_ = false;
};
