/*
 * Loads the day's missions from the server and turns the reply into rows, a points gauge, three
 * boxes and a countdown. OnEnable starts a load; its reply passes through MissionLoaded and
 * CallbackMission to SetUI, which rebuilds the list from _missionData. A box press goes out as a
 * claim, and its reply leads to a fresh load, so the screen shows what the server says and not a
 * local guess. Loads are numbered by loadsStarted_, and boxReleaseLoad_ names the first load whose
 * reply may end the claim lock. OnDisable destroys the rows but keeps _missionData.
 */
#include "events/MissionUI.h"

#include <array>

#include "common_ui/LobbyHub.h"
#include "engine/anim/Animation.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "events/MissionItem.h"
#include "events/RewardIcon.h"
#include "platform/Format.h"
#include "platform/WebRequest.h"
#include "services/SoundManager.h"
#include "state/EventRequests.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "tables/GameBalance.h"
#include "tables/ItemDatas.h"

ENGINE_REGISTER_COMPONENT(MissionUI);

void MissionUI::Reflect(engine::TypeBuilder<MissionUI>& builder) {
    builder.Base<LobbyWindow>()
        .Child("_timeText", &MissionUI::_timeText, "TimeText")
        .Child("_pointText", &MissionUI::_pointText, "Progress/PointText")
        .Child("_gaugeImg", &MissionUI::_gaugeImg, "Progress/Gauge")
        .Child("_gaugePoint", &MissionUI::_gaugePoint, "Progress/GaugePoint")
        .Child("_exitBtn", &MissionUI::_exitBtn, "ExitBtn")
        .Child("_box1", &MissionUI::_box1, "Progress/Box1")
        .Child("_box2", &MissionUI::_box2, "Progress/Box2")
        .Child("_box3", &MissionUI::_box3, "Progress/Box3")
        .Child("_missionItem", &MissionUI::_missionItem, "MissionItem")
        .Child("_contentTrans", &MissionUI::_contentTrans, "Scroll/Content");
}

void MissionUI::Awake() {
    LobbyWindow::Awake();
    // The box animations start switched off; SetPointBox enables the one of a box that can be
    // claimed once a load has answered. A box without the component is left as it is.
    for (engine::Button* box : {_box1.Get(), _box2.Get(), _box3.Get()}) {
        if (!box)
            continue;
        if (auto* anim = box->GetGameObject()->GetComponent<engine::Animation>())
            anim->SetEnabled(false);
    }
}

void MissionUI::OnEnable() {
    LobbyWindow::OnEnable();
    // The table is local to this call, so each lambda below takes its own copy of the handler
    // pointer. Buttons that were not found are skipped.
    const std::pair<engine::Button*, void (MissionUI::*)()> buttons[] = {
        {_exitBtn.Get(), &MissionUI::ClickExitBtn},
        {_box1.Get(), &MissionUI::ClickBox1},
        {_box2.Get(), &MissionUI::ClickBox2},
        {_box3.Get(), &MissionUI::ClickBox3},
    };
    for (const auto& [button, handler] : buttons) {
        if (button)
            BindWhileEnabled(button->onClick, [this, h = handler] { (this->*h)(); });
    }
    // Paired with ResumeShipAnim in OnDisable; keep the two calls together.
    if (LobbyHub* hub = LobbyHub::Find())
        hub->PauseShipAnim();
    RequestMission();
}

void MissionUI::OnDisable() {
    LobbyWindow::OnDisable();
    if (LobbyHub* hub = LobbyHub::Find())
        hub->ResumeShipAnim();
    ResetMission();
}

// --- Loading ----------------------------------------------------------------------------------

void MissionUI::MissionRefresh() {
    ResetMission();
    RequestMission();
}

// Gives each load the next number and hands it to the reply, so MissionLoaded can tell a load
// started before a claim's reply from one started after it. The window is tested when the answer
// arrives, because it may be gone by then.
void MissionUI::RequestMission() {
    const int load = ++loadsStarted_;
    engine::Ref<MissionUI> self(this);
    GameData::GetInstance()->Send(
        EventRequests::RequestGetMission{},
        [self, load](const WebRequestPtr& request, const MissionData* mission) {
            if (self)
                self->MissionLoaded(load, request, mission);
        });
}

void MissionUI::MissionLoaded(int load, const WebRequestPtr& request, const MissionData* mission) {
    // Example: load 1 is still waiting when a claim's reply sets boxReleaseLoad_ to 2. The late
    // answer of load 1 leaves the lock alone, since its data may be older than the claim; load 2
    // ends it. While boxReleaseLoad_ is 0 the claim has no reply yet, and no load can end the
    // lock. The release comes before the data is looked at, so a failed load frees the boxes too.
    if (boxClaiming_ && boxReleaseLoad_ > 0 && load >= boxReleaseLoad_) {
        boxClaiming_ = false;
        boxReleaseLoad_ = 0;
    }
    CallbackMission(request, mission);
}

