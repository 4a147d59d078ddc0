/*
 * Fills the player's own profile screen from two sources: the record handed to SetPlayerInfo and
 * the live values in GameData. SetPlayerInfo is the main path and runs the name, experience,
 * records, tier, portrait and deck steps in turn. Enabling the screen only binds buttons and
 * returns to the records and deck view. ClickCustomChange swaps that view for the customisation
 * panel and hands it the stored record. After an equip, ResetPlayerInfo requests a new record and
 * OpenPlayerInfo feeds it back through SetPlayerInfo before reopening the wanted tab.
 */
#include "characters/PlayerInfoUI.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>

#include "characters/NameChangeUI.h"
#include "characters/PlayerInfoUnitItem.h"
#include "characters/ProfileCustomizeUI.h"
#include "common_ui/LobbyHub.h"
#include "common_ui/OtherPlayerText.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/io/Resources.h"
#include "platform/Format.h"
#include "platform/WebRequest.h"
#include "services/SoundManager.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/ReplyText.h"
#include "state/UserRequests.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"
#include "tables/PlayerExpData.h"
#include "tables/ProfileItemData.h"

ENGINE_REGISTER_COMPONENT(PlayerInfoUI);

void PlayerInfoUI::Reflect(engine::TypeBuilder<PlayerInfoUI>& builder) {
    using P = PlayerInfoUI;
    // The object "Profile/Portrait" is linked twice, as the icon image and as a button, so
    // renaming it in the layout affects both.
    builder.Base<LobbyWindow>()
        .Child("_nameTxt", &P::_nameTxt, "Profile/Name")
        .Child("_levelTxt", &P::_levelTxt, "Profile/Level")
        .Child("_expTxt", &P::_expTxt, "Profile/Exp/Text")
        .Child("_expBar", &P::_expBar, "Profile/Exp/Bar")
        .Child("_iconImg", &P::_iconImg, "Profile/Portrait")
        .Child("_frameImg", &P::_frameImg, "Profile/Portrait/Frame")
        .Child("_markImg", &P::_markImg, "Profile/Mark")
        .Child("_battlePowerTxt", &P::_battlePowerTxt, "DeckUI/BattlePower/Text")
        .Child("_stageTxt", &P::_stageTxt, "InformationUI/Stage/Value")
        .Child("_killTxt", &P::_killTxt, "InformationUI/Kill/Value")
        .Child("_heroTxt", &P::_heroTxt, "InformationUI/Hero/Value")
        .Child("_normalTxt", &P::_normalTxt, "InformationUI/Normal/Value")
        .Child("_scoreTxt", &P::_scoreTxt, "InformationUI/Score/Value")
        .Child("_bestScoreTxt", &P::_bestScoreTxt, "InformationUI/BestScore/Value")
        .Child("_playCountTxt", &P::_playCountTxt, "InformationUI/PlayCount/Value")
        .Child("_bestTierTxt", &P::_bestTierTxt, "InformationUI/BestTier/Value")
        .Child("_tierImg", &P::_tierImg, "InformationUI/BestTier/Image")
        .Child("_backBtn", &P::_backBtn, "BackBtn")
        .Child("_nameChangeBtn", &P::_nameChangeBtn, "Profile/NameChangeBtn")
        .Child("_levelPassBtn", &P::_levelPassBtn, "Profile/LevelPassBtn")
        .Child("_portraitBtn", &P::_portraitBtn, "Profile/Portrait")
        .Child("_portraitChangeBtn", &P::_portraitChangeBtn, "Profile/PortraitChangeBtn")
        .Child("_nameChangeUI", &P::_nameChangeUI, "NameChangeUI")
        .Child("_informationUI", &P::_informationUI, "InformationUI")
        .Child("_deckUI", &P::_deckUI, "DeckUI")
        .Child("_customizeUI", &P::_customizeUI, "CustomizeUI")
        .Child("_unitItem", &P::_unitItem, "DeckUI/List/PlayerInfoUnitItem")
        .Child("_contentTrans", &P::_contentTrans, "DeckUI/List/Content");
}

