#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/EventDailyInfo.h"
#include "state/RequestCallback.h"

/// A cell of the daily attendance event: one of the seven days, or the bonus cell that pays
/// after the seventh. A day cell whose reward waits, and a bonus cell past the seventh day,
/// claim by themselves half a second after each fill; taps never claim. The server decides
/// what a claim grants.
class DailyAttendItem : public engine::Component {
    ENGINE_COMPONENT(DailyAttendItem)
public:
    static void Reflect(engine::TypeBuilder<DailyAttendItem>& builder);

    engine::Ref<engine::Image> _bgImage;          ///< "Bg", also the cell's button
    engine::Ref<engine::Button> _bgBtn;           ///< "Bg"
    engine::Ref<engine::Image> _itemIcon;         ///< "Icon"
    engine::Ref<engine::Text> _dayText;           ///< "DayText"
    engine::Ref<engine::Text> _countText;         ///< "CountText"
    engine::Ref<engine::Text> _bubbleText;        ///< "Bubble/Text"
    engine::Ref<engine::GameObject> _stampObj;    ///< "Stamp"
    engine::Ref<engine::GameObject> _todayFrame;  ///< "TodayFrame"
    /// The background of a taken day, set on the cell.
    std::shared_ptr<engine::Sprite> _grayBgSpr;

    int _day = 0;
    bool _isReceivable = false;
    EventDailyInfo _reward;

    /// Finds the cell's widgets once and remembers the background it came with.
    void Init();
    /// Fills a day cell.
    void SetItem(const EventDailyInfo& reward, int serialCount, int day, bool isReceivable,
                 bool isReceived);
    /// Fills the bonus cell: never receivable by tap; past the seventh day (`day` 8 or more)
    /// and not yet received it claims by itself. Without a running-event row of the attendance
    /// event the cell shows no reward.
    void SetSpecialItem(bool isReceived, int day);
    /// Sends the claim.
    void ReceiveAttendance();
    void RecevieAttendanceCallback(const WebRequestPtr& www, bool isSuceess);
    void RecevieNoticeCallback(const WebRequestPtr& www, bool isSuceess);
    /// Bound to the cell's button: does nothing.
    void ClickItem() {}

private:
    engine::Routine Recieve();
    void SetReceivedLook(bool isReceived);
    void SetRewardLook();

    std::shared_ptr<engine::Sprite> _normalBgSpr;
    bool _inited = false;
};
