/*
 * Shows one mail as a row and turns its two buttons into requests. SetMailUIUnit fills the row and
 * keeps only the mail's idx and the panel; ReceiveMail later finds the mail again in GameData by
 * that idx. Receiving and deleting both end in GameData::ReceiveMail, but only receiving passes a
 * callback, through which a character from the mail is presented on the panel.
 */
#include "lobby/MailUIUnit.h"

#include "engine/core/Reflection.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "lobby/HomeUIController.h"
#include "platform/Format.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/MailUnit.h"
#include "state/RewardChest.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"
#include "tables/GameFunction.h"
#include "tables/ItemDatas.h"

#include <cstdint>
#include <string>

ENGINE_REGISTER_COMPONENT(MailUIUnit);

void MailUIUnit::Reflect(engine::TypeBuilder<MailUIUnit>& builder) {
    builder.Child("msgTitle", &MailUIUnit::msgTitle, "Title")
        .Child("msgContent", &MailUIUnit::msgContent, "Content")
        .Child("deleteButton", &MailUIUnit::deleteButton, "DeleteButton")
        .Child("receiveButton", &MailUIUnit::receiveButton, "ReceiveButton")
        .Child("itemImage", &MailUIUnit::itemImage, "ItemImage")
        .Child("itemCountCanvas", &MailUIUnit::itemCountCanvas, "ItemCount")
        .Child("itemCountText", &MailUIUnit::itemCountText, "ItemCount/Text")
        .Field("mailIndex", &MailUIUnit::mailIndex);
}

void MailUIUnit::Awake() {
    engine::LinkChildren(*this);
}

void MailUIUnit::OnEnable() {
    // The buttons are held as game objects because SetMailUIUnit shows and hides them whole; the
    // Button component is looked up here for its click.
    if (auto* button = deleteButton ? deleteButton->GetComponent<engine::Button>() : nullptr)
        BindWhileEnabled(button->onClick, [this] { DeleteMail(); });
    if (auto* button = receiveButton ? receiveButton->GetComponent<engine::Button>() : nullptr)
        BindWhileEnabled(button->onClick, [this] { ReceiveMail(); });
}

namespace {

void ShowMailPart(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

// Null while the item table is not loaded. SetMailUIUnit then shows the mail picture and
// "Unknown", and ReceiveMail does not treat the attachment as a unit.
const ItemData* ItemRow(int itemCode) {
    return GameBalance::itemData ? GameBalance::itemData->GetItem(itemCode) : nullptr;
}

/// The panel presents the character and reopens the mail popup once it is dismissed.
void PresentCharacter(HomeUIController* controller, bool isNew, const CharacterData* character) {
    if (controller && character)
        controller->ShowNewCharacterPopup(character->characterIndex, isNew,
                                          HidePopupNextUI::MailPopup);
}

}  // namespace

void MailUIUnit::SetMailUIUnit(const MailUnit& mail, HomeUIController* controller) {
    homeController = controller;
    mailIndex = mail.idx;
    if (msgTitle) {
        // Types 1 and 2 have titles of their own; every other type shares the third text.
        const char* key = mail.mail_type == 1 ? "20058" : mail.mail_type == 2 ? "20060" : "20057";
        msgTitle->text = LocalManager::GetStr(key);
    }
    // A plain mail carries no item: it shows its own message and can only be deleted. Each of the
    // three parts is set in both branches, so a row refilled with the other kind of mail leaves
    // nothing of the old one on show.
    if (mail.attach_type == 0) {
        if (itemImage)
            itemImage->sprite = engine::Resources::Load<engine::Sprite>(kMailPicture);
        if (msgContent)
            msgContent->text = mail.message;
        ShowMailPart(itemCountCanvas, false);
        ShowMailPart(deleteButton, true);
        ShowMailPart(receiveButton, false);
        return;
    }
    std::string name;
    std::string count = platform::Format("{0}", mail.item_count);
    if (const ItemData* row = ItemRow(mail.item_code)) {
        if (itemImage)
            itemImage->sprite = GameFunction::LoadItemImage(row);
        // Three "g" items with addGold 1000 show 3000 on the count label. The cast comes before
        // the multiplication, so a large product is formed in 64 bits rather than in int.
        if (mail.attach_type >= 1 && mail.attach_type <= 3) {
            name = LocalManager::GetStr(row->stringIndex);
            // Gold and gem items stand for their amount per unit.
            if (row->itemType == "g")
                count = platform::Format("{0}",
                                         static_cast<std::int64_t>(mail.item_count) * row->addGold);
            else if (row->itemType == "r")
                count = platform::Format("{0}",
                                         static_cast<std::int64_t>(mail.item_count) * row->addGem);
        }
    } else {
        if (itemImage)
            itemImage->sprite = engine::Resources::Load<engine::Sprite>(kMailPicture);
        name = "Unknown";
    }
    if (itemCountText)
        itemCountText->text = count;
    // Gives the number of items, not the converted amount: the three gold items worth 1000 each
    // read "x 3" here while the picture's label says 3000.
    if (msgContent)
        msgContent->text = platform::Format("{0} x {1:#,###0}", name, mail.item_count);
    ShowMailPart(itemCountCanvas, true);
    ShowMailPart(deleteButton, false);
    ShowMailPart(receiveButton, true);
}

void MailUIUnit::ReceiveMail() {
    GameData* data = GameData::GetInstance();
    // The mail is needed only for the limit check below; the request itself goes by mailIndex.
    const MailUnit* mail = data->mailList ? data->mailList->Getmail(mailIndex) : nullptr;
    if (mail) {
        const ItemData* row = ItemRow(mail->item_code);
        // Item types "b" and "c" count as units, except for the two chest indexes, which are let
        // through without regard to the unit limit.
        const bool isUnit = row && (row->itemType == "b" || row->itemType == "c") &&
                            row->itemIndex != RewardChest::kNormalChest &&
                            row->itemIndex != RewardChest::kHeroChest;
        // The owned units are the live inventory's unless the older army record is held.
        const bool fits = GameData::myArmy
                              ? GameData::myArmy->IsPossibleAddCharacter(mail->item_count)
                              : GameData::InvenData.IsPossibleAddCharacter(mail->item_count);
        // Stops before the request is sent, so the mail is not claimed and can be received once
        // there is room.
        if (isUnit && !fits) {
            if (homeController)
                homeController->ShowNotice(
                    platform::Format(LocalManager::GetStr("20216"), GameBalance::MAX_ARMY_COUNT));
            return;
        }
    }
    // The row may be rebuilt before the character arrives: the panel takes the callback.
    engine::Ref<HomeUIController> controller = homeController;
    data->ReceiveMail(mailIndex, [controller](bool isNew, const CharacterData* character) {
        PresentCharacter(controller.Get(), isNew, character);
    });
}

void MailUIUnit::DeleteMail() {
    // No callback is passed, as a plain mail has no character to present.
    GameData::GetInstance()->ReceiveMail(mailIndex, nullptr);
}

// Does the same as the callback in ReceiveMail, but through the row's own homeController, so the
// row has to be alive.
void MailUIUnit::newCharacaterCallback(bool isNew, const CharacterData* character) {
    PresentCharacter(homeController.Get(), isNew, character);
}
