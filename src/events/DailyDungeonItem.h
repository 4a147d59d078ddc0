#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class GeneralTabUI;

/// A gold or jewel row of the daily dungeon screen: the next stage of its ladder out of the
/// ladder's length, a start button and an auto-repeat toggle. Its kind and the start button's two
/// sprites come from the layout.
class DailyDungeonItem : public engine::Component {
    ENGINE_COMPONENT(DailyDungeonItem)
public:
    static void Reflect(engine::TypeBuilder<DailyDungeonItem>& builder);

    enum class DailyType : int { Daily_Gold = 0, Daily_Gem = 1 };

    DailyType _dailyType = DailyType::Daily_Gold;
    bool _isAuto = false;
    std::shared_ptr<engine::Sprite> _startBtnEnable;
    std::shared_ptr<engine::Sprite> _startBtnDisable;

    engine::Ref<engine::Text> _stageText;     ///< "StageNum/Text"
    engine::Ref<engine::Button> _startBtn;    ///< "StartBtn"
    engine::Ref<engine::Text> _startBtnText;  ///< "StartBtn/Text"
    engine::Ref<engine::Button> _autoBtn;     ///< "AutoBattle/AutoBtn"
    engine::Ref<GeneralTabUI> _autoLook;      ///< the auto button's look

    /// Shows the next stage `cnt` of the row's ladder.
    void SetInfo(int cnt);
    void CilckBattleStart();
    void ClickAutoBtn();

    /// The stage text and start button of a ladder of `length` stages whose next stage is `cnt`:
    /// "STAGE  cnt /length" and a start while cnt is at most the length, "STAGE COMPLETE" and a
    /// disabled start after the last stage.
    static void SetLadder(engine::Text* stageText, engine::Button* startBtn,
                          engine::Text* startBtnText, const std::shared_ptr<engine::Sprite>& enable,
                          const std::shared_ptr<engine::Sprite>& disable, int cnt, int length);
    /// Flips an auto-repeat toggle and gives its button the matching look.
    static void FlipAuto(bool& isAuto, GeneralTabUI* look);

protected:
    void Awake() override;
    void OnEnable() override;
};

ENGINE_ENUM_NAMES(DailyDungeonItem::DailyType, Daily_Gold, Daily_Gem);
