#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// What the attendance day cells (`AttendenceItem` of the 30-day page, `DailyAttendItem` of the
/// daily event) share: their widgets, the day with today's frame, and the look of a taken day.
/// Each kind fills its reward and makes its claim itself.
class AttendDayCell : public engine::Component {
    ENGINE_COMPONENT(AttendDayCell)
public:
    static void Reflect(engine::TypeBuilder<AttendDayCell>& builder);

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

    /// Finds the cell's widgets once and remembers the background it came with.
    void Init();

protected:
    /// A taken day is stamped on the grey background without its icon and count; a day not
    /// taken shows them on the background the cell came with.
    void SetReceivedLook(bool isReceived);
    /// Shows the day's number, framed when it is `today`.
    void SetDayLook(int day, int today);

private:
    std::shared_ptr<engine::Sprite> _normalBgSpr;
    bool _inited = false;
};