void PlayerInfoUI::Awake() {
    LobbyWindow::Awake();
    // The layout's own pictures are taken here, before ProfileSet can replace them; afterwards
    // they could not be read back from the images.
    iconTemplate_ = _iconImg ? _iconImg->sprite : nullptr;
    frameTemplate_ = _frameImg ? _frameImg->sprite : nullptr;
    markTemplate_ = _markImg ? _markImg->sprite : nullptr;
}

void PlayerInfoUI::OnEnable() {
    LobbyWindow::OnEnable();
    // The portrait and its change button share one handler, so either of them toggles the
    // customisation panel.
    const std::pair<engine::Button*, void (PlayerInfoUI::*)()> buttons[] = {
        {_backBtn.Get(), &PlayerInfoUI::ClickBackBtn},
        {_nameChangeBtn.Get(), &PlayerInfoUI::ClickNameChangeBtn},
        {_levelPassBtn.Get(), &PlayerInfoUI::ClickLevelPass},
        {_portraitBtn.Get(), &PlayerInfoUI::ClickCustomChange},
        {_portraitChangeBtn.Get(), &PlayerInfoUI::ClickCustomChange},
    };
    // The init capture copies the member pointer into the lambda, which therefore does not depend
    // on this local array once OnEnable returns.
    for (const auto& [button, handler] : buttons) {
        if (button)
            BindWhileEnabled(button->onClick, [this, h = handler] { (this->*h)(); });
    }
    // Paired with ResumeShipAnim in OnDisable; a pause without its resume would leave the ship
    // frozen after the screen closes.
    if (LobbyHub* hub = LobbyHub::Find())
        hub->PauseShipAnim();
    // Every opening starts with the records and deck panels. The panels and _isCustom have to
    // change together, because ClickCustomChange decides by the flag alone and does not look at
    // what is visible.
    if (_informationUI)
        _informationUI->SetActive(true);
    if (_deckUI)
        _deckUI->SetActive(true);
    if (_customizeUI)
        _customizeUI->GetGameObject()->SetActive(false);
    _isCustom = false;
}

void PlayerInfoUI::OnDisable() {
    // The cards go when the screen is hidden, so the deck list stays empty on the next opening
    // until SetDeckList runs again.
    ResetDeckList();
    // The nickname window is a child with its own active flag; left on, it would reappear together
    // with the screen.
    if (_nameChangeUI)
        _nameChangeUI->GetGameObject()->SetActive(false);
    if (LobbyHub* hub = LobbyHub::Find())
        hub->ResumeShipAnim();
    LobbyWindow::OnDisable();
}

// --- Filling ----------------------------------------------------------------------------------

void PlayerInfoUI::SetName(const std::string& nickname) {
    // Both names come from the server: shown as they stand, markup off.
    const auto& guild = GameData::GetInstance()->UserGuild();
    // A guild's short name goes in front with an underscore: guild "ABC" and nickname "Neo" read
    // "ABC_Neo".
    if (guild && !guild->guild_short_name.empty())
        OtherPlayerText::Show(_nameTxt.Get(), guild->guild_short_name + "_" + nickname);
    else
        OtherPlayerText::Show(_nameTxt.Get(), nickname);
}

void PlayerInfoUI::ChangedName() {
    SetName(GameData::GetInstance()->UserNick());
}

