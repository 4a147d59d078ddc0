/*
 * Requests the season list, keeps it in _hofDataList and splits it into pages. CallbackHoF checks
 * and stores a reply, then draws page 1 and the page buttons. From there a page button leads to
 * SetPage, which picks SetFirstPage or SetRankerList, while the arrows change only _pageStep and
 * redraw the buttons through PageSetting. The page count and the last button group both derive
 * from the number of seasons, so the list must be stored before either is worked out.
 */
#include "arena/HallofFameUI.h"

#include <algorithm>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "arena/HallofFamePageBtn.h"
#include "arena/HallofFameRankerItem.h"
#include "arena/HallofFameRecentRanker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "platform/WebRequest.h"
#include "state/GameData.h"
#include "state/RankRequests.h"

ENGINE_REGISTER_COMPONENT(HallofFameUI);

void HallofFameUI::Reflect(engine::TypeBuilder<HallofFameUI>& builder) {
    builder.Base<LobbyWindow>()
        .Child("_recentRanker", &HallofFameUI::_recentRanker, "RecentRanker")
        .Child("_exitBtn", &HallofFameUI::_exitBtn, "ExitBtn")
        .Child("_arrowLeft", &HallofFameUI::_arrowLeft, "Page/ArrowLeft")
        .Child("_arrowRight", &HallofFameUI::_arrowRight, "Page/ArrowRight")
        .Field("_firstPageRankerItem", &HallofFameUI::_firstPageRankerItem)
        .Field("_recentRankerObj", &HallofFameUI::_recentRankerObj)
        .Field("_beforeRankerObj", &HallofFameUI::_beforeRankerObj)
        .Field("_pastRankerScrollObj", &HallofFameUI::_pastRankerScrollObj)
        .Field("_base", &HallofFameUI::_base)
        .Field("_parent", &HallofFameUI::_parent);
}

