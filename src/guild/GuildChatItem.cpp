/*
 * Fills one chat bubble from a packet. SetItem keeps the packet and chooses by chatFlag how the
 * text is built: text written by players goes through OtherPlayerText, the game's own through
 * ShowOwnText with markup on. Awake has to link the children first, since SetItem writes to them.
 * For another player's line SetItem also sets the portraits and othersLine_, which makes
 * LateUpdate keep the item's height in step with its text bubble.
 */
#include "guild/GuildChatItem.h"

#include "common_ui/OtherPlayerText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "platform/Format.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "tables/GameBalance.h"
#include "tables/ProfileItemData.h"

ENGINE_REGISTER_COMPONENT(GuildChatItem);

namespace {

// A profile item by its id written as text; none for an empty text, a text that is not a
// number or an id the table does not hold.
const ProfileItem* ChatProfileItem(const std::string& id) {
    const auto number = platform::ParseInt(id);
    if (!number || !GameBalance::profileItemData)
        return nullptr;
    return GameBalance::profileItemData->GetProfile(*number);
}

// Markup is switched on at each call, whatever the template had, because the announcement of kind
// 4 carries a colour tag.
void ShowOwnText(engine::Text* text, const std::string& value) {
    if (!text)
        return;
    text->supportRichText = true;
    text->text = value;
}

}  // namespace

void GuildChatItem::Reflect(engine::TypeBuilder<GuildChatItem>& builder) {
    builder.Child("_mainText", &GuildChatItem::_mainText, "MainText", {.optional = true})
        .Child("_nameText", &GuildChatItem::_nameText, "NameText", {.optional = true})
        .Child("_textBubble", &GuildChatItem::_textBubble, "TextBubble", {.optional = true})
        .Child("_frameImage", &GuildChatItem::_frameImage, "Frame", {.optional = true})
        .Child("_iconImage", &GuildChatItem::_iconImage, "Icon", {.optional = true})
        .Child("_markImage", &GuildChatItem::_markImage, "Mark", {.optional = true});
}

void GuildChatItem::Awake() {
    engine::LinkChildren(*this);
    // LateUpdate resizes this rectangle; without one it returns early and the item keeps its
    // height.
    _sizeTrans = GetGameObject()->GetComponent<engine::RectTransform>();
}

// Each picture is replaced only when its id leads to a profile item and the sprite loads. With
// withMark false the mark is left just as the template has it.
void GuildChatItem::SetPortraits(const Chat& chat, bool withMark) {
    const auto show = [](engine::Image* image, const ProfileItem* item) {
        if (!image || !item)
            return;  // the template's picture stays
        if (auto sprite = engine::Resources::Load<engine::Sprite>(item->itemImage))
            image->sprite = sprite;
    };
    show(_frameImage.Get(), ChatProfileItem(chat.frame));
    show(_iconImage.Get(), ChatProfileItem(chat.icon));
    if (!withMark || !_markImage)
        return;
    if (const ProfileItem* mark = ChatProfileItem(chat.mark)) {
        // A mark whose acquireType is 0 hides the mark object instead of changing its sprite. An
        // id that leads to no item leaves the object's state alone.
        _markImage->GetGameObject()->SetActive(mark->acquireType != 0);
        if (mark->acquireType != 0)
            show(_markImage.Get(), mark);
    }
}

void GuildChatItem::SetItem(const Chat& chat) {
    _chatData = chat;
    // Cleared on each fill, so a bubble filled again with another kind of packet stops following
    // the text bubble's height.
    othersLine_ = false;
    const auto key = [](const std::string& k) { return LocalManager::GetStr(k); };
    switch (chat.chatFlag) {
        case 0:
            OtherPlayerText::Show(_mainText.Get(), chat.text);
            // The player's own line needs only its text; name, portraits and height following are
            // for other senders. A missing user id compares as an empty text.
            if (chat.usn != GameData::GetInstance()->userId.value_or("")) {
                othersLine_ = true;
                SetPortraits(chat, true);
                OtherPlayerText::Show(_nameText.Get(), chat.nickname);
                // Sizes the item at once from the current layout; the later frames correct it when
                // the text bubble's height changes.
                LateUpdate();
            }
            break;
        // An empty text2 means text is already the finished line. Otherwise both are keys: the
        // string for text is the format, and the string for text2 goes into it in brackets, as
        // "[name] ".
        case 2:
            // The game's own texts: the line's format and the character's name.
            ShowOwnText(_mainText.Get(),
                        chat.text2.empty()
                            ? chat.text
                            : platform::Format(key(chat.text), "[" + key(chat.text2) + "] "));
            SetPortraits(chat, false);
            OtherPlayerText::Show(_nameText.Get(), chat.nickname);
            break;
        // The format takes the nickname first and the coloured text2 string second. The nickname
        // passes through Quoted because it was chosen by a player and this text renders markup.
        case 4:
            ShowOwnText(
                _mainText.Get(),
                chat.text2.empty()
                    ? chat.text
                    : platform::Format(key(chat.text), OtherPlayerText::Quoted(chat.nickname),
                                       "<color=#51FAF9>" + key(chat.text2) + "</color>"));
            break;
        // Built like kind 4, but text2's string goes in without the colour tag.
        case 5:
            ShowOwnText(
                _mainText.Get(),
                chat.text2.empty()
                    ? chat.text
                    : platform::Format(key(chat.text), OtherPlayerText::Quoted(chat.nickname),
                                       key(chat.text2)));
            break;
        // text2 is put in front as it stands and only text is looked up as a key. MakeBubble makes
        // no bubble for kind 3, so through it only kind 1 gets here.
        case 1:
        case 3:
            // text2 is a player's name, shown as typed.
            OtherPlayerText::Show(_mainText.Get(), chat.text2.empty()
                                                       ? chat.text
                                                       : "[" + chat.text2 + "] " + key(chat.text));
            break;
        default:
            break;
    }
}

void GuildChatItem::LateUpdate() {
    if (!othersLine_ || !_sizeTrans || !_textBubble)
        return;
    auto* bubble = _textBubble->GetGameObject()->GetComponent<engine::RectTransform>();
    if (!bubble)
        return;
    // A text bubble 80 high gives an item 130 high.
    const float height = bubble->GetRect().height + 50.0f;
    // Written only when the height differs, so a settled bubble is not resized again on every
    // frame.
    if (_sizeTrans->GetRect().height != height)
        _sizeTrans->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}
