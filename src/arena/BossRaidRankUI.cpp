/*
 * Runs the ranking panel from request to rows. Enabling it binds the controls and opens the
 * personal tab, which requests the list. GetRankList stores the reply and clears the old rows,
 * then SetRankList adds a page, MyRankSet fills the own row and LeftDayCal starts the countdown;
 * scrolling adds further pages through ListLoadMore. _currentStep, _rankItemList and _bossRankData
 * have to agree, so ResetItem runs before rows are rebuilt. Closing drops the rows and lets the
 * boss move again.
 */
#include "arena/BossRaidRankUI.h"

#include <algorithm>
#include <string>

#include "arena/ArenaSeasonRules.h"
#include "arena/BossRaidRankItem.h"
#include "arena/RankRowList.h"
#include "common_ui/GeneralTabUI.h"
#include "engine/core/Reflection.h"
#include "platform/WebRequest.h"
#include "services/SoundManager.h"
#include "state/GameData.h"
#include "state/RankRequests.h"

ENGINE_REGISTER_COMPONENT(BossRaidRankUI);

namespace {

constexpr const char* kBossRankCountdown = "LeftTImeCalRoutine";

void ShowBossRankObject(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

}  // namespace

void BossRaidRankUI::Reflect(engine::TypeBuilder<BossRaidRankUI>& builder) {
    // PersonalTab and GuildTab are each bound twice: as the button that is tapped and as the tab
    // that is enabled or disabled.
    builder.Child("_personalTabBtn", &BossRaidRankUI::_personalTabBtn, "PersonalTab")
        .Child("_guildTabBtn", &BossRaidRankUI::_guildTabBtn, "GuildTab")
        .Child("_personalTab", &BossRaidRankUI::_personalTab, "PersonalTab")
        .Child("_guildTab", &BossRaidRankUI::_guildTab, "GuildTab")
        .Child("_exitBtn", &BossRaidRankUI::_exitBtn, "ExitBtn")
        .Child("_timeText", &BossRaidRankUI::_timeText, "PersonalRank/Time/Text")
        .Child("_myRankItem", &BossRaidRankUI::_myRankItem, "PersonalRank/MyRank")
        .Child("_rankObj", &BossRaidRankUI::_rankObj, "PersonalRank/Scroll View")
        .Child("_rankWaitObj", &BossRaidRankUI::_rankWaitObj, "PersonalRank/RankWait")
        .Field("_scroll", &BossRaidRankUI::_scroll)
        .Field("_parent", &BossRaidRankUI::_parent)
        .Field("_rankItemBase", &BossRaidRankUI::_rankItemBase)
        .Field("_bossRankObj", &BossRaidRankUI::_bossRankObj)
        .Field("_guildRankUI", &BossRaidRankUI::_guildRankUI);
}

void BossRaidRankUI::Awake() {
    engine::LinkChildren(*this);
}

void BossRaidRankUI::OnEnable() {
    if (_exitBtn)
        BindWhileEnabled(_exitBtn->onClick, [this] { ClickExitBtn(); });
    if (_personalTabBtn)
        BindWhileEnabled(_personalTabBtn->onClick, [this] { ClickPersonalRankTab(); });
    if (_guildTabBtn)
        BindWhileEnabled(_guildTabBtn->onClick, [this] { ClickGuildRankTab(); });
    if (_scroll)
        BindWhileEnabled(_scroll->onValueChanged, [this](glm::vec2 p) { ListLoadMore(p); });
    // ClickPersonalRankTab returns at once while this object is active, so it is hidden first;
    // otherwise opening the panel could load no list.
    ShowBossRankObject(_bossRankObj, false);
    ClickPersonalRankTab();
}

void BossRaidRankUI::OnDisable() {
    ResetItem();
    Freeze(false);
}

void BossRaidRankUI::SetAnim(engine::Animator* anim,
                             const std::vector<engine::GameObject*>& effects) {
    _bossAnim = engine::Ref<engine::Animator>(anim);
    _bossEffects.clear();
    for (engine::GameObject* effect : effects)
        _bossEffects.emplace_back(effect);
    // Goes by the panel's state at the moment of this call: with the panel open the boss stops,
    // with it closed the boss runs. OnEnable does not freeze by itself.
    Freeze(GetGameObject()->ActiveInHierarchy());
}

void BossRaidRankUI::Freeze(bool frozen) {
    // Unfreezing sets the speed to 1, not to the value it had before.
    if (_bossAnim)
        _bossAnim->speed = frozen ? 0.0f : 1.0f;
    for (const auto& effect : _bossEffects) {
        if (effect)
            effect->SetActive(!frozen);
    }
}

void BossRaidRankUI::ClickPersonalRankTab() {
    if (_bossRankObj && _bossRankObj->ActiveSelf())
        return;
    if (_personalTab)
        _personalTab->TabEnable();
    if (_guildTab)
        _guildTab->TabDisable();
    ShowBossRankObject(_bossRankObj, true);
    ShowBossRankObject(_guildRankUI, false);
    // The reply can come after the panel is destroyed; the Ref is tested before use, where a
    // captured `this` would dangle.
    engine::Ref<BossRaidRankUI> self(this);
    GameData::GetInstance()->Send(RankRequests::RequestGetBossRaidRankList{},
                                  [self](const WebRequestPtr& www, bool ok) {
                                      if (self)
                                          self->GetRankList(www, ok);
                                  });
}

void BossRaidRankUI::ClickGuildRankTab() {
    if (_personalTab)
        _personalTab->TabDisable();
    if (_guildTab)
        _guildTab->TabEnable();
    ResetItem();
    ShowBossRankObject(_bossRankObj, false);
    ShowBossRankObject(_guildRankUI, true);
}

void BossRaidRankUI::ClickExitBtn() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    GetGameObject()->SetActive(false);
}

