/*
 * Lets the player pick heroes for one expedition, adds up the success rate they give and sends the
 * start request. SetUI stores the expedition, builds the hero cards and gives each a callback into
 * CheckCallback, which keeps the count, the picked list, the rate and the start button in step.
 * SetReward fills single cells, and SetRewardPosition has to follow. ClickStartBtn sends the
 * picks; CallbackEx reloads the expedition screen and closes the popup. OnDisable zeroes the
 * selection, which SetUI itself does not do.
 */
#include "events/ExpeditionStartPopup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common_ui/GeneralRewardItem.h"
#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "engine/io/Resources.h"
#include "engine/ui/RectTransform.h"
#include "events/ExpeditionCharItem.h"
#include "events/ExpeditionLook.h"
#include "events/ExpeditionUI.h"
#include "platform/Format.h"
#include "platform/WebRequest.h"
#include "services/SoundManager.h"
#include "state/AdventureRequests.h"
#include "state/BonusEventData.h"
#include "state/GameData.h"
#include "state/InventoryData.h"
#include "state/InventoryDataList.h"
#include "state/LocalManager.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"
#include "tables/ItemDatas.h"

ENGINE_REGISTER_COMPONENT(ExpeditionStartPopup);

void ExpeditionStartPopup::Reflect(engine::TypeBuilder<ExpeditionStartPopup>& builder) {
    builder.Child("_titleText", &ExpeditionStartPopup::_titleText, "Title/Text")
        .Child("_heroCountText", &ExpeditionStartPopup::_heroCountText, "Info/ScoreText")
        .Child("_timeText", &ExpeditionStartPopup::_timeText, "Info/TimeText")
        .Child("_percentText", &ExpeditionStartPopup::_percentText, "Info/Percentage")
        .Child("_elementIcon", &ExpeditionStartPopup::_elementIcon, "Info/Elemental")
        .Child("_timeBonus", &ExpeditionStartPopup::_timeBonus, "Info/TimeBonus")
        .Child("_timeBonusText", &ExpeditionStartPopup::_timeBonusText, "Info/TimeBonus/Text")
        .Child("_percentBonus", &ExpeditionStartPopup::_percentBonus, "Info/PercentBonus")
        .Child("_percentBonusText", &ExpeditionStartPopup::_percentBonusText,
               "Info/PercentBonus/Text")
        .Child("_reward1", &ExpeditionStartPopup::_reward1, "Rewards/Reward_1")
        .Child("_reward2", &ExpeditionStartPopup::_reward2, "Rewards/Reward_2")
        .Child("_reward3", &ExpeditionStartPopup::_reward3, "Rewards/Reward_3")
        .Child("_reward4", &ExpeditionStartPopup::_reward4, "Rewards/Reward_4")
        .Child("_exitBtn", &ExpeditionStartPopup::_exitBtn, "ExitBtn")
        .Child("_startBtn", &ExpeditionStartPopup::_startBtn, "StartBtn")
        .Child("_startBtnText", &ExpeditionStartPopup::_startBtnText, "StartBtn/Text")
        .Field("_parent", &ExpeditionStartPopup::_parent)
        .Field("_charBase", &ExpeditionStartPopup::_charBase)
        .Field("_expeditionUI", &ExpeditionStartPopup::_expeditionUI);
}

namespace {

// Changes the clickable state and the sprite together so that the two agree; a null button is
// ignored.
void SetStartPopupButton(engine::Button* button, bool on) {
    if (!button)
        return;
    button->interactable = on;
    if (auto* image = button->GetGameObject()->GetComponent<engine::Image>())
        image->sprite = engine::Resources::Load<engine::Sprite>(
            on ? "Sprites/Common/Post_YellowButton" : "Sprites/Common/DisableButton");
}

engine::RectTransform* StartPopupRectOf(engine::Component* component) {
    return component ? dynamic_cast<engine::RectTransform*>(component->GetTransform()) : nullptr;
}

}  // namespace

void ExpeditionStartPopup::Awake() {
    engine::LinkChildren(*this);
    // SetUI overwrites the icon's sprite, so the layout's own is kept here as the fallback for a
    // hero_specificity outside 1 to 3.
    if (_elementIcon)
        _elementTemplate = _elementIcon->sprite;
    const auto cells = Rewards();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The places are read before SetRewardPosition moves the cells; later spreads start from
        // them.
        if (engine::RectTransform* rect = StartPopupRectOf(cells[i]))
            _rewardPlaces[i] = rect->AnchoredPosition();
        if (cells[i])
            cells[i]->GetGameObject()->SetActive(false);
    }
    if (_charBase)
        _charBase->GetGameObject()->SetActive(false);
}

