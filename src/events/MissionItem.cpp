/*
 * Shows one mission with up to two rewards, its progress and its claim button. SetItem takes the
 * mission and its first reward, AlreadyHaveMission adds a further entry of the same mission_idx as
 * the second, and SetProgressOn lets through only the progress meant for this row. Progress and
 * button rest on _userMission, so SetItem comes first and nothing can be claimed until SetProgress
 * has stored it. A claim goes out by mission index, and its callback works through the lobby
 * without touching the row.
 */
#include "events/MissionItem.h"

#include <string>

#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "events/RewardIcon.h"
#include "platform/DateTime.h"
#include "platform/WebRequest.h"
#include "services/SoundManager.h"
#include "state/EventRequests.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "tables/GameBalance.h"
#include "tables/GameFunction.h"
#include "tables/ItemDatas.h"

ENGINE_REGISTER_COMPONENT(MissionItem);

void MissionItem::Reflect(engine::TypeBuilder<MissionItem>& builder) {
    builder.Child("_nameText", &MissionItem::_nameText, "Name")
        .Child("_pointText", &MissionItem::_pointText, "Point")
        .Child("_reward1", &MissionItem::_reward1, "Reward_1")
        .Child("_reward1Img", &MissionItem::_reward1Img, "Reward_1/Icon")
        .Child("_reward1Count", &MissionItem::_reward1Count, "Reward_1/Count")
        .Child("_reward2", &MissionItem::_reward2, "Reward_2")
        .Child("_reward2Img", &MissionItem::_reward2Img, "Reward_2/Icon")
        .Child("_reward2Count", &MissionItem::_reward2Count, "Reward_2/Count")
        .Child("_progressText", &MissionItem::_progressText, "Progress/Text")
        .Child("_progressGauge", &MissionItem::_progressGauge, "Progress/Gauge")
        .Child("_receiveBtn", &MissionItem::_receiveBtn, "ReceiveBtn")
        .Child("_receiveBtnText", &MissionItem::_receiveBtnText, "ReceiveBtn/Text")
        .Child("_receiveNotice", &MissionItem::_receiveNotice, "ReceiveBtn/Notice")
        .Child("_clearedObj", &MissionItem::_clearedObj, "CleardObj")
        .Child("_bonusObj", &MissionItem::_bonusObj, "Bonus")
        .Child("_bonusText", &MissionItem::_bonusText, "Bonus/Text");
}

void MissionItem::Awake() {
    engine::LinkChildren(*this);
}

void MissionItem::OnEnable() {
    if (_receiveBtn)
        BindWhileEnabled(_receiveBtn->onClick, [this] { ClickReceiveReward(); });
}

void MissionItem::ShowReward(const Mission& mission, engine::Image* icon, engine::Text* count) {
    if (count)
        count->text = std::to_string(mission.reward_item_count);
    if (!icon)
        return;
    const ItemData* item =
        GameBalance::itemData ? GameBalance::itemData->GetItem(mission.reward_item_code) : nullptr;
    icon->sprite = GameFunction::LoadItemImage(item);
    RewardIcon::FitToHeight(*icon);
}

void MissionItem::SetItem(const Mission& mission) {
    _mission = mission;
    // The second reward and the bonus start hidden; only a later AddReward or a running bonus
    // shows them again.
    if (_reward2)
        _reward2->SetActive(false);
    if (_bonusObj)
        _bonusObj->SetActive(false);
    if (_nameText)
        _nameText->text = LocalManager::GetStr(std::to_string(mission.string_code));
    if (_pointText)
        _pointText->text = std::to_string(mission.mission_point);
    ShowReward(mission, _reward1Img.Get(), _reward1Count.Get());
    if (mission.reward_item_code == kBonusItem)
        BonusEvent();
}

void MissionItem::AddReward(const Mission& mission) {
    if (_reward2)
        _reward2->SetActive(true);
    ShowReward(mission, _reward2Img.Get(), _reward2Count.Get());
}

// True means the entry was merged into this row and needs none of its own. The second slot is the
// only one left, so a third entry would replace it.
bool MissionItem::AlreadyHaveMission(const Mission& mission) {
    if (mission.mission_idx != _mission.mission_idx)
        return false;
    AddReward(mission);
    return true;
}