// The table's expHigh is a running total, so a level's span is its own expHigh minus that of the
// level before. Say level 2 ends at 100 and level 3 at 250: at level 3 with 160 experience, cur is
// 60 and max is 150, and the bar is 0.4 of its full width, 84.8 of 212.
void PlayerInfoUI::SetExp() {
    const GameData* data = GameData::GetInstance();
    float max = 0.0f;
    float cur = 0.0f;
    const auto expHighOf = [](int level) {
        // A missing table or row yields 0. For a level past the table's end whose predecessor ends
        // at 250, the span becomes 0 - 250 = -250, which is handled below as no span.
        if (!GameBalance::playerExpData)
            return 0;
        for (const PlayerExp& row : GameBalance::playerExpData->playerExp) {
            if (row.level == level)
                return row.expHigh;
        }
        return 0;
    };
    // Level 1 has no level before it to subtract, so the first row's expHigh is the whole span and
    // the experience is used as it stands.
    if (data->level == 1) {
        const auto& table = GameBalance::playerExpData;
        max = table && !table->playerExp.empty()
                  ? static_cast<float>(table->playerExp.front().expHigh)
                  : 0.0f;
        cur = static_cast<float>(data->exp);
    } else {
        const float hi = static_cast<float>(expHighOf(data->level));
        const float lo = static_cast<float>(expHighOf(data->level - 1));
        max = hi - lo;
        cur = static_cast<float>(data->exp) - lo;
    }
    // An experience below the level's floor reads 0, one past its top fills the bar, and a
    // level the table lacks (no span) shows the full bar: nothing divides by 0.
    cur = std::max(cur, 0.0f);
    const bool noSpan = max <= 0.0f;
    if (_expTxt) {
        // The text and the bar are worked out separately: experience above 99998 reads MAX
        // whatever the level's span, while the bar still shows the ratio.
        if (data->exp > 99998 || cur == max || noSpan)
            _expTxt->text = "MAX";
        else
            _expTxt->text = platform::Format("{0}/{1}", cur, max);
    }
    if (_expBar) {
        // noSpan is tested before the division, so a max of 0 never reaches it; the clamp keeps
        // the bar within its full width.
        const float ratio = noSpan ? 1.0f : std::clamp(cur / max, 0.0f, 1.0f);
        _expBar->SetSizeDelta({ratio * static_cast<float>(MAX_EXP_WIDTH), 20.0f});
    }
}

void PlayerInfoUI::SetBestTier(int bestTier) {
    // The plain number is written first and stays for a tier outside 0 to 5, which also keeps the
    // tier picture already shown.
    if (_bestTierTxt)
        _bestTierTxt->text = std::to_string(bestTier);
    struct Tier {
        const char* key;
        const char* picture;
    };
    // Indexed directly by tier: 0 and 1 both show bronze, 2 silver, and so on up to 5. The range
    // check below has to match the number of entries, or the index would run past the array.
    static const Tier kTiers[] = {
        {"20562", "Sprites/Arena/ArenaTier_Bronze"},   {"20562", "Sprites/Arena/ArenaTier_Bronze"},
        {"20561", "Sprites/Arena/ArenaTier_Silver"},   {"20560", "Sprites/Arena/ArenaTier_Gold"},
        {"20559", "Sprites/Arena/ArenaTier_Platinum"}, {"20558", "Sprites/Arena/ArenaTier_Dia"},
    };
    if (bestTier >= 0 && bestTier <= 5) {
        if (_bestTierTxt)
            _bestTierTxt->text = LocalManager::GetStr(kTiers[bestTier].key);
        if (_tierImg) {
            // A picture that does not load leaves the former one in place.
            if (auto sprite = engine::Resources::Load<engine::Sprite>(kTiers[bestTier].picture))
                _tierImg->sprite = std::move(sprite);
        }
    }
    // The image takes the size of its sprite, so a tier picture of another size is not stretched
    // into the previous one's rectangle.
    if (_tierImg && _tierImg->sprite)
        _tierImg->SetNativeSize();
}

void PlayerInfoUI::SetPlayerInfo(const ProfileUserInfo& userInfo) {
    // The copy is kept because ClickCustomChange later hands it to the customisation panel.
    _profileUserInfo = userInfo;
    GameData* data = GameData::GetInstance();
    SetName(userInfo.nickname);
    if (_battlePowerTxt) {
        // The power is that of the arena-defence deck, the same deck SetDeckList shows as cards.
        _battlePowerTxt->text = platform::Format(
            "{0:#,###0}", GameData::InvenData.GetDeckPowerRating(ZUG::eDeckIndex::ArenaDef));
    }
    if (_levelTxt)
        _levelTxt->text = "Lv" + std::to_string(userInfo.level);
    SetExp();
    // The stage comes from GameData and is one past the last cleared stage, so 41 cleared reads
    // 42; the other values are taken from the record unchanged.
    const std::pair<engine::Text*, int> records[] = {
        {_stageTxt.Get(), data->clearedStage + 1},
        {_killTxt.Get(), userInfo.defeatUnit},
        {_normalTxt.Get(), userInfo.normalCount},
        {_heroTxt.Get(), userInfo.heroCount},
        {_scoreTxt.Get(), userInfo.score},
        {_bestScoreTxt.Get(), userInfo.bestScore},
        {_playCountTxt.Get(), userInfo.pvpPlayedCount},
    };
    for (const auto& [text, value] : records) {
        if (text)
            text->text = std::to_string(value);
    }
    SetBestTier(userInfo.bestTier);
    ProfileSet();
    SetDeckList();
}

