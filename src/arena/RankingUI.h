#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "common_ui/LobbyWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "platform/DateTime.h"
#include "state/ArenaRankInfoData.h"
#include "state/BossRankInfoData.h"
#include "state/HeroArenaRankInfoData.h"
#include "state/RequestCallback.h"

class ArenaRankItem;
class BossRaidRankItem;
class GeneralTabUI;
class HeroArenaRankItem;

/// The lobby's ranking window (the home screen's rank button): four tabs, the arena, the hero
/// arena and the boss-raid personal rankings and the guild raid ranking. A list tab loads its
/// list each time it is chosen, shows ten rows at a time with the next ten added as the list is
/// pulled past its end, pins the player's own row and counts down to the season's end; the guild
/// tab only shows the guild ranking, which loads itself. The window reopens on the tab shown
/// last (the arena's the first time) and loads it again. The lobby diorama stands still while
/// the window is shown.
class RankingUI : public LobbyWindow {
    ENGINE_COMPONENT(RankingUI)
public:
    static void Reflect(engine::TypeBuilder<RankingUI>& builder);

    /// The tab shown.
    enum class RankState {
        None = 0,
        RS_Arena = 1,
        RS_Raid = 2,
        RS_GuildRaid = 3,
        RS_HeroArena = 4
    };

    /// Rows per page.
    static constexpr int kPageRows = 10;

    engine::Ref<GeneralTabUI> _arenaRankTab;
    engine::Ref<GeneralTabUI> _raidRankTab;
    engine::Ref<GeneralTabUI> _heroArenaTab;
    engine::Ref<GeneralTabUI> _guildTab;
    engine::Ref<engine::Button> _exitBtn;

    engine::Ref<engine::Text> _arenaTimeText;
    engine::Ref<engine::GameObject> _arenaRankRootObj;
    engine::Ref<ArenaRankItem> _myArenaRankItem;
    engine::Ref<engine::ScrollRect> _arenaScroll;
    engine::Ref<engine::RectTransform> _arenaParent;
    engine::Ref<ArenaRankItem> _arenaRankItemBase;
    std::vector<engine::Ref<ArenaRankItem>> _arenaRankItemList;
    engine::Ref<engine::GameObject> _arenaRankObj;
    engine::Ref<engine::GameObject> _arenaRankWaitObj;
    std::optional<ArenaRankInfoData> _arenaRankData;
    int _currentStepArena = 1;

    engine::Ref<engine::Text> _heroArenaTimeText;
    engine::Ref<engine::GameObject> _heroArenaRankRootObj;
    engine::Ref<HeroArenaRankItem> _myHeroArenaRankItem;
    engine::Ref<engine::ScrollRect> _heroArenaScroll;
    engine::Ref<engine::RectTransform> _heroArenaParent;
    engine::Ref<HeroArenaRankItem> _heroArenaRankItemBase;
    std::vector<engine::Ref<HeroArenaRankItem>> _heroArenaRankItemList;
    engine::Ref<engine::GameObject> _heroArenaRankObj;
    engine::Ref<engine::GameObject> _heroArenaRankWaitObj;
    std::optional<HeroArenaRankInfoData> _heroArenaRankData;
    int _currentStepHeroArena = 1;

    engine::Ref<engine::Text> _timeText;
    engine::Ref<BossRaidRankItem> _myRankItem;
    engine::Ref<engine::ScrollRect> _raidScroll;
    engine::Ref<engine::RectTransform> _raidParent;
    engine::Ref<BossRaidRankItem> _raidRankItemBase;
    std::vector<engine::Ref<BossRaidRankItem>> _rankItemList;
    std::optional<BossRankInfoData> _bossRankData;
    engine::Ref<engine::GameObject> _raidRankObj;
    engine::Ref<engine::GameObject> _raidRankWaitObj;
    int _currentStepRaid = 1;
    /// The boss-raid tab's panel and the guild ranking panel (set on the template).
    engine::Ref<engine::GameObject> _bossRankObj;
    engine::Ref<engine::GameObject> _guildRankUI;

    RankState _rankState = RankState::None;
    platform::DateTime _arenaEndTime;
    platform::DateTime _heroArenaEndTime;
    platform::DateTime _endTime;

    void ClickArenaTab();
    void ClickHeroArenaTab();
    void ClickRaidTab();
    void ClickGuildTab();
    /// The lists' replies: one that reads rebuilds its list from the top and fills the own row;
    /// a failed or unreadable one shows the wait panel and empties the own row. Then the
    /// countdown from the tab's last reply.
    void GetRankList(const WebRequestPtr& www, bool success);
    void GetHeroArenaRankList(const WebRequestPtr& www, bool success);
    void GetRankListRaid(const WebRequestPtr& www, bool success);
    void SetRankListArena();
    void SetHeroArenaRankList();
    void SetRankListRaid();
    void MyRankSetArena();
    void MyHeroArenaRankSet();
    void MyRankSetRaid();
    void ArenaListLoadMore(glm::vec2 position);
    void HeroArenaListLoadMore(glm::vec2 position);
    void RaidListLoadMore(glm::vec2 position);
    void ResetItemArena();
    void ResetItemHeroArena();
    void ResetItemRaid();
    /// The countdowns, one routine per tab, restarted by each reply; parts signed.
    void LeftDayCalArena();
    void LeftDayCalHeroArena();
    void LeftDayCal();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The looks of the four tabs with `chosen` selected, and the panel of each shown or hidden.
    void ShowTab(RankState chosen);
    void ResetAll();
};