namespace {

void ShowHallofFamePart(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

}  // namespace

void HallofFameUI::Awake() {
    LobbyWindow::Awake();
    for (int i = 0; i < kPageButtons; ++i) {
        engine::GameObject* button =
            GetGameObject()->FindChild("Page/Page_" + std::to_string(i + 1));
        // A button that is not found leaves a null entry, which is why each use of _page tests it.
        _page[i] = engine::Ref<HallofFamePageBtn>(button ? button->GetComponent<HallofFamePageBtn>()
                                                         : nullptr);
    }
    // Both arrows stay hidden until CallbackHoF knows how many button groups there are.
    ShowArrow(_arrowLeft, false);
    ShowArrow(_arrowRight, false);
}

void HallofFameUI::OnEnable() {
    LobbyWindow::OnEnable();
    // Once per showing: a second list arriving while the window is shown attaches nothing more.
    if (_arrowLeft)
        BindWhileEnabled(_arrowLeft->onClick, [this] { ClickLeftBtn(); });
    if (_arrowRight)
        BindWhileEnabled(_arrowRight->onClick, [this] { ClickRightBtn(); });
    if (_exitBtn)
        BindWhileEnabled(_exitBtn->onClick, [this] { ClickExit(); });
}

void HallofFameUI::OpenHoF() {
    // The reply may arrive after this window is gone, so the handler holds a Ref and tests it
    // instead of using a bare this.
    engine::Ref<HallofFameUI> self(this);
    GameData::GetInstance()->Send(RankRequests::RequestGetHallofFame{},
                                  [self](const WebRequestPtr& www, bool ok) {
                                      if (self)
                                          self->CallbackHoF(www, ok);
                                  });
}

int HallofFameUI::SeasonCount() const {
    return _hofDataList ? static_cast<int>(_hofDataList->data.size()) : 0;
}

void HallofFameUI::ShowArrow(const engine::Ref<engine::Button>& arrow, bool shown) {
    if (arrow)
        arrow->GetGameObject()->SetActive(shown);
}

void HallofFameUI::CallbackHoF(const WebRequestPtr& www, bool isSuccess) {
    if (!isSuccess || !www)
        return;
    // The reply is read into a local first, so one that is unreadable or has no players in its
    // latest season leaves the stored list and the page shown as they were.
    auto list = RankRequests::ReadHallOfFame(www->Text());
    if (!list || list->data.empty() || list->data.front().users.empty())
        return;
    _hofDataList = std::move(list);
    SetFirstPage();
    _pageStep = 0;
    ShowArrow(_arrowLeft, false);
    ShowArrow(_arrowRight, _pageStep < LastPageStep());
    // Page 1 takes two seasons and each later page five: 2 seasons give 4 / 5 + 1 = 1 page, 3 and
    // 7 give 2, and 8 give 3.
    _lastPage = (SeasonCount() + 2) / 5 + 1;
    _currentPage = 1;
    PageSetting();
    // PageSetting switches off the bar of each button it shows, so page 1 is marked after it.
    if (_page[0])
        _page[0]->ShowBar(true);
}

void HallofFameUI::SetFirstPage() {
    if (!_hofDataList || _hofDataList->data.empty())
        return;
    const auto& data = _hofDataList->data;
    // This also runs when the user returns to page 1, where the window is already shown and must
    // not be opened again.
    if (!data[0].users.empty() && !IsShown())
        Open(false, true);
    ShowHallofFamePart(_recentRankerObj, true);
    ShowHallofFamePart(_beforeRankerObj, true);
    ShowHallofFamePart(_pastRankerScrollObj, false);
    if (_recentRanker)
        _recentRanker->SetUI(data[0]);
    // The card is hidden when there is no second season or nobody is ranked in it.
    const bool before = data.size() >= 2 && !data[1].users.empty();
    if (_firstPageRankerItem) {
        _firstPageRankerItem->GetGameObject()->SetActive(before);
        if (before)
            _firstPageRankerItem->SetUI(data[1]);
    }
}

void HallofFameUI::ResetList() {
    for (const auto& card : _rankerList) {
        if (card)
            engine::Object::Destroy(card->GetGameObject());
    }
    _rankerList.clear();
}

void HallofFameUI::SetRankerList() {
    // The old cards are destroyed before the new page is built, so pages never pile up under
    // _parent. Going back to page 1 only hides them.
    ResetList();
    ShowHallofFamePart(_recentRankerObj, false);
    ShowHallofFamePart(_beforeRankerObj, false);
    ShowHallofFamePart(_pastRankerScrollObj, true);
    if (!_hofDataList || !_base || !_parent)
        return;
    const auto& data = _hofDataList->data;
    const int n = static_cast<int>(data.size());
    const int p = _currentPage;
    // Indexes 0 and 1 belong to page 1, so page 2 covers 2 to 6 and page 3 covers 7 to 11; with 9
    // seasons page 3 stops after index 8. A season without players still uses up its index, so a
    // page may hold fewer than five cards.
    for (int i = std::max(0, 5 * p - 8); i < std::min(5 * p - 3, n); ++i) {
        if (data[i].users.empty())
            continue;
        engine::GameObject* card =
            engine::Object::Instantiate(_base->GetGameObject(), _parent->GetGameObject());
        card->SetActive(true);
        card->GetTransform()->SetLocalScale(glm::vec3(1.0f));
        auto* item = card->GetComponent<HallofFameRankerItem>();
        item->SetUI(data[i]);
        _rankerList.emplace_back(item);
    }
}

void HallofFameUI::SetPage(int num) {
    _currentPage = num;
    for (const auto& button : _page) {
        if (button)
            button->ShowBar(false);
    }
    if (num == 1)
        SetFirstPage();
    else
        SetRankerList();
}

void HallofFameUI::PageSetting() {
    const int g = _pageStep;
    const int last = _lastPage;
    for (const auto& button : _page) {
        if (button)
            button->GetGameObject()->SetActive(false);
    }
    // A full group shows five buttons and a partial last one the remainder: with 7 pages, group 0
    // has 7 >= 5 and shows 5, while group 1 has 7 < 10 and shows 7 % 5 = 2, numbered 6 and 7.
    const int shown = last >= 5 * g + 5 ? kPageButtons : last % 5;
    engine::Ref<HallofFameUI> self(this);
    for (int j = 0; j < shown; ++j) {
        HallofFamePageBtn* button = _page[j].Get();
        if (!button)
            continue;
        button->GetGameObject()->SetActive(true);
        button->SetNumber(5 * g + j + 1, [self](int page) {
            if (self)
                self->SetPage(page);
        });
        button->ShowBar(false);
    }
    // Fewer than five pages sit centred; five or more keep the template's places.
    static constexpr float kSpacing = 50.0f;
    // A single page leaves nothing to choose, so its button is hidden again.
    if (last == 1) {
        if (_page[0])
            _page[0]->GetGameObject()->SetActive(false);
    } else if (last >= 2 && last <= 4) {
        // Offsets are taken from the middle of the row: two buttons sit at x = -25 and 25, three
        // at -50, 0 and 50.
        for (int j = 0; j < last; ++j) {
            if (auto* rect = _page[j] ? _page[j]->GetComponent<engine::RectTransform>() : nullptr)
                rect->SetAnchoredPosition(
                    {kSpacing * (static_cast<float>(j) - static_cast<float>(last - 1) / 2.0f),
                     0.0f});
        }
    }
}

// Moves the buttons on by one group; the page shown and _currentPage stay. _pageStep is not
// clamped here, so hiding the arrow at the last group is what keeps it in range. With 23 seasons
// LastPageStep is 25 / 25 = 1, and one click gets there.
void HallofFameUI::ClickRightBtn() {
    ++_pageStep;
    if (_pageStep >= LastPageStep())
        ShowArrow(_arrowRight, false);
    ShowArrow(_arrowLeft, true);
    PageSetting();
}

void HallofFameUI::ClickLeftBtn() {
    --_pageStep;
    if (_pageStep <= 0)
        ShowArrow(_arrowLeft, false);
    // Stepping back from the last group makes later pages reachable again, so the right arrow
    // returns.
    if (_pageStep < LastPageStep())
        ShowArrow(_arrowRight, true);
    PageSetting();
}

void HallofFameUI::ClickExit() {
    GetGameObject()->SetActive(false);
}
