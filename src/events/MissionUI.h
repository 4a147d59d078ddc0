#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common_ui/LobbyWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/DateTime.h"
#include "state/MissionData.h"
#include "state/RequestCallback.h"

class MissionItem;

/// The daily missions window: the day's missions with their progress and rewards, the day's
/// points on a gauge with three reward boxes at 35, 70 and 100 points, and the countdown to the
/// next daily reset at 03:00 of the server clock. Everything lives on the server: the window
/// loads it with one request when shown and reloads it after every claim.
class MissionUI : public LobbyWindow {
    ENGINE_COMPONENT(MissionUI)
public:
    static void Reflect(engine::TypeBuilder<MissionUI>& builder);

    /// The points of boxes 1, 2 and 3.
    static constexpr int kBoxPoints[3] = {35, 70, 100};

    engine::Ref<engine::Text> _timeText;            ///< "TimeText"
    engine::Ref<engine::Text> _pointText;           ///< "Progress/PointText"
    engine::Ref<engine::Image> _gaugeImg;           ///< "Progress/Gauge"
    engine::Ref<engine::GameObject> _gaugePoint;    ///< "Progress/GaugePoint"
    engine::Ref<engine::Button> _exitBtn;           ///< "ExitBtn"
    engine::Ref<engine::Button> _box1;              ///< "Progress/Box1"
    engine::Ref<engine::Button> _box2;              ///< "Progress/Box2"
    engine::Ref<engine::Button> _box3;              ///< "Progress/Box3"
    engine::Ref<MissionItem> _missionItem;          ///< "MissionItem", the hidden row template
    engine::Ref<engine::GameObject> _contentTrans;  ///< "Scroll/Content", the list

    /// The last missions received; empty before the first load and after a failed one.
    std::optional<MissionData> _missionData;
    /// The rows, in the order they were made.
    std::vector<engine::Ref<MissionItem>> _missionItemList;
    /// The next daily reset on the server clock.
    platform::DateTime _endTime;

    /// Destroys the rows and asks for the missions again.
    void MissionRefresh();
    /// A mission load answered: the missions (nullptr when it failed) are shown.
    void CallbackMission(const WebRequestPtr& request, const MissionData* mission);
    /// Builds rows, gauge, boxes and countdown from _missionData.
    void SetUI();
    /// One box's look: claimed, short of points or claimable. `boxPosX` is not read.
    void SetPointBox(int takeRewardId, int targetPoint, float boxPosX, engine::Button* box);
    /// The next reset and its countdown.
    void LeftDayCal();
    void ClickBox1();
    void ClickBox2();
    void ClickBox3();
    /// After a box claim: the reward sound when it went through (the failure notice when it did
    /// not), the money and the missions reloaded.
    void CallbackMissionClear(const WebRequestPtr& request);
    void ClickExitBtn();
    /// Destroys every row.
    void ResetMission();

    /// The countdown's text for a span: hours, minutes and seconds of two digits each ("05h
    /// 07m 09s"); a span that has run out reads "00h 00m 00s".
    static std::string LeftTimeText(platform::TimeSpan span);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RequestMission();
    void MissionLoaded(int load, const WebRequestPtr& request, const MissionData* mission);
    void ClickBox(int number);
    engine::Routine LeftTImeCalRoutine();

    /// Mission loads started so far; each reply knows its number.
    int loadsStarted_ = 0;
    /// A box claim waits: from its tap until the first load started after its reply answers.
    bool boxClaiming_ = false;
    int boxReleaseLoad_ = 0;
};