void BossRaidRankUI::ShowList(bool shown) {
    ShowBossRankObject(_rankObj, shown);
    ShowBossRankObject(_rankWaitObj, !shown);
}

void BossRaidRankUI::GetRankList(const WebRequestPtr& www, bool isScuccess) {
    std::optional<BossRankInfoData> data;
    if (isScuccess && www)
        data = RankRequests::ReadBossRaidRanking(www->Text());
    if (data) {
        ShowList(true);
        // Stored before the calls below, which read the list from _bossRankData. A failed reply
        // leaves the earlier list in place, so LeftDayCal can still count down to its end.
        _bossRankData = std::move(data);
        // A list arriving after another one replaces it rather than adding to it.
        ResetItem();
        SetRankList();
        MyRankSet();
    } else {
        ShowList(false);
        if (_myRankItem)
            _myRankItem->SetUI(nullptr, 0);
    }
    LeftDayCal();
}

void BossRaidRankUI::SetRankList() {
    if (!_bossRankData)
        return;
    const BossRankInfoData& data = *_bossRankData;
    const int n = static_cast<int>(data.all.size());
    if (n == 0) {
        ShowList(false);
        if (_myRankItem)
            _myRankItem->SetUI(nullptr, 0);
        return;
    }
    int first = 0;
    int last = n;
    // Only the current page is added. With 23 players, step 1 covers indexes 0 to 9 and step 3
    // covers 20 to 22; up to ten players fit one page and the step is ignored.
    if (n > kPageRows) {
        first = kPageRows * (_currentStep - 1);
        last = std::min(kPageRows * _currentStep, n);
    }
    for (int i = first; i < last && _rankItemBase && _parent; ++i) {
        RankRowList::Add(_rankItemList, *_rankItemBase, *_parent, data.raidPrevTop3,
                         data.all[i].usn,
                         [&](BossRaidRankItem& item) { item.SetUI(&data.all[i], i + 1); });
    }
    ShowBossRankObject(_rankWaitObj, false);
}

void BossRaidRankUI::MyRankSet() {
    if (!_bossRankData || !_myRankItem)
        return;
    if (!_bossRankData->all.empty()) {
        const auto& user = _bossRankData->user;
        // Place 0 marks the own row; a reply without a user record gives the unranked look.
        _myRankItem->SetUI(user ? &*user : nullptr, 0);
        return;
    }
    ShowList(false);
    _myRankItem->SetUI(nullptr, 0);
}

void BossRaidRankUI::ListLoadMore(glm::vec2 vec) {
    if (!_bossRankData)
        return;
    // A negative y means the list is pulled past its end. The row count ends the paging: with 23
    // players and 23 rows, no step 4 is taken.
    if (vec.y < 0.0f && _rankItemList.size() < _bossRankData->all.size()) {
        ++_currentStep;
        SetRankList();
    }
}

void BossRaidRankUI::ResetItem() {
    RankRowList::Reset(_rankItemList, _currentStep, _parent.Get());
}

void BossRaidRankUI::LeftDayCal() {
    if (!_bossRankData)
        return;
    // One countdown per panel: each list replaces the one running.
    StopCoroutine(kBossRankCountdown);
    // The old countdown is already stopped here, so it can't overwrite this text. An end date that
    // doesn't parse leaves the text as it was.
    if (_bossRankData->endDate.empty()) {
        if (_timeText)
            _timeText->text = "0d 0h 0m";
        return;
    }
    const auto end = platform::DateTime::Parse(_bossRankData->endDate);
    if (!end)
        return;
    _endTime = *end;
    // A reply may arrive after the panel was closed; then no countdown starts, and the next
    // opening requests the list again.
    if (IsActiveAndEnabled())
        StartCoroutine(kBossRankCountdown, ArenaSeasonRules::Countdown(_timeText, _endTime));
}