void ExpeditionStartPopup::OnEnable() {
    if (_exitBtn)
        BindWhileEnabled(_exitBtn->onClick, [this] { ClickExitBtn(); });
    if (_startBtn)
        BindWhileEnabled(_startBtn->onClick, [this] { ClickStartBtn(); });
}

// The next SetUI relies on these zeros: it writes "0/max" and calls ShowRate without resetting the
// count or the rate. _addPer is left alone because BonusEvent clears it at each opening.
void ExpeditionStartPopup::OnDisable() {
    _realPercent = 0;
    _currentPercent = 0;
    _rewardCnt = 0;
    _heroCount = 0;
    for (GeneralRewardItem* cell : Rewards()) {
        if (cell)
            cell->GetGameObject()->SetActive(false);
    }
    ResetHeroList();
    _selectedHero.clear();
}

std::array<GeneralRewardItem*, 4> ExpeditionStartPopup::Rewards() const {
    return {_reward1.Get(), _reward2.Get(), _reward3.Get(), _reward4.Get()};
}

void ExpeditionStartPopup::SetUI(const ExpeditionInfo& eData,
                                 const std::vector<ExpeditionUserDeck>& userDeck) {
    _currentData = eData;
    _userDeck = userDeck;
    if (_titleText)
        _titleText->text = LocalManager::GetStr(std::to_string(eData.string_code));
    if (_heroCountText)
        _heroCountText->text = ExpeditionLook::HeroCountText(eData);
    if (_timeText)
        _timeText->text = std::to_string(eData.expedition_duration) + ":00:00";
    if (_elementIcon)
        _elementIcon->sprite =
            ExpeditionLook::ElementSprite(eData.hero_specificity, _elementTemplate);
    // The order matters: SetExpeditionHero marks cards that SetHero has just made, BonusEvent may
    // overwrite the duration written above, and ShowRate adds the _addPer that BonusEvent sets.
    SetHero();
    SetExpeditionHero();
    BonusEvent(eData.expedition_duration);
    ShowRate();
    if (_startBtnText)
        _startBtnText->text =
            LocalManager::GetStr("20618") + " (0/" + std::to_string(eData.hero_max) + ")";
    SetStartPopupButton(_startBtn.Get(), false);
}

// Rebuilds the cards: the char_code of each inventory entry selects the character rows, which are
// sorted and given to copies of _charBase. Without the table or the template the list stays empty.
void ExpeditionStartPopup::SetHero() {
    ResetHeroList();
    const CharacterDatas* table = GameBalance::characterData.get();
    if (!table || !_charBase)
        return;
    std::vector<int> owned;
    if (const InventoryArray* normal = GameData::InvenData.GetInvenData(ZUG::eDeckIndex::Normal)) {
        for (const auto& entry : *normal) {
            if (entry)
                owned.push_back(entry->char_code);
        }
    }
    std::vector<const CharacterData*> heroes = table->GetHaveHeroCollectionList(owned);
    // Two stable sorts give rarity first and tier second, both descending, so the rarity sort must
    // come last. With (rarity 3, tier 1), (2, 5), (3, 2) the first gives (2, 5), (3, 2), (3, 1)
    // and the second (3, 2), (3, 1), (2, 5).
    std::stable_sort(
        heroes.begin(), heroes.end(),
        [](const CharacterData* a, const CharacterData* b) { return a->tier > b->tier; });
    std::stable_sort(
        heroes.begin(), heroes.end(),
        [](const CharacterData* a, const CharacterData* b) { return a->rarity > b->rarity; });
    // Cards hold a Ref instead of a bare this, so a callback that arrives after the popup is gone
    // does nothing.
    engine::Ref<ExpeditionStartPopup> self(this);
    for (const CharacterData* hero : heroes) {
        engine::GameObject* card = engine::Object::Instantiate(_charBase->GetGameObject(),
                                                               _parent ? _parent.Get() : nullptr);
        card->SetActive(true);
        card->GetTransform()->SetLocalScale({0.65f, 0.65f, 0.65f});
        auto* item = card->GetComponent<ExpeditionCharItem>();
        if (!item)
            continue;
        item->SetHeroInfo(hero, [self](bool check, const CharacterData* data) {
            if (self)
                self->CheckCallback(check, data);
        });
        _charItemList.emplace_back(item);
    }
}

void ExpeditionStartPopup::SetExpeditionHero() {
    for (const ExpeditionUserDeck& row : _userDeck) {
        // A row with -1 leaves its hero's card as it is; any other index flags the card, and
        // CheckCallback skips flagged cards when it switches buttons.
        if (row.current_expedition_idx == -1)
            continue;
        for (const auto& card : _charItemList) {
            if (card && card->_charData && card->_charData->characterIndex == row.hero_code)
                card->SetExpedition();
        }
    }
}