void MissionUI::CallbackMission(const WebRequestPtr& request, const MissionData* mission) {
    if (!mission) {
        // The list stays empty and the boxes do nothing until a load succeeds; the point area
        // keeps what it showed.
        _missionData.reset();
        ResetMission();
        LobbyHub* hub = LobbyHub::Find();
        // A reply that comes after the window was closed raises no notice.
        if (hub && IsShown())
            hub->OpenRequestFailedNotice(request ? request->Error() : std::string());
        return;
    }
    // A copy is kept because box presses read the points and the claim flags long after this
    // callback has returned.
    _missionData = *mission;
    SetUI();
}

// The references are cleared together with the objects, since SetUI searches this list for rows to
// extend and a leftover would count as a row. Calling it with no rows does nothing.
void MissionUI::ResetMission() {
    for (const engine::Ref<MissionItem>& row : _missionItemList) {
        if (row)
            engine::Object::Destroy(row->GetGameObject());
    }
    _missionItemList.clear();
}

// --- Building -------------------------------------------------------------------------------

void MissionUI::SetUI() {
    if (!_missionData)
        return;
    // Two loads may answer one after the other: each builds the list anew.
    ResetMission();
    const MissionData& data = *_missionData;
    for (const Mission& entry : data.mission) {
        bool known = false;
        for (const engine::Ref<MissionItem>& row : _missionItemList) {
            // The call does more than test: on a match it also writes the entry into that row as
            // its second reward. Entries with the indexes 4, 4 and 5 therefore make two rows, the
            // first with two rewards. The search stops at the first match.
            if (row && row->AlreadyHaveMission(entry)) {
                known = true;
                break;
            }
        }
        if (known || !_missionItem)
            continue;
        engine::GameObject* made =
            engine::Object::Instantiate(_missionItem->GetGameObject(), _contentTrans.Get());
        if (!made)
            continue;
        made->SetActive(true);
        made->GetTransform()->SetLocalScale({1, 1, 1});
        auto* row = made->GetComponent<MissionItem>();
        if (!row)
            continue;
        row->SetItem(entry);
        _missionItemList.emplace_back(row);
    }
    // Progress is bound in a second pass, when all rows exist. Each row is offered every record
    // and takes those with its own index; a row with no record keeps the template's look.
    for (const engine::Ref<MissionItem>& row : _missionItemList) {
        if (!row)
            continue;
        for (const UserMission& progress : data.userInfo.mission)
            row->SetProgressOn(progress);
    }

    const int points = data.userInfo.point.current_point;
    // The number stops at 100, the last box's goal: 130 points read "100", and 85 read "85".
    if (_pointText)
        _pointText->text = std::to_string(points >= 100 ? 100 : points);
    if (_gaugePoint)
        _gaugePoint->SetActive(points >= 100);
    if (_gaugeImg)
        _gaugeImg->SetFillAmount(RewardIcon::Fraction(points, 100));

    const std::array<engine::Button*, 3> boxes = {_box1.Get(), _box2.Get(), _box3.Get()};
    for (std::size_t n = 0; n < boxes.size(); ++n) {
        // Entry n of data.point is the reward of box n + 1. With fewer than three entries the
        // remaining bubbles keep their text.
        if (!boxes[n] || n >= data.point.size())
            continue;
        engine::GameObject* text = boxes[n]->GetGameObject()->FindChild("Bubble/Text");
        auto* label = text ? text->GetComponent<engine::Text>() : nullptr;
        if (!label)
            continue;
        const Mission& reward = data.point[n];
        const ItemData* item = GameBalance::itemData
                                   ? GameBalance::itemData->GetItem(reward.reward_item_code)
                                   : nullptr;
        // A reward whose item is not in the table, or a table that is not loaded, leaves the name
        // empty, so a count of 5 reads " x5".
        label->text = (item ? LocalManager::GetStr(item->stringIndex) : std::string()) + " x" +
                      std::to_string(reward.reward_item_count);
    }
    const UserPoint& taken = data.userInfo.point;
    SetPointBox(taken.take_reward_idx_1, kBoxPoints[0], 0, _box1.Get());
    SetPointBox(taken.take_reward_idx_2, kBoxPoints[1], 0, _box2.Get());
    SetPointBox(taken.take_reward_idx_3, kBoxPoints[2], 0, _box3.Get());
    LeftDayCal();
}

// Chooses among three looks from the claim flag and the day's points. For box 2, with a goal of
// 70: flag 0 and 80 points show the notice and play the animation, flag 0 and 60 points show
// neither, and flag 1 shows the opened picture and the check whatever the points are. Check and
// Notice are never on together.
void MissionUI::SetPointBox(int takeRewardId, int targetPoint, float, engine::Button* box) {
    if (!box || !_missionData)
        return;
    engine::GameObject* object = box->GetGameObject();
    const bool claimed = takeRewardId == 1;
    const bool claimable = !claimed && _missionData->userInfo.point.current_point >= targetPoint;
    if (auto* image = object->GetComponent<engine::Image>()) {
        image->sprite = engine::Resources::Load<engine::Sprite>(
            claimed ? "Sprites/Mission/Mission_RewardBox2" : "Sprites/Mission/Mission_RewardBox");
    }
    if (engine::GameObject* check = object->FindChild("Check"))
        check->SetActive(claimed);
    if (engine::GameObject* notice = object->FindChild("Notice"))
        notice->SetActive(claimable);
    if (auto* anim = object->GetComponent<engine::Animation>()) {
        // Claimed: back to the first pose and still; short of points: off; claimable: playing.
        anim->Stop();
        anim->SetEnabled(claimable);
        if (claimable)
            anim->Play();
    }
}

