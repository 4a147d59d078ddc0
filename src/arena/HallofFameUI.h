#pragma once

#include <array>
#include <optional>
#include <vector>

#include "common_ui/LobbyWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "state/HallofFameDataList.h"
#include "state/RequestCallback.h"

class HallofFamePageBtn;
class HallofFameRankerItem;
class HallofFameRecentRanker;

/// The hall of fame of finished arena seasons, latest first: page 1 shows the latest season
/// (its winner on the model stage) and the season before as a card; each further page shows up
/// to five older seasons as cards, leaving out seasons without players. Five numbered page
/// buttons, in groups of five moved by the arrows, choose the page. `OpenHoF` only asks for the
/// list; the window shows itself, holding the lobby's open-popup flag, on page 1 with the first
/// group when a list arrives whose latest season has players, and stays closed otherwise. Its
/// arrow and exit handlers are attached once per showing, however many lists arrive meanwhile.
class HallofFameUI : public LobbyWindow {
    ENGINE_COMPONENT(HallofFameUI)
public:
    static void Reflect(engine::TypeBuilder<HallofFameUI>& builder);

    /// Page buttons per group.
    static constexpr int kPageButtons = 5;

    engine::Ref<HallofFameRecentRanker> _recentRanker;
    engine::Ref<engine::Button> _exitBtn;
    std::array<engine::Ref<HallofFamePageBtn>, kPageButtons> _page;
    engine::Ref<engine::Button> _arrowLeft;
    engine::Ref<engine::Button> _arrowRight;
    /// Set on the template: the card of page 1's second season, the latest-season panel, the
    /// panel of that card, the list of older seasons, the hidden card template and the cards'
    /// parent.
    engine::Ref<HallofFameRankerItem> _firstPageRankerItem;
    engine::Ref<engine::GameObject> _recentRankerObj;
    engine::Ref<engine::GameObject> _beforeRankerObj;
    engine::Ref<engine::GameObject> _pastRankerScrollObj;
    engine::Ref<HallofFameRankerItem> _base;
    engine::Ref<engine::RectTransform> _parent;

    /// The list last shown.
    std::optional<HallofFameDataList> _hofDataList;
    /// The cards of the page shown (pages 2 and up).
    std::vector<engine::Ref<HallofFameRankerItem>> _rankerList;
    int _lastPage = 1;
    int _currentPage = 1;
    /// The group of page buttons shown, from 0: group g shows pages 5g + 1 to 5g + 5.
    int _pageStep = 0;

    /// Sends the hall-of-fame request; the window opens from its reply.
    void OpenHoF();
    /// The reply's handler: a list whose latest season has players is shown on page 1.
    void CallbackHoF(const WebRequestPtr& www, bool isSuccess);
    void SetFirstPage();
    void SetRankerList();
    void ResetList();
    void PageSetting();
    /// Shows page `num` (the page buttons' action).
    void SetPage(int num);
    void ClickLeftBtn();
    void ClickRightBtn();
    void ClickExit();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    int SeasonCount() const;
    /// The last group of page buttons that an arrow can reach.
    int LastPageStep() const { return (SeasonCount() + 2) / 25; }
    void ShowArrow(const engine::Ref<engine::Button>& arrow, bool shown);
};
