/*
 * Shows one mission's reward and runs its claim. SetUI stores the mission, ClickReceiveBtn sends
 * the claim for it, and CallbackGrowthRewardReceive reloads what a grant can change or reports the
 * failure. The mark that a claim is waiting lives in the guide window, where the rows read it too,
 * so every way a claim can end has to clear it. This popup clears it when nothing was sent or the
 * claim failed; after a grant the window's RefreshUI does so.
 */
#include "events/GrowthGuideRewardPopup.h"

#include <string>

#include "common_ui/LobbyHub.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "events/GrowthGuideUI.h"
#include "events/RewardIcon.h"
#include "platform/Format.h"
#include "platform/WebRequest.h"
#include "state/EventRequests.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/RequestActions.h"
#include "state/ShopRequests.h"
#include "state/StageRequests.h"
#include "state/UserRequests.h"
#include "tables/GameBalance.h"
#include "tables/GameFunction.h"
#include "tables/ItemDatas.h"

ENGINE_REGISTER_COMPONENT(GrowthGuideRewardPopup);

void GrowthGuideRewardPopup::Reflect(engine::TypeBuilder<GrowthGuideRewardPopup>& builder) {
    builder.Child("_titleText", &GrowthGuideRewardPopup::_titleText, "Title")
        .Child("_descText", &GrowthGuideRewardPopup::_descText, "Desc")
        .Child("_rewardNameText", &GrowthGuideRewardPopup::_rewardNameText, "RewardName")
        .Child("_rewardCountText", &GrowthGuideRewardPopup::_rewardCountText, "RewardCount")
        .Child("_rewardImage", &GrowthGuideRewardPopup::_rewardImage, "RewardImage")
        .Child("_gaugeBar", &GrowthGuideRewardPopup::_gaugeBar, "Gauge/Bar")
        .Child("_gaugeText", &GrowthGuideRewardPopup::_gaugeText, "Gauge/Text")
        .Child("_receiveBtn", &GrowthGuideRewardPopup::_receiveBtn, "ReceiveBtn")
        .Child("_exitBtn", &GrowthGuideRewardPopup::_exitBtn, "ExitBtn");
}

void GrowthGuideRewardPopup::Awake() {
    engine::LinkChildren(*this);
}

void GrowthGuideRewardPopup::OnEnable() {
    if (_receiveBtn)
        BindWhileEnabled(_receiveBtn->onClick, [this] { ClickReceiveBtn(); });
    if (_exitBtn)
        BindWhileEnabled(_exitBtn->onClick, [this] { ClickExitBtn(); });
}

void GrowthGuideRewardPopup::SetUI(const GrowthMission& mission, int userProgress, int goal) {
    // Kept for the claim, which is sent from the stored mission and not from the widgets.
    _mission = mission;
    if (_titleText)
        _titleText->text = LocalManager::GetStr(std::to_string(mission.string_code_title));
    if (_descText)
        _descText->text = LocalManager::GetStr(std::to_string(mission.string_code_text));
    if (_rewardCountText)
        _rewardCountText->text = "x" + platform::Format("{0:#,0}", mission.reward_item_count);
    // Without an item table or a matching item the name is left empty; the count is still shown.
    const ItemData* item =
        GameBalance::itemData ? GameBalance::itemData->GetItem(mission.reward_item_code) : nullptr;
    if (_rewardNameText)
        _rewardNameText->text = item ? LocalManager::GetStr(item->stringIndex) : std::string();
    if (_rewardImage) {
        _rewardImage->sprite = GameFunction::LoadItemImage(mission.reward_item_code);
        RewardIcon::FitToHeight(*_rewardImage);
    }
    if (_gaugeBar) {
        if (engine::RectTransform* bar = _gaugeBar->GetRectTransform())
            bar->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                           RewardIcon::Fraction(userProgress, goal) * kGaugeWidth);
    }
    if (_gaugeText)
        _gaugeText->text = std::to_string(userProgress) + "/" + std::to_string(goal);
    if (_receiveBtn) {
        // One test drives both the button's state and its picture, so the two agree: 9 of 10 gives
        // the disabled look, 10 of 10 the yellow one.
        const bool reached = userProgress >= goal;
        _receiveBtn->interactable = reached;
        if (auto* image = _receiveBtn->GetGameObject()->GetComponent<engine::Image>())
            image->sprite = engine::Resources::Load<engine::Sprite>(
                reached ? "Sprites/Common/Post_YellowButton" : "Sprites/Common/DisableButton");
    }
}