// Needs stored progress, a reward not taken and the goal reached; going past the goal counts too.
// 5 of 5 and 7 of 5 pass, 4 of 5 does not.
bool MissionItem::IsClaimable() const {
    return _userMission && _userMission->is_take_reward == 0 &&
           _userMission->user_progress >= _userMission->mission_goal;
}

void MissionItem::SetProgress(const UserMission& userMission) {
    // Stored first, because IsClaimable below reads the member and not the argument.
    _userMission = userMission;
    if (_progressText)
        _progressText->text = std::to_string(userMission.user_progress) + "/" +
                              std::to_string(userMission.mission_goal);
    if (_progressGauge)
        _progressGauge->SetFillAmount(
            RewardIcon::Fraction(userMission.user_progress, userMission.mission_goal));
    // Three states: 3/5 keeps these defaults, 5/5 with is_take_reward 0 turns on the button and
    // the notice, and 5/5 with is_take_reward 1 turns both off and shows _clearedObj.
    const char* key = "30014";
    bool claimable = false;
    bool claimed = false;
    if (IsClaimable()) {
        key = "20043";
        claimable = true;
    } else if (userMission.is_take_reward == 1) {
        key = "30010";
        claimed = true;
    }
    if (_receiveBtnText)
        _receiveBtnText->text = LocalManager::GetStr(key);
    if (_receiveBtn)
        _receiveBtn->interactable = claimable;
    if (_clearedObj)
        _clearedObj->SetActive(claimed);
    if (_receiveNotice)
        _receiveNotice->SetActive(claimable);
}

void MissionItem::SetProgressOn(const UserMission& userMission) {
    if (userMission.mission_idx == _mission.mission_idx)
        SetProgress(userMission);
}

void MissionItem::BonusEvent() {
    const auto& bonus = GameData::GetInstance()->CurrentBonusEventData();
    if (!bonus || !bonus->_bonusEvent || bonus->_bonusEvent->empty())
        return;
    const platform::DateTime now = GameData::GetInstance()->ServerTime();
    // The type is written ::BonusEvent because inside the class the plain name means the method.
    // With several running bonuses the text of the last one stands.
    for (const ::BonusEvent& event : *bonus->_bonusEvent) {
        if (event.bonus_mode_type != kHeroArenaTokenBonus)
            continue;
        // A bonus runs from its start to its end; one without a readable end runs never, one
        // without a readable start from its end backwards.
        const auto end = platform::DateTime::Parse(event.end_date);
        // The end itself still counts: at exactly end_date the difference is zero and the bonus
        // runs.
        if (!end || *end - now < platform::TimeSpan::Zero())
            continue;
        const auto start = platform::DateTime::Parse(event.start_date);
        if (start && now < *start)
            continue;
        if (_bonusObj)
            _bonusObj->SetActive(true);
        // A bonus_value of 50 reads "+50%" with bonus_type 2 and "+50" otherwise.
        if (_bonusText)
            _bonusText->text =
                "+" + std::to_string(event.bonus_value) + (event.bonus_type == 2 ? "%" : "");
    }
}

void MissionItem::ClickReceiveReward() {
    if (!IsClaimable())
        return;
    // Off at once, so a second tap sends no second request; IsClaimable stays true until new
    // progress is set.
    if (_receiveBtn)
        _receiveBtn->interactable = false;
    GameData::GetInstance()->Send(
        EventRequests::RequestGetMissionClear{.missionIdx = _mission.mission_idx},
        &MissionItem::CallbackMissionClear);
}

void MissionItem::CallbackMissionClear(const WebRequestPtr& request) {
    const bool ok = request && request->Succeeded();
    if (ok)
        SoundManager::GetInstance()->PlayEffectSound("LOBBY_getitem");
    // Runs after a failure as well: the money is asked for again and MissionReset is called either
    // way, and only the sound and the notice depend on ok.
    GameData::GetInstance()->GetMoneyInfoFromServer([](const WebRequestPtr& www, bool flag) {
        if (LobbyHooks* hub = LobbyHooks::Find())
            hub->ResetTopUI(www, flag);
    });
    LobbyHub* hub = LobbyHub::Find();
    if (!hub)
        return;
    hub->MissionReset();
    if (!ok)
        hub->OpenRequestFailedNotice(request ? request->Error() : std::string());
}