// --- Countdown ------------------------------------------------------------------------------

void MissionUI::LeftDayCal() {
    // The reset falls at 03:00, so the hour decides which day's is next: at 02:59 it is today's,
    // at 03:00 already tomorrow's. The server clock is used here and in the routine, so a wrong
    // device clock does not shift the countdown.
    const platform::DateTime now = GameData::GetInstance()->ServerTime();
    const platform::DateTime day = now.Hour() >= 3 ? now.Date().AddDays(1) : now.Date();
    _endTime = day.AddHours(3);
    // Every SetUI comes through here. Stopping the running routine first keeps a single countdown
    // writing the label.
    StopCoroutine("LeftTImeCalRoutine");
    StartCoroutine("LeftTImeCalRoutine", LeftTImeCalRoutine());
}

std::string MissionUI::LeftTimeText(platform::TimeSpan span) {
    // The routine's last pass can fall a little after the reset, which gives a negative span; it
    // is raised to zero before formatting.
    if (span < platform::TimeSpan::Zero())
        span = platform::TimeSpan::Zero();
    return platform::Format("{0:00}h {1:00}m {2:00}s", span.Hours(), span.Minutes(),
                            span.Seconds());
}

engine::Routine MissionUI::LeftTImeCalRoutine() {
    for (;;) {
        // The rest is worked out anew from the clock on each pass instead of counted down, so late
        // wake-ups do not add up to an error.
        const platform::TimeSpan left = _endTime - GameData::GetInstance()->ServerTime();
        if (_timeText)
            _timeText->text = LeftTimeText(left);
        // Once the reset has passed the label rests at zero until the next load.
        if (left <= platform::TimeSpan::Zero())
            co_return;
        co_await engine::WaitForSecondsRealtime(1.0);
    }
}

// --- Claims ---------------------------------------------------------------------------------

void MissionUI::ClickBox1() {
    ClickBox(1);
}

void MissionUI::ClickBox2() {
    ClickBox(2);
}

void MissionUI::ClickBox3() {
    ClickBox(3);
}

// Takes a box number from 1 to 3, which is also what the server is sent; the arrays use number -
// 1. A press does nothing without loaded data, while another claim waits, when the box is already
// taken or when points are short: box 2 with 69 points returns, with 70 it goes on. One lock
// covers all three boxes.
void MissionUI::ClickBox(int number) {
    if (!_missionData || boxClaiming_)
        return;
    const UserPoint& point = _missionData->userInfo.point;
    const int flags[3] = {point.take_reward_idx_1, point.take_reward_idx_2,
                          point.take_reward_idx_3};
    if (flags[number - 1] != 0 || point.current_point < kBoxPoints[number - 1])
        return;
    boxClaiming_ = true;
    boxReleaseLoad_ = 0;
    engine::Ref<MissionUI> self(this);
    const bool sent = GameData::GetInstance()->Send(
        EventRequests::RequestGetMissionPointClear{
            .missionIdx = number,
            .slotTimeLong = GameData::GetInstance()->ServerTime().ToFileTime().value_or(0)},
        [self](const WebRequestPtr& request) {
            if (self)
                self->CallbackMissionClear(request);
        });
    // A claim that was not sent gets no later load to unlock it, so the lock is dropped at once.
    if (!sent)
        boxClaiming_ = false;
}

// The money and the missions are read again even when the claim failed, so the window returns to
// the server's state in both cases. The money callback holds no reference to this window and looks
// the hub up itself, so it can outlive the window.
void MissionUI::CallbackMissionClear(const WebRequestPtr& request) {
    const bool ok = request && request->Succeeded();
    if (ok)
        SoundManager::GetInstance()->PlayEffectSound("LOBBY_getitem");
    GameData::GetInstance()->GetMoneyInfoFromServer([](const WebRequestPtr&, bool) {
        if (LobbyHub* hub = LobbyHub::Find())
            hub->ResetMainLobbyCurrency();
    });
    // The box stays locked until a load started from here on has answered.
    boxReleaseLoad_ = loadsStarted_ + 1;
    LobbyHub* hub = LobbyHub::Find();
    if (hub)
        hub->MissionReset();
    // MissionReset may already have started a load here, which shows as a higher loadsStarted_.
    // Only if it did not, or there is no hub, does the window start its own, so the lock has a
    // load to wait for without asking twice.
    if (loadsStarted_ < boxReleaseLoad_)
        MissionRefresh();
    if (!ok && hub)
        hub->OpenRequestFailedNotice(request ? request->Error() : std::string());
}

void MissionUI::ClickExitBtn() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    if (LobbyHub* hub = LobbyHub::Find())
        hub->EventReceivableCheck();
    // The rows and the ship animation are left to OnDisable.
    GetGameObject()->SetActive(false);
}