void GrowthGuideRewardPopup::ClickReceiveBtn() {
    // The wait outlasts the popup: after a grant it lasts until the missions are read again. A
    // popup reopened in that time could otherwise claim from old data.
    GrowthGuideUI* window = GetComponentInParent<GrowthGuideUI>();
    if (window && window->ClaimWaiting())
        return;
    // Marked before the send, so the reply cannot end a wait that has not begun.
    if (window)
        window->ClaimStarted();
    // Stays off until the next SetUI sets it from the progress.
    if (_receiveBtn)
        _receiveBtn->interactable = false;
    engine::Ref<GrowthGuideRewardPopup> self(this);
    // The claim names the mission by group and index and carries the server time as a file time,
    // or 0 when the time has no such value.
    const bool sent = GameData::GetInstance()->Send(
        EventRequests::RequestGetGrowthRewardReceive{
            .missionGroup = _mission.mission_group,
            .missionId = _mission.mission_idx,
            .slotTimeLong = GameData::GetInstance()->ServerTime().ToFileTime().value_or(0)},
        [self](const WebRequestPtr& request) {
            if (self)
                self->CallbackGrowthRewardReceive(request);
        });
    // With nothing sent no reply will come, so the wait has to end here or the rows and this
    // button would stay blocked.
    if (!sent && window)
        window->ClaimSettled();
}

void GrowthGuideRewardPopup::CallbackGrowthRewardReceive(const WebRequestPtr& request) {
    // The player may have closed the popup or the window before the reply arrived. Passing true
    // includes inactive objects in the search, so the window is still found and its wait can end.
    GrowthGuideUI* window = GetComponentInParent<GrowthGuideUI>(true);
    LobbyHub* hub = LobbyHub::Find();
    // Empty for a missing request, a failed one or a text that cannot be read. All three are
    // handled like an answer whose ret is not 1.
    const auto answer = request && request->Succeeded()
                            ? EventRequests::ReadGrowthReward(request->Text())
                            : std::nullopt;
    if (!answer || answer->ret != 1) {
        if (window)
            window->ClaimSettled();
        if (hub)
            hub->OpenRequestFailedNotice(request ? request->Error() : std::string());
        GetGameObject()->SetActive(false);
        return;
    }
    GameData* data = GameData::GetInstance();
    // The reloads are sent one after another without waiting for each other's replies. Each reply
    // looks the hub up anew instead of keeping the pointer found above, which may be out of date
    // by then.
    data->GetMoneyInfoFromServer([](const WebRequestPtr&, bool) {
        if (LobbyHub* lobby = LobbyHub::Find())
            lobby->ResetLobbyTopUI();
    });
    data->Send(ShopRequests::RequestGetGachaBox{}, [](const WebRequestPtr&, bool) {
        if (LobbyHub* lobby = LobbyHub::Find())
            lobby->ResetMainLobbyCurrency();
    });
    // A group of 0 stands for no hero piece, or for an item table that is not there; the inventory
    // is then not requested.
    const int group =
        GameBalance::itemData ? GameBalance::itemData->FindHeroPieceGroup(answer->itemCode) : 0;
    if (group != 0) {
        // Ownership is tested against the inventory as it was before this reload, which is what
        // tells a new hero from a known one.
        if (GameData::InvenData.IsHaveCharacter(group, false)) {
            data->Send(StageRequests::GetInventoryAllFromServer{});
        } else {
            // A hero met for the first time is presented once the inventory holds it.
            data->Send(StageRequests::GetInventoryAllFromServer{},
                       [group](const WebRequestPtr&, bool) { OpenHeroUpgradeOfGroup(group); });
        }
    }
    data->Send(UserRequests::RequestGetPetList{}, [](const WebRequestPtr& www) {
        if (LobbyHooks* lobby = LobbyHooks::Find())
            lobby->ShowPet(www);
    });
    // The hub's refresh is preferred and the window's own is the fallback. Both get the mission's
    // group, so the list can return to the tab the claim came from.
    if (hub)
        hub->GrowthGuideRefresh(_mission.mission_group);
    else if (window)
        window->RefreshUI(_mission.mission_group);
    GetGameObject()->SetActive(false);
}

void GrowthGuideRewardPopup::ClickExitBtn() {
    // Closing does not cancel a claim already sent; its reply is still handled.
    GetGameObject()->SetActive(false);
}
