#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/DateTime.h"

class DailyInfo;
class GeneralTabUI;

/// The event row of the daily dungeon screen, shown while the server announces an event dungeon:
/// its name, the next stage out of the event's stage count, a countdown to its end, a start
/// button and an auto-repeat toggle. At the end the start is disabled.
class DailyDungeonEvent : public engine::Component {
    ENGINE_COMPONENT(DailyDungeonEvent)
public:
    static void Reflect(engine::TypeBuilder<DailyDungeonEvent>& builder);

    bool _isAuto = false;
    std::shared_ptr<engine::Sprite> _startBtnEnable;
    std::shared_ptr<engine::Sprite> _startBtnDisable;
    /// The event's end.
    platform::DateTime _endTime;

    engine::Ref<engine::Text> _nameText;      ///< "Title/Text"
    engine::Ref<engine::Text> _timeText;      ///< "TimeLabel/Text"
    engine::Ref<engine::Text> _stageText;     ///< "Dungeon/StageNum/Text"
    engine::Ref<engine::Button> _startBtn;    ///< "Dungeon/StartBtn"
    engine::Ref<engine::Text> _startBtnText;  ///< "Dungeon/StartBtn/Text"
    engine::Ref<engine::Button> _autoBtn;     ///< "Dungeon/AutoBattle/AutoBtn"
    engine::Ref<GeneralTabUI> _autoLook;

    void SetUI(const DailyInfo& info);
    void CilckBattleStart();
    void ClickAutoBtn();
    /// The countdown: at once, then every second while the row is shown.
    engine::Routine LeftTImeCalRoutine();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    /// Whether the event's end has come by the server clock.
    bool Ended() const;
    /// Disables the start once the event has ended.
    void CloseAtEnd();
};
