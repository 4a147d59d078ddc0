/*
 * Declares how the mail list, the mail count and the receipt of an attachment are requested and
 * applied to GameData. A receipt starts in GameData::ReceiveMail, which copies the mail into the
 * request. After the transfer GrantAttachment acts on the kind of attachment and sets the result
 * code, then FinishReceipt refreshes the lobby or starts the next queued receipt. The presence of
 * mailRecieveAction marks a receive-all: AllRecieveAdd fills that queue, and each successful
 * receipt takes one entry off its front.
 */
#include "state/MailRequests.h"

#include <utility>

#include "platform/JsonRecordImpl.h"
#include "platform/WebRequest.h"
#include "state/GachaData.h"
#include "state/LobbyHooks.h"
#include "state/LocalManager.h"
#include "state/RequestActions.h"
#include "state/ShopRequests.h"
#include "state/StageRequests.h"
#include "state/UserRequests.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"
#include "tables/ItemDatas.h"

ZUG_JSON_DEFINE(GameNetwork::MailCount, mailCount)

namespace {

using Receipt = MailRequests::RequestReceiveMail;

// The mail of a receipt that was sent (a receipt without one sends nothing).
const MailUnit& ReceivedMail(const RequestContext& context) {
    return context.Arguments<Receipt>().mUnit.value();
}

// The request machinery carries results as plain ints; RoutineCallback casts them back to the
// enum.
int Code(MailActionResultType result) {
    return static_cast<int>(result);
}

// Both arguments are localisation keys, not texts. Without a lobby the notice is dropped.
void Notice(const std::string& textKey, const std::string& buttonKey) {
    if (LobbyHooks* hub = LobbyHooks::Find()) {
        hub->OpenNopticePopup(LocalManager::GetStr(textKey), LocalManager::GetStr(buttonKey),
                              nullptr);
    }
}

// The character codes of the units the player owns, as the Normal deck lists them.
std::vector<int> OwnedCharCodes() {
    std::vector<int> codes;
    // Without a Normal deck the list stays empty, which reads as owning no characters.
    if (const InventoryArray* normal = GameData::InvenData.GetInvenData(ZUG::eDeckIndex::Normal)) {
        for (const auto& entry : *normal) {
            codes.push_back(entry->char_code);
        }
    }
    return codes;
}

// A hero of a group the player already owns at its highest tier gains nothing from another copy:
// the player is told so.
void NoticeWhenHeroIsAtTopTier(int unitGroup) {
    const CharacterDatas* characters = GameBalance::characterData.get();
    if (!characters) {
        return;
    }
    const CharacterData* owned = characters->FindHaveCharacter(unitGroup, OwnedCharCodes());
    // The notice needs a tier at or above the group's maximum: with a maximum of 5, an owned hero
    // of tier 5 triggers it and one of tier 4 does not.
    if (owned && owned->unitType == 2 &&
        owned->tier >= characters->GetCharacterMaxLevel(unitGroup)) {
        Notice("20734", "20001");
    }
}

// The gacha-box follow-up, shared by every receipt: the characters won are presented, then the
// top bar and the inventory refresh.
void ShowBoxResult(const WebRequestPtr& request) {
    LobbyHooks* hub = LobbyHooks::Find();
    // A null or failed request, or a reply that does not read as GachaData, leaves this empty.
    // That skips only the presentation; the top bar and inventory below are refreshed regardless.
    const auto gacha =
        request && request->Succeeded() ? ReadRecord<GachaData>("", request->Text()) : std::nullopt;
    if (hub && gacha) {
        // One code needs its table row for the single presentation, so a code without a row shows
        // nothing. Several codes are passed on as they are, and an empty list opens nothing.
        if (gacha->itemCode.size() == 1) {
            const CharacterData* character =
                GameBalance::characterData
                    ? GameBalance::characterData->GetCharacter(gacha->itemCode.front())
                    : nullptr;
            if (character) {
                hub->OpenCharacterGacha(character, nullptr, nullptr);
            }
        } else if (gacha->itemCode.size() > 1) {
            hub->OpenCharacterGachaTen(gacha->itemCode, nullptr);
        }
    }
    if (hub) {
        hub->ResetTopUI(request, request && request->Succeeded());
    }
    GameData::GetInstance()->Send(StageRequests::GetInventoryAllFromServer{});
}

// The pet follow-up, shared by every receipt: the lobby shows the new pet.
void ShowNewPet(const WebRequestPtr& request) {
    if (LobbyHooks* hub = LobbyHooks::Find()) {
        hub->ShowPet(request);
    }
}

// Grants the received attachment by its kind and sets the result.
bool GrantAttachment(RequestContext& context) {
    const MailUnit& mail = ReceivedMail(context);
    GameData& data = *GameData::GetInstance();
    MailActionResultType result = MailActionResultType::Success;
    switch (mail.attach_type) {
        case 1:  // gold
        case 2:  // gems
        case 3:  // a unit card
        case 7:
        case 8:
            // The only branch that can refuse: when EarnItem returns false the callback hears
            // RecieveWrongItem, although the transfer itself succeeded.
            if (!data.EarnItem(mail.item_code, mail.item_count,
                               context.Arguments<Receipt>().newCharacterCallback)) {
                result = MailActionResultType::RecieveWrongItem;
            }
            break;
        case 4:  // a unit or hero
            if (const CharacterData* row =
                    GameBalance::characterData
                        ? GameBalance::characterData->GetCharacter(mail.item_code)
                        : nullptr) {
                // Checked before the inventory is requested again, so the notice is judged by the
                // deck held before this mail's unit is read in.
                NoticeWhenHeroIsAtTopTier(row->unitGroup);
            }
            // The unit is not added to the local records here; money and inventory are requested
            // from the server instead.
            data.GetMoneyInfoFromServer(TopBarRefresh());
            data.Send(StageRequests::GetInventoryAllFromServer{});
            break;
        case 5: {  // hero pieces
            const int group = GameBalance::itemData
                                  ? GameBalance::itemData->FindHeroPieceGroup(mail.item_code)
                                  : 0;
            if (GameData::InvenData.IsHaveCharacter(group, false)) {
                NoticeWhenHeroIsAtTopTier(group);
            } else {
                // A new hero: its upgrade screen opens once the deck is read again, unless a
                // receive-all is running then.
                data.Send(
                    StageRequests::GetInventoryFromServer{.deckindex = ZUG::eDeckIndex::Normal},
                    [group](const WebRequestPtr&, bool) {
                        // Tested when the reply arrives, not when the request is sent. The group
                        // is captured by value because this callback may run after GrantAttachment
                        // has returned.
                        if (!GameData::GetInstance()->mailRecieveAction) {
                            OpenHeroUpgradeOfGroup(group);
                        }
                    });
            }
            break;
        }
        case 6:  // a gacha box; a receive-all shows no presentation per mail
            // The callback is chosen now, before FinishReceipt can clear the queue, so the last
            // mail of a receive-all also goes without a presentation.
            data.Send(ShopRequests::UpdateGachaToServer{.itemCode = mail.item_code,
                                                        .isUseCurrency = -1,
                                                        .count = 1,
                                                        .contentsCode = 100},
                      data.mailRecieveAction ? PlainCallback() : &ShowBoxResult);
            break;
        case 9:  // a pet
            data.Send(UserRequests::RequestGetPetList{}, &ShowNewPet);
            break;
        case 10:  // VIP, which changes the shop
            // Set before ResetVip is called, and also when there is no lobby to tell.
            data.is_purchased_vip = true;
            if (LobbyHooks* hub = LobbyHooks::Find()) {
                hub->ResetVip();
            }
            break;
        // Any kind outside 1 to 10 lands here, not just 0, and counts as Success.
        default:  // no attachment
            break;
    }
    // A refused grant still returns true: the refusal travels in the result code, and the
    // follow-up still runs to advance the queue and refresh the screens.
    context.resultCode = Code(result);
    return true;
}

// After a receipt: a receive-all goes on with its next mail or ends with one refresh; a single
// receipt refreshes what its attachment changed.
void FinishReceipt(RequestContext& context) {
    const MailUnit& mail = ReceivedMail(context);
    GameData& data = *GameData::GetInstance();
    LobbyHooks* hub = LobbyHooks::Find();
    if (data.mailRecieveAction) {
        auto& queue = *data.mailRecieveAction;
        // The front entry is the receipt that has just finished, as entries stay queued while they
        // run. With A, B and C queued, A's end removes A and runs B, B's end runs C, and C's end
        // empties the queue and falls through to the single closing refresh.
        if (!queue.empty()) {
            queue.erase(queue.begin());
        }
        if (!queue.empty()) {
            // A copy: the next receipt may change the queue while it runs.
            const std::function<void()> next = queue.front();
            if (next) {
                next();
            }
            return;
        }
        // An absent queue, not an empty one, means that no receive-all is running, so it is reset
        // before the refreshes go out. The reference queue points into it and must not be used
        // after this.
        data.mailRecieveAction.reset();
        if (hub) {
            hub->PostResetNotRequest();
        }
        data.Send(StageRequests::GetInventoryAllFromServer{});
        data.GetMoneyInfoFromServer(TopBarRefresh());
        if (hub) {
            hub->SetLoadingScreen(false);
        }
        Notice("20044", "20003");
        return;
    }
    // A mail without an attachment changes neither inventory nor money, so both requests are
    // spared.
    if (mail.attach_type != 0) {
        data.Send(StageRequests::GetInventoryAllFromServer{});
        data.GetMoneyInfoFromServer(TopBarRefresh());
    }
    if (hub) {
        hub->SetLoadingScreen(false);
        if (mail.attach_type != 7) {
            hub->PostReset();
        }
    }
}

}  // namespace

