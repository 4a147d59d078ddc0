/*
 * Runs one row of the level pass: it shows the rewards of a level, decides whether they can be
 * claimed and sends the claim. SetItem fills the slots and settles claimable_ from the player's
 * level, the paid track and the two taken flags, while claim_ follows a request from None through
 * Sent to Answered. DrawButton joins the two, so it has to run after either changes. An answered
 * claim keeps the row held until ClaimListsRead, so a second claim cannot start on marks that are
 * out of date.
 */
#include "events/LevelPassItem.h"

#include <string>

#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "events/RewardIcon.h"
#include "platform/WebRequest.h"
#include "services/SoundManager.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/UserRequests.h"
#include "tables/GameBalance.h"
#include "tables/GameFunction.h"
#include "tables/ItemDatas.h"

ENGINE_REGISTER_COMPONENT(LevelPassItem);

void LevelPassItem::Reflect(engine::TypeBuilder<LevelPassItem>& builder) {
    builder.Child("_levelText", &LevelPassItem::_levelText, "Level/Text")
        .Child("_recieveBtn", &LevelPassItem::_recieveBtn, "Button")
        .Child("_recieveBtnText", &LevelPassItem::_recieveBtnText, "Button/Text")
        .Child("_freeItem", &LevelPassItem::_freeItem, "FreeItem")
        .Child("_packageItem1", &LevelPassItem::_packageItem1, "PackageItem_1")
        .Child("_packageItem2", &LevelPassItem::_packageItem2, "PackageItem_2")
        .Child("_lockObj", &LevelPassItem::_lockObj, "Lock")
        .Field("_btnEnabled", &LevelPassItem::_btnEnabled)
        .Field("_btnDisabled", &LevelPassItem::_btnDisabled)
        .Field("_bubbleObj", &LevelPassItem::_bubbleObj)
        .Field("_bubbleTxt", &LevelPassItem::_bubbleTxt)
        .Field("_freeItemBtn", &LevelPassItem::_freeItemBtn)
        .Field("_packItem1Btn", &LevelPassItem::_packItem1Btn)
        .Field("_packItem2Btn", &LevelPassItem::_packItem2Btn);
}

void LevelPassItem::Awake() {
    engine::LinkChildren(*this);
}

void LevelPassItem::OnEnable() {
    const std::pair<engine::Button*, void (LevelPassItem::*)()> buttons[] = {
        {_recieveBtn.Get(), &LevelPassItem::ClickRecieveBtn},
        {_freeItemBtn.Get(), &LevelPassItem::ClickFreeItem},
        {_packItem1Btn.Get(), &LevelPassItem::ClickPackItem1},
        {_packItem2Btn.Get(), &LevelPassItem::ClickPackItem2},
    };
    for (const auto& [button, handler] : buttons) {
        // The init-capture copies the member pointer into the lambda, because the array it comes
        // from is gone once OnEnable returns.
        if (button)
            BindWhileEnabled(button->onClick, [this, h = handler] { (this->*h)(); });
    }
}

// Returns an empty name when the slot is missing or the item table has no such code. In the second
// case the slot is still shown with its count.
std::string LevelPassItem::FillSlot(engine::GameObject* slot, int itemCode, int count) {
    if (!slot)
        return {};
    slot->SetActive(true);
    const ItemData* item =
        GameBalance::itemData ? GameBalance::itemData->GetItem(itemCode) : nullptr;
    if (engine::GameObject* icon = slot->FindChild("ItemImage")) {
        if (auto* image = icon->GetComponent<engine::Image>()) {
            image->sprite = GameFunction::LoadItemImage(item);
            ImageSizeSet(*image);
        }
    }
    if (engine::GameObject* label = slot->FindChild("Text")) {
        if (auto* text = label->GetComponent<engine::Text>())
            text->text = std::to_string(count);
    }
    return item ? LocalManager::GetStr(item->stringIndex) : std::string();
}