void ExpeditionStartPopup::ResetHeroList() {
    for (const auto& card : _charItemList) {
        if (card)
            engine::Object::Destroy(card->GetGameObject());
    }
    _charItemList.clear();
}

// A rate event sets _addPer and a time event rewrites _timeText; if several rows of one mode are
// active, the last in the list wins. SetUI must have written the plain duration first, since that
// text stays when no time event is active.
void ExpeditionStartPopup::BonusEvent(int time) {
    // A bonus shown at an earlier opening may have ended since: nothing of it stays.
    _addPer = 0;
    if (_percentBonus)
        _percentBonus->SetActive(false);
    if (_timeBonus)
        _timeBonus->SetActive(false);
    const auto& bonus = GameData::GetInstance()->CurrentBonusEventData();
    if (!bonus || !bonus->_bonusEvent || bonus->_bonusEvent->empty())
        return;
    // The time bonus shortens the shown duration by a fixed 0.7, whatever the event's value.
    const float d = static_cast<float>(time) * 3600.0f * 0.7f;
    // For 4 hours d is 14400 * 0.7 = 10080 seconds: 2 hours with 2880 left over, so 48 minutes and
    // 0 seconds, shown as 2:48:0.
    const int hours = static_cast<int>(d / 3600.0f);
    const float rest = std::fmod(d, 3600.0f);
    const int minutes = static_cast<int>(rest / 60.0f);
    const int seconds = static_cast<int>(std::fmod(rest, 60.0f));
    const platform::DateTime now = GameData::GetInstance()->ServerTime();
    for (const ::BonusEvent& row : *bonus->_bonusEvent) {
        if (!row.IsActiveAt(now))
            continue;
        const std::string unit = row.bonus_type == 2 ? "%" : "";
        if (row.bonus_mode_type == kJackPotBonusMode) {
            if (_percentBonus)
                _percentBonus->SetActive(true);
            if (_percentBonusText)
                _percentBonusText->text = "+" + std::to_string(row.bonus_value) + unit;
            _addPer = static_cast<float>(row.bonus_value);
        } else if (row.bonus_mode_type == kTimeBonusMode) {
            if (_timeBonus)
                _timeBonus->SetActive(true);
            if (_timeBonusText)
                _timeBonusText->text = "-" + std::to_string(row.bonus_value) + unit;
            if (_timeText)
                _timeText->text = std::to_string(hours) + ":" + std::to_string(minutes) + ":" +
                                  std::to_string(seconds);
        }
    }
}

std::string ExpeditionStartPopup::BoundText(int value) {
    if (value < 1000)
        return std::to_string(value);
    return std::to_string(value / 1000) + "K";
}

void ExpeditionStartPopup::SetReward(const ExpeditionRewardInfo& rewardInfo, int rewardNum) {
    const auto found =
        ExpeditionLook::FindRewardCell(Rewards(), rewardNum, rewardInfo.reward_item_code);
    if (!found)
        return;
    GeneralRewardItem* cell = found->cell;
    if (!cell->GetGameObject()->ActiveSelf())
        ++_rewardCnt;
    cell->GetGameObject()->SetActive(true);
    // A nonzero percentage puts 0 as the lower bound, whatever reward_count_min holds: with a
    // maximum of 5000 the cell reads 0~5K, while percentage 0 and a minimum of 1000 give 1K~5K.
    const std::string low = rewardInfo.reward_percentage != 0
                                ? std::string("0")
                                : BoundText(rewardInfo.reward_count_min);
    cell->SetItem(*found->item, low + "~" + BoundText(rewardInfo.reward_count_max));
}

// Works on the active cells, not on their numbers: with cells 1, 2 and 4 shown they land at -80, 0
// and 80. Call it after the SetReward calls of an opening.
void ExpeditionStartPopup::SetRewardPosition() {
    std::vector<engine::RectTransform*> shown;
    const auto cells = Rewards();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        engine::RectTransform* rect = StartPopupRectOf(cells[i]);
        if (!rect)
            continue;
        // An earlier opening may have spread this cell, so it goes back to its layout place before
        // the new count decides.
        rect->SetAnchoredPosition(_rewardPlaces[i]);
        if (cells[i]->GetGameObject()->ActiveSelf())
            shown.push_back(rect);
    }
    static constexpr float kFour[] = {-120, -40, 40, 120};
    static constexpr float kThree[] = {-80, 0, 80};
    const float* places = shown.size() == 4 ? kFour : shown.size() == 3 ? kThree : nullptr;
    if (!places)
        return;
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i]->SetAnchoredPosition({places[i], 0});
}