// --- Reply readers ----------------------------------------------------------------------------

std::optional<MailList> MailRequests::ReadMailList(std::string_view reply) {
    return ReadRecord<MailList>("mailList", reply);
}

std::optional<GameNetwork::MailCount> MailRequests::ReadMailCount(std::string_view reply) {
    if (reply.empty()) {
        return std::nullopt;
    }
    return ReadRecord<GameNetwork::MailCount>("", reply);
}

MailList MailRequests::WithoutUnknownItems(const MailList& list) {
    // Starts as a fresh list, not a copy with erasures, because an index taken over would point at
    // wrong places: dropping the second of three mails moves the third from place 2 to place 1.
    MailList kept;
    const ItemDatas* items = GameBalance::itemData.get();
    for (const MailUnit& mail : list.mailList) {
        // The item code is tested whatever attach_type says, so a mail without an attachment also
        // stays only when the table knows its code.
        if (items && items->ExsistCheck(mail.item_code)) {
            kept.mailList.push_back(mail);
        }
    }
    return kept;
}

// --- Declarations -----------------------------------------------------------------------------

const RequestDeclaration MailRequests::RequestGetMailList::declaration{
    .name = "RequestGetMailList",
    .path = {"mail/list/", UserId()},
    .completion = Completion::Parsed,
    .onSuccess = {ApplyReply<MailList>(&MailRequests::ReadMailList,
                                       [](GameData& data, MailList& list) {
                                           // Replaces the whole mailbox, so pointers obtained
                                           // earlier from Getmail are no longer valid.
                                           data.mailList = WithoutUnknownItems(list);
                                           return true;
                                       })},
    .requiresUserId = true,
};