// Can run again on a filled row: it hides the slots, clears the names and works out marks and
// button afresh, but leaves claim_ alone, so a re-mark does not release a claim under way.
void LevelPassItem::SetItem(const PlayerExp& player, bool recieved, bool recievedPaid) {
    _playerExp = player;
    const GameData* data = GameData::GetInstance();
    const bool paidOpen = data->is_purchased_growup || data->is_purchased_vip;
    if (paidOpen && _lockObj)
        _lockObj->SetActive(false);
    if (_levelText)
        _levelText->text = std::to_string(player.level);

    // The rewards: every slot hidden first.
    for (engine::GameObject* slot : {_freeItem.Get(), _packageItem1.Get(), _packageItem2.Get()}) {
        if (slot)
            slot->SetActive(false);
    }
    _freeItemStr.clear();
    _packItem1Str.clear();
    _packItem2Str.clear();
    // The slot takes one free reward: the first non-zero of item, gold and gem wins. With item 0,
    // gold 500 and gem 20 it shows 500 of kGoldItem.
    bool hasFree = true;
    if (player.defaultItemId != 0)
        _freeItemStr = FillSlot(_freeItem.Get(), player.defaultItemId, player.defaultItemCount);
    else if (player.defaultGold != 0)
        _freeItemStr = FillSlot(_freeItem.Get(), kGoldItem, player.defaultGold);
    else if (player.defaultGem != 0)
        _freeItemStr = FillSlot(_freeItem.Get(), kJewelItem, player.defaultGem);
    else
        hasFree = false;
    // packageCnt is both the count and the index of the next paid slot, so the slots fill without
    // a gap. An item and a gem take slots 0 and 1; with growthItemId 0 and growthGem 30 the gem
    // goes into slot 0 and the count ends at 1.
    packageCnt = 0;
    engine::GameObject* paidSlots[2] = {_packageItem1.Get(), _packageItem2.Get()};
    std::string* paidNames[2] = {&_packItem1Str, &_packItem2Str};
    if (player.growthItemId != 0) {
        *paidNames[packageCnt] =
            FillSlot(paidSlots[packageCnt], player.growthItemId, player.growthItemCount);
        ++packageCnt;
    }
    if (player.growthGem != 0) {
        *paidNames[packageCnt] = FillSlot(paidSlots[packageCnt], kJewelItem, player.growthGem);
        ++packageCnt;
    }
    const bool hasPaid = packageCnt > 0;

    // The button and the taken marks.
    const bool reached = data->level >= player.level;
    // These defaults stand for a level not reached yet: no marks and no claim, even when the paid
    // track is open.
    const char* key = "20426";
    bool freeMark = false;
    bool paidMark = false;
    claimable_ = false;
    if (reached && !paidOpen) {
        freeMark = recieved;
        key = recieved ? "20424" : "20425";
        claimable_ = !recieved && hasFree;
    } else if (reached) {
        // With the track open, text and claim follow the paid flag. Take recieved true and
        // recievedPaid false: with a paid reward the row is claimable, without one it is not,
        // since nothing is left to bring.
        freeMark = recieved;
        paidMark = recievedPaid;
        key = recievedPaid ? "20424" : "20425";
        // The paid claim also brings a free reward not taken yet.
        claimable_ = !recievedPaid && (hasPaid || (hasFree && !recieved));
    }
    if (_recieveBtnText)
        _recieveBtnText->text = LocalManager::GetStr(key);
    auto mark = [](engine::GameObject* slot, bool on) {
        if (engine::GameObject* taken = slot ? slot->FindChild("GetObj") : nullptr)
            taken->SetActive(on);
    };
    mark(_freeItem.Get(), freeMark);
    mark(_packageItem1.Get(), paidMark);
    mark(_packageItem2.Get(), paidMark);
    DrawButton();
}

void LevelPassItem::DrawButton() {
    if (!_recieveBtn)
        return;
    // Also keeps the button off while a claim is under way, when SetItem may call this with
    // claimable_ still true.
    const bool on = claimable_ && claim_ == Claim::None;
    _recieveBtn->interactable = on;
    if (auto* image = _recieveBtn->GetGameObject()->GetComponent<engine::Image>())
        image->sprite = on ? _btnEnabled : _btnDisabled;
}

void LevelPassItem::ImageSizeSet(engine::Image& image) {
    RewardIcon::FitLongerSide(image, kIconSide);
}

void LevelPassItem::ClickRecieveBtn() {
    if (!claimable_ || claim_ != Claim::None)
        return;
    // Set before Send, so the row is already held when the answer comes, however early.
    claim_ = Claim::Sent;
    DrawButton();
    // The panel destroys its rows when it closes, possibly before the answer; the callback tests
    // self for that.
    engine::Ref<LevelPassItem> self(this);
    const bool sent = GameData::GetInstance()->Send(
        UserRequests::UpdateLevelReward{
            .level = _playerExp.level,
            .slotTimeLong = GameData::GetInstance()->ServerTime().ToFileTime().value_or(0)},
        [self](const WebRequestPtr& request, bool ok) {
            if (self)
                self->LevelRewardCallback(request, ok);
        });
    if (!sent) {
        claim_ = Claim::None;
        DrawButton();
    }
}

void LevelPassItem::LevelRewardCallback(const WebRequestPtr& request, bool isSuccess) {
    LobbyHub* hub = LobbyHub::Find();
    if (!isSuccess) {
        // Refused or failed: nothing changes, and the row takes a claim again.
        claim_ = Claim::None;
        DrawButton();
        if (hub)
            hub->OpenRequestFailedNotice(request ? request->Error() : std::string());
        return;
    }
    // The row stays held until the panel has read the claim lists again.
    claim_ = Claim::Answered;
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_getitem");
    // The currency answer may come later, so its handler looks the lobby up again and keeps
    // neither the row nor hub.
    GameData::GetInstance()->GetMoneyInfoFromServer([](const WebRequestPtr&, bool) {
        if (LobbyHub* lobby = LobbyHub::Find()) {
            lobby->ResetMainLobbyCurrency();
            lobby->ResetLevelPassUI();
        }
    });
    if (hub) {
        hub->OpenNopticePopup(LocalManager::GetStr("25071"), LocalManager::GetStr("20001"),
                              nullptr);
        hub->LevelRewardCheck();
    }
}

void LevelPassItem::ClaimListsRead() {
    // Only an answered claim is released. A reading that arrives while this row's claim is still
    // Sent may predate it, so the row stays held.
    if (claim_ != Claim::Answered)
        return;
    claim_ = Claim::None;
    DrawButton();
}

void LevelPassItem::ShowBubble(engine::GameObject* slot, const std::string& name) {
    // SetItem hides a slot without a reward, so a tap on it leaves the shared bubble as it is.
    if (!slot || !slot->ActiveInHierarchy() || !_bubbleObj)
        return;
    _bubbleObj->SetActive(true);
    _bubbleObj->GetTransform()->SetPosition(slot->GetTransform()->Position() +
                                            glm::vec3(0.0f, 50.0f, 0.0f));
    if (_bubbleTxt)
        _bubbleTxt->text = name;
}

void LevelPassItem::ClickFreeItem() {
    ShowBubble(_freeItem.Get(), _freeItemStr);
}

void LevelPassItem::ClickPackItem1() {
    ShowBubble(_packageItem1.Get(), _packItem1Str);
}

void LevelPassItem::ClickPackItem2() {
    ShowBubble(_packageItem2.Get(), _packItem2Str);
}
