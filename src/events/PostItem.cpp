/*
 * Shows one mail as a row and runs the receipt of that mail. SetUI stores the mail and the panel's
 * action and fills the texts and the picture; it can be called repeatedly on the same row. A press
 * sets _clickedBtn and starts ReceiveMail, whose two callbacks report a registered character and
 * the end of the receipt. The lock then holds until the receipt fails, a kind 7 receipt ends, or
 * the row is bound again or released by the panel.
 */
#include "events/PostItem.h"

#include <string>
#include <utility>

#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "events/RewardIcon.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "tables/GameBalance.h"
#include "tables/GameFunction.h"
#include "tables/ItemDatas.h"

ENGINE_REGISTER_COMPONENT(PostItem);

void PostItem::Reflect(engine::TypeBuilder<PostItem>& builder) {
    builder.Field("_titleText", &PostItem::_titleText)
        .Field("_descText", &PostItem::_descText)
        .Field("_rewardCountText", &PostItem::_rewardCountText)
        .Field("_rewardImage", &PostItem::_rewardImage)
        .Field("_recieveBtn", &PostItem::_recieveBtn)
        .Field("_rewardObj", &PostItem::_rewardObj)
        .Field("_remainDateText", &PostItem::_remainDateText)
        .Field("_newObj", &PostItem::_newObj);
}

// Keeps the picture the row was made with. It has to run before the first SetUI, which puts this
// picture back.
void PostItem::Awake() {
    if (_rewardImage)
        templateIcon_ = _rewardImage->sprite;
}

void PostItem::OnEnable() {
    if (_recieveBtn)
        BindWhileEnabled(_recieveBtn->onClick, [this] { ClickReceiveBtn(); });
}

// Several types share a title: 1 and 10, and 11 and 12. An unlisted type gets the default key, so
// the result is never null. The keys are string literals and stay valid without an owner.
const char* PostItem::TitleKey(int mailType) {
    switch (mailType) {
        case 1:
        case 10:
            return "20058";
        case 2:
            return "25112";
        case 3:
            return "25113";
        case 4:
            return "25114";
        case 5:
            return "25115";
        case 6:
            return "25116";
        case 7:
            return "25117";
        case 8:
            return "20587";
        case 9:
            return "20588";
        case 11:
        case 12:
            return "25170";
        case 13:
            return "25179";
        default:
            return "20057";
    }
}

// The division drops the remainder, so the short form rounds down: 999,999 stays "999,999",
// 1,000,000 becomes "1,000K" and 1,234,567 becomes "1,234K".
std::string PostItem::CountText(std::int64_t count) {
    if (count >= 1'000'000)
        return platform::Format("{0:#,0}", count / 1000) + "K";
    return platform::Format("{0:#,0}", count);
}

void PostItem::SetUI(const MailUnit& mData, std::function<void(const CharacterData*)> act) {
    _clickedBtn = false;
    _act = std::move(act);
    _mData = mData;
    _mailIdx = mData.idx;
    // Null when the table is not loaded or has no such item; each use below allows for that.
    const ItemData* item =
        GameBalance::itemData ? GameBalance::itemData->GetItem(mData.item_code) : nullptr;
    if (_titleText)
        _titleText->text = LocalManager::GetStr(TitleKey(mData.mail_type));
    // A mail without a message describes itself by its item: the name and, for a count of 3, "
    // x3". With an unknown item only the " x3" is left.
    if (_descText) {
        // The server's message is shown as written, never as markup.
        const bool own = mData.message.empty();
        _descText->supportRichText = own;
        _descText->text = own ? (item ? LocalManager::GetStr(item->stringIndex) : std::string()) +
                                    " x" + std::to_string(mData.item_count)
                              : mData.message;
    }
    if (_rewardCountText)
        _rewardCountText->text = CountText(mData.item_count);
    SetRemainText(mData);
    // A row bound again starts from the template's picture.
    if (_rewardImage)
        _rewardImage->sprite = templateIcon_;
    if (_rewardObj)
        _rewardObj->SetActive(mData.attach_type != 0);
    // A mail with no attachment or an unknown item keeps the plain count and the template's
    // picture set above.
    if (mData.attach_type == 0 || !item)
        return;
    if (_rewardCountText) {
        // For these two item types the row shows the total amount, not the number of items: 3
        // items of 500,000 gold each read "1,500K". The count is widened first, so the product is
        // computed in 64 bits.
        if (item->itemType == "g")
            _rewardCountText->text =
                CountText(static_cast<std::int64_t>(mData.item_count) * item->addGold);
        else if (item->itemType == "r")
            _rewardCountText->text =
                CountText(static_cast<std::int64_t>(mData.item_count) * item->addGem);
    }
    if (_rewardImage) {
        // The picture is set before the fit, because the fit works on the image's current picture.
        _rewardImage->sprite = GameFunction::LoadItemImage(item);
        ImageSizeSet(*_rewardImage);
    }
}