void PlayerInfoUI::ProfileSet() {
    const GameData* data = GameData::GetInstance();
    // A missing table and an unknown id both give null, which show turns into the layout's
    // picture.
    auto rowOf = [](int id) {
        const auto& table = GameBalance::profileItemData;
        return table ? table->GetProfile(id) : nullptr;
    };
    auto show = [](engine::Image* image, const ProfileItem* row,
                   const std::shared_ptr<engine::Sprite>& templ) {
        if (!image)
            return;
        // A row whose picture does not load falls back to the template just like a missing row, so
        // the image never keeps the picture of a previously worn item.
        std::shared_ptr<engine::Sprite> sprite =
            row ? engine::Resources::Load<engine::Sprite>(row->itemImage) : nullptr;
        image->sprite = sprite ? sprite : templ;
    };
    show(_frameImg.Get(), rowOf(data->profile_borderline), frameTemplate_);
    show(_iconImg.Get(), rowOf(data->profile_icon), iconTemplate_);
    if (_markImg) {
        const ProfileItem* mark = rowOf(data->profile_mark);
        // The default mark (acquire type 0) stands for no mark.
        const bool hidden = mark && mark->acquireType == 0;
        // The mark is hidden only when its row exists and has acquire type 0. An id without a row
        // keeps the mark visible with the layout's picture. The object is switched on again here
        // because an earlier filling may have hidden it.
        _markImg->GetGameObject()->SetActive(!hidden);
        if (!hidden)
            show(_markImg.Get(), mark, markTemplate_);
    }
}

