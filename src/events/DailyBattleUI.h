#pragma once

#include "common_ui/LobbyWindow.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "state/RequestCallback.h"

class DailyDungeonEvent;
class DailyDungeonItem;

/// The daily dungeon screen of the adventure hub: the gold and jewel ladders and, while the
/// server announces one, the event dungeon. Each opening asks for the progress; the reply fills
/// the rows and stays in GameData::_dailyInfo for the battle scene.
class DailyBattleUI : public LobbyWindow {
    ENGINE_COMPONENT(DailyBattleUI)
public:
    static void Reflect(engine::TypeBuilder<DailyBattleUI>& builder);

    engine::Ref<engine::Button> _backBtn;  ///< "BackBtn"
    /// The rows, wired in the layout.
    engine::Ref<DailyDungeonItem> _dailyGold;
    engine::Ref<DailyDungeonItem> _dailyGem;
    engine::Ref<DailyDungeonEvent> _dailyEvent;
    /// Whether a daily-dungeon event runs, as the hub last said.
    bool _isEvent = false;

    /// Keeps the hub's event flag and asks for the progress.
    void SetDailyBattle(bool isEvent);
    /// The progress reply: fills the rows from GameData::_dailyInfo when it read.
    void SetDailyCount(const WebRequestPtr& www, bool isSuccess);
    void ClickBackBtn();

protected:
    void OnBackKey() override;
    void OnEnable() override;
};