void ExpeditionStartPopup::ShowRate() {
    // _currentPercent is in tenths and _addPer in whole percent: 236 with a bonus of 5 gives 23.6
    // + 5 = 28.6. The bonus comes after the cap, so the shown rate can exceed 25%.
    const float value = _currentPercent / 10.0f + _addPer;
    const std::string shown = platform::FloatToText(value) + "%";
    if (!_percentText)
        return;
    // The exact float comparison holds because std::min in CheckCallback yields kMaxPercent itself
    // once the sum reaches it.
    if (_currentPercent == kMaxPercent)
        _percentText->text =
            LocalManager::GetStr("20616") + " \u200B<color=#FF0000>" + shown + "</color>";
    else
        _percentText->text = LocalManager::GetStr("20616") + " " + shown;
}

void ExpeditionStartPopup::CheckCallback(bool check, const CharacterData* cData) {
    if (!cData)
        return;
    // A hero counts tier times rarity, doubled for the favoured element: tier 3 and rarity 4 give
    // 12 points, or 24, which is 1.2 or 2.4 percent. Both branches below use the same figure, so
    // unpicking takes back what picking added.
    const int product = cData->tier * cData->rarity;
    const int points =
        cData->specification == _currentData.hero_specificity ? product * 2 : product;
    if (check) {
        ++_heroCount;
        _selectedHero.push_back(cData->characterIndex);
        // At the maximum the unpicked cards are switched off while picked ones are left alone, so
        // the player can still take one back.
        if (_heroCount >= _currentData.hero_max) {
            for (const auto& card : _charItemList) {
                if (card && !card->_checked && !card->_isExpedition)
                    card->SetBtnEnable(false);
            }
        }
        _realPercent += static_cast<float>(points);
    } else {
        --_heroCount;
        if (auto it = std::find(_selectedHero.begin(), _selectedHero.end(), cData->characterIndex);
            it != _selectedHero.end())
            _selectedHero.erase(it);
        if (_heroCount < _currentData.hero_max) {
            for (const auto& card : _charItemList) {
                if (card && !card->_isExpedition)
                    card->SetBtnEnable(true);
            }
        }
        _realPercent -= static_cast<float>(points);
    }
    // The uncapped sum is kept apart so that unpicking stays exact: at a real 260 the rate is 250,
    // and removing 24 points gives 236, not 226.
    _currentPercent = std::min(_realPercent, kMaxPercent);
    ShowRate();
    if (_startBtnText)
        _startBtnText->text = LocalManager::GetStr("20618") + " (" + std::to_string(_heroCount) +
                              "/" + std::to_string(_currentData.hero_max) + ")";
    SetStartPopupButton(_startBtn.Get(), _heroCount >= _currentData.hero_min);
}

void ExpeditionStartPopup::ClickStartBtn() {
    if (!_startLock.Take())
        return;
    // The squad goes out as bracketed text in picking order, such as [12, 7].
    std::string squad = "[";
    for (std::size_t i = 0; i < _selectedHero.size(); ++i) {
        if (i > 0)
            squad += ", ";
        squad += std::to_string(_selectedHero[i]);
    }
    squad += "]";
    // Sent in tenths of a percent, 0 to 250; the event bonus in _addPer is shown to the player but
    // is not part of this number.
    const int rate = static_cast<int>(std::clamp(_currentPercent, 0.0f, kMaxPercent));
    engine::Ref<ExpeditionStartPopup> self(this);
    const bool sent = GameData::GetInstance()->Send(
        AdventureRequests::UpdateExpeditionStart{
            .expeditionIdx = _currentData.idx, .heroRate = rate, .heroSquad = squad},
        [self](const WebRequestPtr& www) {
            if (self)
                self->CallbackEx(www);
        });
    // No request went out, so the lock is given back for another try and the popup stays open with
    // its picks.
    if (!sent) {
        _startLock.Release();
        if (LobbyHub* hub = LobbyHub::Find())
            hub->OpenRequestFailedNotice();
    }
}

void ExpeditionStartPopup::CallbackEx(const WebRequestPtr& reply) {
    // What the server made of the start shows in the reloaded slots; only a start that never
    // reached it is told.
    if (!reply || !reply->Succeeded()) {
        if (LobbyHub* hub = LobbyHub::Find())
            hub->OpenRequestFailedNotice();
    }
    engine::Ref<ExpeditionStartPopup> self(this);
    if (_expeditionUI) {
        // Await has to precede the load, since ExpeditionDataLoad runs the callback before
        // returning when it cannot send.
        _startLock.Await(1);
        _expeditionUI->ExpeditionDataLoad([self] {
            if (self)
                self->_startLock.Answered();
        });
    }
    _startLock.Answered();
    // A failed start closes the popup too, and OnDisable then drops the picks and the cards.
    GetGameObject()->SetActive(false);
}

void ExpeditionStartPopup::ClickExitBtn() {
    GetGameObject()->SetActive(false);
}