void PlayerInfoUI::ResetDeckList() {
    for (const auto& card : _unitItemlist) {
        if (card)
            engine::Object::Destroy(card->GetGameObject());
    }
    _unitItemlist.clear();
    // The container returns to its origin, so a rebuilt list starts at the top even if the old one
    // had been scrolled.
    if (_contentTrans)
        _contentTrans->SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void PlayerInfoUI::SetDeckList() {
    // Clearing comes before the checks below: when the table, the units or the template are
    // missing, the list ends up empty and does not keep showing an old deck.
    ResetDeckList();
    const auto& table = GameBalance::characterData;
    const auto units = GameData::InvenData.GetInventoryDataList(
        ArmyListType::OnlyInDeck, ArmyListSortType::HighTier, ZUG::eDeckIndex::ArenaDef);
    if (!table || !units || !_unitItem || !_contentTrans)
        return;
    // Two lists put the heroes before the army whatever their order in the deck, while each list
    // keeps the high-tier order it was read in. Units of other types, or without a character row,
    // get no card.
    std::vector<const CharacterData*> heroes;
    std::vector<const CharacterData*> army;
    for (const auto& unit : *units) {
        const CharacterData* row = table->GetCharacter(unit->char_code);
        if (!row)
            continue;
        if (row->unitType == 2)
            heroes.push_back(row);
        else if (row->unitType == 1)
            army.push_back(row);
    }
    auto add = [this](const CharacterData& row, int count) {
        engine::GameObject* copy =
            engine::Object::Instantiate(_unitItem->GetGameObject(), _contentTrans->GetGameObject());
        if (!copy)
            return;
        // The template card is hidden, so a copy has to be switched on before it can be seen.
        copy->SetActive(true);
        copy->GetTransform()->SetLocalScale({1, 1, 1});
        if (auto* card = copy->GetComponent<PlayerInfoUnitItem>()) {
            card->SetItem(row, count);
            // ResetDeckList destroys only the cards recorded here.
            _unitItemlist.emplace_back(card);
        }
    };
    for (const CharacterData* hero : heroes)
        add(*hero, 1);
    // One card per army group: its first row in the list (the group's highest tier in the
    // deck), counting every unit of the group.
    std::vector<int> groups;
    std::map<int, std::pair<const CharacterData*, int>> byGroup;
    for (const CharacterData* row : army) {
        // try_emplace leaves an existing entry alone, so the first row met stays the one shown.
        // The count starts at 0 because the increment below also runs for that first row. Army
        // rows of groups 7, 3, 7 give group 7 a count of 2 and group 3 a count of 1.
        auto [it, added] = byGroup.try_emplace(row->unitGroup, row, 0);
        if (added)
            groups.push_back(row->unitGroup);
        ++it->second.second;
    }
    // The cards follow groups and not the map, which would sort by group number: in the example 7
    // comes before 3, as in the deck.
    for (const int group : groups)
        add(*byGroup[group].first, byGroup[group].second);
}

// --- Reload after an equip --------------------------------------------------------------------

void PlayerInfoUI::ResetPlayerInfo(int profileType) {
    // Stored before sending, because OpenPlayerInfo reads it when the reply arrives. With two
    // requests under way, both replies use the later type.
    _profileType = profileType;
    // The reply can come after the screen has been destroyed, so the callback holds a Ref and
    // tests it before use, where a bare this could dangle.
    engine::Ref<PlayerInfoUI> self(this);
    GameData::GetInstance()->Send(UserRequests::GetUserProfileInfo{},
                                  [self](const WebRequestPtr& www) {
                                      if (self)
                                          self->OpenPlayerInfo(www);
                                  });
}

void PlayerInfoUI::OpenPlayerInfo(const WebRequestPtr& request) {
    // A null or failed request is turned into empty text, so transport failures and unreadable
    // replies both end in the one notice below. Nothing on the screen has been changed by then.
    const std::string_view reply =
        request && request->Succeeded() ? std::string_view(request->Text()) : std::string_view();
    const auto info = ReadRecord<ProfileUserInfo>("", reply);
    if (!info) {
        if (LobbyHub* hub = LobbyHub::Find())
            hub->OpenRequestFailedNotice({});
        return;
    }
    SetPlayerInfo(*info);
    if (!_customizeUI)
        return;
    // The panel holds its own copy of the record, and its frame and mark lists are worked out from
    // it. It has to be replaced before the tab call, or the rebuilt cells would show ownership
    // from the old record.
    _customizeUI->_profileUserInfo = *info;
    switch (_profileType) {
        case 1:
            _customizeUI->ClickIconTab();
            break;
        case 2:
            _customizeUI->ClickFrameTab();
            break;
        case 3:
            _customizeUI->ClickMarkTab();
            break;
        // Other values, such as the initial 0, refill the profile but leave the open tab as it is.
        default:
            break;
    }
}

// --- Buttons ----------------------------------------------------------------------------------

void PlayerInfoUI::ClickBackBtn() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    GetGameObject()->SetActive(false);
}

void PlayerInfoUI::ClickNameChangeBtn() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    if (_nameChangeUI)
        _nameChangeUI->GetGameObject()->SetActive(true);
}

void PlayerInfoUI::ClickCustomChange() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    // Second press: the records and deck panels come back. They were only hidden, so their
    // contents are still there and need no refilling.
    if (_isCustom) {
        if (_informationUI)
            _informationUI->SetActive(true);
        if (_deckUI)
            _deckUI->SetActive(true);
        if (_customizeUI)
            _customizeUI->GetGameObject()->SetActive(false);
        _isCustom = false;
        return;
    }
    if (_informationUI)
        _informationUI->SetActive(false);
    if (_deckUI)
        _deckUI->SetActive(false);
    if (_customizeUI) {
        // The record goes over first: showing the panel builds its icon tab at once.
        _customizeUI->_profileUserInfo = _profileUserInfo;
        _customizeUI->GetGameObject()->SetActive(true);
    }
    _isCustom = true;
}

void PlayerInfoUI::ClickLevelPass() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    if (LobbyHub* hub = LobbyHub::Find())
        hub->OpenLevelPass(true);
}
