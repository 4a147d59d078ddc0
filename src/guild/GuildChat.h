#pragma once

#include <vector>

#include "common_ui/PressLock.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "state/GuildChatArray.h"
#include "state/RequestCallback.h"

class GuildChatItem;
class Chat;

/// The guild window's chat tab: the chat of the player's own guild, opened on the server's
/// history, then one pending packet a frame. A send first asks the server whether the player is
/// still a member; the send button is locked from the tap until that answer, and an empty line
/// is never sent. While shown it holds the lobby's GuildChatOn flag, which the ticker reads.
class GuildChat : public engine::Component {
    ENGINE_COMPONENT(GuildChat)
public:
    static void Reflect(engine::TypeBuilder<GuildChat>& builder);

    engine::Ref<engine::GameObject> _chatTrans;
    engine::Ref<GuildChatItem> _chatItem_MyChat, _chatItem_OtherChat, _chatItem_GuildEvent,
        _chatItem_System;
    std::vector<engine::Ref<GuildChatItem>> _guildChatItemList;
    /// The input and the send button; a layout may leave either out.
    engine::Ref<engine::InputField> _input;
    engine::Ref<engine::Button> _sendButton;
    GuildChatArray _chatArray;

    /// Checks membership, then sends the input's line.
    void ClickSend();
    /// Sends the input (as it is when the check answers) as a guild line.
    void SendMessageToServer();
    void ChatLoadCallback(const WebRequestPtr& request);
    void MakeChatItem(const Chat& chat);
    void ResetItemList();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    PressLock sendLock_;
};
