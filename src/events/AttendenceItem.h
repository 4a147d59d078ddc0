#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/AttendanceReward.h"

/// One day cell of the 30-day attendance page: the day's reward, stamped once taken, framed on
/// today. Today's cell, while its reward waits, claims it by itself half a second after it was
/// filled, or at once when tapped.
class AttendenceItem : public engine::Component {
    ENGINE_COMPONENT(AttendenceItem)
public:
    static void Reflect(engine::TypeBuilder<AttendenceItem>& builder);

    /// What a claim calls: the day and its reward row.
    using ClaimCallback = std::function<void(int day, const AttendanceReward& reward)>;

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
    AttendanceReward _reward;

    /// Finds the cell's widgets once and remembers the background it came with.
    void Init();
    /// Fills the cell. `serialCount` is today's day (its frame); a receivable cell with
    /// `autoClaim` claims by itself 0.5 s later, unless it was tapped meanwhile.
    void SetItem(const AttendanceReward& reward, int day, int serialCount, bool isReceivable,
                 bool isReceived, ClaimCallback callback, bool autoClaim);
    /// A tap: claims at once when the cell is receivable, else nothing.
    void ClickItem();

protected:
    void OnEnable() override;

private:
    engine::Routine RecieveReward();

    ClaimCallback _callback;
    std::shared_ptr<engine::Sprite> _normalBgSpr;
    bool _inited = false;
};