const RequestDeclaration MailRequests::RequestGetMailCount::declaration{
    .name = "RequestGetMailCount",
    .path = {"mail/count/", UserId()},
    .completion = Completion::Parsed,
    .onSuccess = {ApplyReply<GameNetwork::MailCount>(
        &MailRequests::ReadMailCount,
        [](GameData& data, GameNetwork::MailCount& count) {
            data.mailCount = count.mailCount;
            return true;
        })},
};

const RequestDeclaration MailRequests::RequestReceiveMail::declaration{
    .name = "RequestReceiveMail",
    .path = {"mail/attach/", Field(&RequestReceiveMail::mailIndex), "-", UserId()},
    .sendWhen =
        [](const RequestContext& context) {
            // Also protects ReceivedMail, whose value() would throw std::bad_optional_access on a
            // receipt without a mail.
            return context.Arguments<Receipt>().mUnit.has_value();
        },
    .completion = Completion::ResultCode,
    .resultCodes = {.unsent = Code(MailActionResultType::SendFail),
                    .failed = Code(MailActionResultType::RecieveFail)},
    .onSuccess = {GrantAttachment},
    .followUps = {FinishReceipt},
    .onFailure = {[](RequestContext&) {
        if (LobbyHooks* hub = LobbyHooks::Find()) {
            hub->SetLoadingScreen(false);
        }
    }},
};

RequestCallback MailRequests::RequestReceiveMail::RoutineCallback(MailResultCallback callback,
                                                                  const RequestReceiveMail&) {
    // Wrapping an empty callback would make the lambda below throw std::bad_function_call when the
    // result arrives.
    if (!callback) {
        return ResultCodeCallback();
    }
    return ResultCodeCallback(
        [callback = std::move(callback)](const WebRequestPtr& request, int code) {
            callback(request, static_cast<MailActionResultType>(code));
        });
}

// --- GameData's operations ----------------------------------------------------------------------

bool GameData::ReceiveMail(int mailIndex, NewCharacterCallback newCharacterCallback,
                           MailResultCallback finished) {
    // A false from these early checks means that nothing was sent and that neither callback will
    // run.
    if (!userId || !mailList) {
        return false;
    }
    const MailUnit* mail = mailList->Getmail(mailIndex);
    if (!mail) {
        return false;
    }
    MailResultCallback callback = mailActionCallback;
    if (finished) {
        // The shared callback is copied now, so changing mailActionCallback later does not affect
        // a receipt under way. It runs before the caller's own callback and may be empty, hence
        // the test inside.
        callback = [shared = mailActionCallback, finished = std::move(finished)](
                       const WebRequestPtr& request, MailActionResultType result) {
            if (shared) {
                shared(request, result);
            }
            finished(request, result);
        };
    }
    // The mail is copied into the request because the pointer from Getmail dies once a new list
    // reply replaces mailList.
    return Send(
        MailRequests::RequestReceiveMail{.mailIndex = mailIndex,
                                         .mUnit = *mail,
                                         .newCharacterCallback = std::move(newCharacterCallback)},
        std::move(callback));
}

// Queues an action and, with _start, runs the front entry, which need not be the one just added:
// after A and B without _start, adding C with it runs A. FinishReceipt starts the rest, so _start
// belongs on the last addition only; a second start would run the front entry again.
void GameData::AllRecieveAdd(std::function<void()> act, bool _start) {
    if (!mailRecieveAction) {
        mailRecieveAction.emplace();
    }
    mailRecieveAction->push_back(std::move(act));
    if (_start) {
        // A copy, since the action may change or reset the queue while it runs.
        const std::function<void()> first = mailRecieveAction->front();
        if (first) {
            first();
        }
    }
}