void PostItem::SetRemainText(const MailUnit& mData) {
    if (!_remainDateText)
        return;
    // A date that cannot be parsed counts as expired and reads 0 hours.
    const auto expire = platform::DateTime::Parse(mData.expire_date);
    platform::TimeSpan left =
        expire ? *expire - GameData::GetInstance()->ServerTime() : platform::TimeSpan::Zero();
    // An expired mail reads 0 hours, never a negative time.
    if (left < platform::TimeSpan::Zero())
        left = platform::TimeSpan::Zero();
    // Only the larger unit is shown and the rest is dropped: 2 days and 5 hours read as 2 days, 5
    // hours and 40 minutes as 5 hours.
    const bool days = left.Days() > 0;
    _remainDateText->text = std::to_string(days ? left.Days() : left.Hours()) +
                            LocalManager::GetStr(days ? "20040" : "20041") + " " +
                            LocalManager::GetStr("20302");
}

void PostItem::ImageSizeSet(engine::Image& img) {
    RewardIcon::FitLongerSide(img, kIconSide);
}

void PostItem::ClickReceiveBtn() {
    // The lock is set before the receipt starts, so a second press cannot send the same mail
    // twice. Both callbacks test the row first, since it may be destroyed before they run.
    if (_clickedBtn)
        return;
    _clickedBtn = true;
    engine::Ref<PostItem> self(this);
    // The panel's action, not the row, shows the character: the row may be bound again or gone
    // by the time the character is registered.
    auto onCharacter = [self, act = _act](bool isNew, const CharacterData* character) {
        if (self)
            self->ReceiveCallback(isNew, character);
        else if (isNew && act)
            act(character);
    };
    const bool started = GameData::GetInstance()->ReceiveMail(
        _mailIdx, onCharacter, [self](const WebRequestPtr&, MailActionResultType result) {
            if (self)
                self->ReceiptFinished(result);
        });
    // With no receipt under way, the press is undone here so that the player can try again.
    if (!started) {
        _clickedBtn = false;
        if (LobbyHub* hub = LobbyHub::Find())
            hub->OpenRequestFailedNotice({});
    }
}

void PostItem::ReceiveCallback(bool isNew, const CharacterData* targetCharacter) {
    // Only a character the server took in is shown as received.
    if (!isNew) {
        if (LobbyHub* hub = LobbyHub::Find())
            hub->OpenRequestFailedNotice({});
        return;
    }
    // The action is optional; without one the character is received but not shown.
    if (_act)
        _act(targetCharacter);
}

// On success the lock normally stays on: the row still shows a mail that has been received, and it
// must not take presses until SetUI gives it another one.
void PostItem::ReceiptFinished(MailActionResultType result) {
    const bool failed =
        result == MailActionResultType::SendFail || result == MailActionResultType::RecieveFail;
    if (failed) {
        _clickedBtn = false;
        if (LobbyHub* hub = LobbyHub::Find())
            hub->OpenRequestFailedNotice({});
        return;
    }
    // Kind 7 reloads no list, so nothing else would release the row.
    if (_mData.attach_type == 7)
        _clickedBtn = false;
}
