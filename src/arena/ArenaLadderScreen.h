#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "arena/ArenaLadder.h"
#include "arena/HeroArenaLadder.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "platform/DateTime.h"
#include "state/RequestCallback.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// A ladder's main screen, the arena's (ArenaUI) or the hero arena's (HeroArenaUI): the
/// season's ranking ten rows at a time, the player's own row, the season number and countdown,
/// a fixed message, and the buttons start (refused while the season is closed or in its
/// settlement window; otherwise the match list behind the loading overlay's two seconds),
/// battle record, season reward and back (to the arena chooser). When created it makes sure the
/// server holds an arena defence deck. Each showing asks for the ranking once; only the reply of
/// the current showing is taken, and it rebuilds the list from the top.
template <class Ladder>
class ArenaLadderScreen : public engine::Component {
public:
    using RankData = typename Ladder::RankData;
    using RankItem = typename Ladder::RankItem;

    /// Rows per page of the ranking.
    static constexpr int kPageRows = 10;
    /// Seconds of game time the loading overlay shows before the match list opens.
    static constexpr float kStartSeconds = 2.0f;

    engine::Ref<engine::Button> _startBtn;
    engine::Ref<engine::Button> _battleRecordBtn;
    engine::Ref<engine::Button> _rewardBtn;
    engine::Ref<engine::Button> _backBtn;
    /// The player's own row.
    engine::Ref<RankItem> _myRankItem;
    engine::Ref<engine::ScrollRect> _scroll;
    /// The parent of the list's rows.
    engine::Ref<engine::RectTransform> _parent;
    /// The hidden template of a list row.
    engine::Ref<RankItem> _rankItemBase;
    /// The rows shown, in order.
    std::vector<engine::Ref<RankItem>> _rankItemList;
    engine::Ref<engine::Text> _timeText;
    engine::Ref<engine::Text> _seasonText;
    engine::Ref<engine::Text> _messageText;
    /// The mark on the reward button: a reward waits.
    engine::Ref<engine::GameObject> _isGotRewardIcon;
    /// The list's viewport, and the panel shown instead of it.
    engine::Ref<engine::GameObject> _rankObj;
    engine::Ref<engine::GameObject> _rankWaitObj;
    engine::Ref<engine::Text> _rankWaitText;
    /// The last ranking received; kept across showings until a new one arrives.
    std::optional<RankData> _arenaRankData;
    engine::Ref<typename Ladder::BattleMatch> _arenaBattleMatch;
    engine::Ref<typename Ladder::Revenge> _arenaRevenge;
    engine::Ref<typename Ladder::RewardUI> _arenaRewardUI;
    /// The page step of the list: 1 after each hiding.
    int _currentStep = 1;
    /// The season's end.
    platform::DateTime _endTime;

    /// The ranking reply: a reply that reads rebuilds the list and the own row; a failed or
    /// unreadable one shows the wait panel and clears the own row, keeping the player's score
    /// and the ranking held before. Then the countdown from the ranking held.
    void GetRankList(const WebRequestPtr& www, bool ok);
    /// Adds the rows of the current page step and sets the wait panel, the season title and
    /// the reward mark.
    void SetRankList();
    /// The own row and the player's score from the own entry.
    void MyRankSet();
    /// The scroll view's handler: dragged past its bottom end with rows still missing, the next
    /// page is added.
    void ListLoadMore(glm::vec2 position);
    /// Destroys the rows and rewinds the list to its top and to page step 1.
    void ResetItem();
    /// Stores the season-reward state in the own entry and shows the reward mark for 0 (a
    /// reward waits); 1 and -1 hide it.
    void SetRewardIcon(int isGot);

    void ClickStartBtn();
    void ClickBattleRecord();
    void ClickRewardBtn();
    void ClickBackBtn();

    /// The widget fields shared by both screens and their child paths, for the screen type's
    /// Reflect.
    static void ReflectLadder(engine::TypeBuilder<typename Ladder::Screen>& builder);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// After each ranking reply, once the countdown is set (the arena's hall-of-fame button).
    virtual void AfterRankReply() {}
    /// A window over the screen is open, so the back key waits.
    virtual bool WindowOpen() const;
    /// The season held is running (not 0).
    bool SeasonRunning() const { return _arenaRankData && _arenaRankData->season != 0; }
    /// The notice of a refused start or battle record.
    static void OpenRefusedNotice();

private:
    /// The defence deck the arena's opponents fight against: sent again as it is, or the normal
    /// deck's array in its place when no unit is placed in it.
    static void SaveDefenceDeck();
    void ShowRankList(bool shown);

    /// The showing whose ranking reply is awaited; replies of earlier showings are dropped.
    std::uint64_t showing_ = 0;
    /// The current showing's reply has been taken: the list may load more pages.
    bool listReady_ = false;
};

extern template class ArenaLadderScreen<ArenaLadder>;
extern template class ArenaLadderScreen<HeroArenaLadder>;
