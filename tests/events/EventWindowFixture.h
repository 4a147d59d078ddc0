#pragma once

// The event window as the home screen opens it: the attendance record and the running events
// set before the lobby loads, the event information answered as the server would, and the
// window's tabs, pages and cells read back.

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common_ui/GeneralTabUI.h"
#include "engine/core/Transform.h"
#include "events/AttendenceUI.h"
#include "events/RewardWindowFixture.h"
#include "platform/Format.h"
#include "state/UserAttendance.h"
#include "state/UserEventData.h"
#include "tables/GameBalance.h"
#include "tables/ItemDatas.h"

class EventWindowFixture : public RewardWindowFixture {
protected:
    static constexpr const char* kWindow = "AttendenceUI";
    static constexpr const char* kInfo = "event/info/77";
    static constexpr int kGold = 2010006;
    static constexpr int kJewel = 2020007;

    /// A 30-day record: day d pays d x 100 gold; today is `serialCount`, taken when `taken`.
    void Attendance(int serialCount, int taken) {
        UserAttendance attendance;
        attendance.items.emplace();
        for (int day = 1; day <= AttendenceUI::kDayCells; ++day)
            attendance.items->push_back(
                {.item_code = kGold, .item_count = day * 100, .serial_count = day});
        attendance.userInfo =
            std::vector<AttendanceUserInfo>{{.serialCount = serialCount, .isTakeReward = taken}};
        data_->myAttendance = attendance;
    }
    /// A running-event row of `type` with its dates and bonus reward.
    void RunningEvent(int type, const std::string& start, const std::string& end, int item = 0,
                      int count = 0) {
        data_->_eventData.push_back({.event_type = type,
                                     .event_start_date = start,
                                     .event_end_date = end,
                                     .is_show_event = 1,
                                     .special_setting_1 = item,
                                     .special_setting_2 = count});
    }
    /// Event information with the given types able (each block otherwise empty).
    static nlohmann::json Info(std::initializer_list<int> able = {}) {
        nlohmann::json info = nlohmann::json::object();
        for (const int type : {1, 2, 3, 7, 8})
            info["type" + std::to_string(type)] = {{"isEventAble", 0}};
        for (const int type : able)
            info["type" + std::to_string(type)]["isEventAble"] = 1;
        return info;
    }
    /// Loads the lobby, answers its badge reading with `badges` and opens the window with the
    /// home screen's attendance button.
    void OpenWindow(const std::string& badges = R"({"eventAttendance":0,"eventGrowup":0})") {
        Enter();
        if (!data_->myAttendance) {
            ASSERT_TRUE(AnswerHeld("users/attendance/info/77", std::nullopt));
        }
        ASSERT_TRUE(AnswerHeld("event/info/user/77", badges));
        TapPath("MainLobby/TopLeftButtons/AttendButton");
        ASSERT_TRUE(Shown(kWindow));
    }
    /// Answers the window's waiting event-information request (nothing: a failed transfer).
    bool AnswerInfo(const std::optional<nlohmann::json>& info) {
        return AnswerHeld(kInfo, info ? std::optional<std::string>(info->dump()) : std::nullopt);
    }
    void Close() {
        TapPath("AttendenceUI/CloseBtn");
        ASSERT_FALSE(Shown(kWindow));
    }
    AttendenceUI* Window() { return Get<AttendenceUI>(kWindow); }
    /// The event types of the window's event tabs, in creation order.
    std::vector<int> TabTypes() {
        std::vector<int> types;
        for (const auto& [type, tab] : Window()->_dynamicTabs)
            types.push_back(type);
        return types;
    }
    GeneralTabUI* Tab(int type) { return Window()->EventTab(type); }
    /// Whether a tab shows its selected look.
    static bool Selected(GeneralTabUI* tab) {
        return tab && tab->_Image && tab->_Image->sprite &&
               tab->_Image->sprite->Path() == "Sprites/Event/Event_TabOn";
    }
    static bool BadgeOn(GeneralTabUI* tab) {
        engine::GameObject* notice = tab ? tab->GetGameObject()->FindChild("Notice") : nullptr;
        return notice && notice->ActiveSelf();
    }
    /// Which page shows: "Day28", an event page's name, or "" for none.
    std::string PageShown() {
        std::string shown;
        for (const char* page : {"Day28", "DailyAttendEvent", "GrowUpEvent", "PickUpEvent",
                                 "HeroGachaEvent", "NewPickUpEvent"}) {
            if (Shown(std::string("AttendenceUI/Pages/") + page))
                shown += (shown.empty() ? "" : "+") + std::string(page);
        }
        return shown;
    }
    static std::string ItemName(int code) {
        return LocalManager::GetStr(GameBalance::itemData->GetItem(code)->stringIndex);
    }
    /// Steps `seconds` of game time.
    void StepSeconds(double seconds) { H().StepFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
};
