/*
 * Fills and clears the popup that shows another player's profile. SetPlayerInfo does the whole
 * filling: it drops the old cards, writes texts and pictures, then hands the unit list to
 * CalBattlePower and SetDeckList. Awake must come before the first filling, because it saves the
 * template pictures and tier text from the same widgets that a filling overwrites. Hiding the
 * popup by either route ends in OnDisable, which removes the cards but leaves the texts as they
 * were.
 */
#include "arena/AnotherPlayerInfoUI.h"

#include <algorithm>
#include <map>
#include <utility>

#include <glm/vec3.hpp>

#include "arena/ArenaTier.h"
#include "characters/PlayerInfoUnitItem.h"
#include "common_ui/ProfilePicture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/io/Resources.h"
#include "platform/Format.h"
#include "state/LocalManager.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"
#include "tables/ProfileItemData.h"

ENGINE_REGISTER_COMPONENT(AnotherPlayerInfoUI);

namespace {

// Both values are compared with CharacterData::unitType. A unit of another type gets no card,
// though its power still counts in CalBattlePower.
constexpr int kProfileHeroType = 2;
constexpr int kProfileArmyType = 1;

void SetProfileNumber(const engine::Ref<engine::Text>& label, int value) {
    if (label)
        label->text = std::to_string(value);
}

// Sets the whole local position, so x and z are overwritten too and repeated fillings do not add
// up.
void PlaceProfileWidget(engine::Component* widget, glm::vec3 position) {
    if (widget)
        widget->GetTransform()->SetLocalPosition(position);
}

// The rows of the listed units of one unit type, highest rarity first, keeping the list's order
// among equals.
std::vector<const CharacterData*> ProfileRowsOfType(const std::vector<InventoryData>& list,
                                                    int unitType) {
    // The pointers lead into the table's rows and own nothing. A unit listed twice appears twice,
    // which SetDeckList relies on for its counts.
    std::vector<const CharacterData*> rows;
    const CharacterDatas* table = GameBalance::characterData.get();
    if (!table)
        return rows;
    for (const InventoryData& unit : list) {
        // A code without a row gives null here and is skipped.
        const CharacterData* row = table->GetCharacter(unit.char_code);
        if (row && row->unitType == unitType)
            rows.push_back(row);
    }
    // The sort has to be stable, or units of equal rarity could change places. Rarities 2, 4, 2
    // come out as 4, 2, 2 with the two 2s in list order.
    std::stable_sort(rows.begin(), rows.end(), [](const CharacterData* a, const CharacterData* b) {
        return a->rarity > b->rarity;
    });
    return rows;
}

}  // namespace

void AnotherPlayerInfoUI::Reflect(engine::TypeBuilder<AnotherPlayerInfoUI>& builder) {
    using P = AnotherPlayerInfoUI;
    // The paths name objects below the popup, so renaming or moving one there needs the same
    // change here. _unitItem and _contentTrans are plain fields without a path.
    builder.Child("_userNameTxt", &P::_userNameTxt, "Name/NameText")
        .Child("_levelTxt", &P::_levelTxt, "Name/Level/Level")
        .Child("_battlePowerTxt", &P::_battlePowerTxt, "DeckUI/Title/Text")
        .Child("_clearStageTxt", &P::_clearStageTxt, "InformationUI/ClearStage/ValueText")
        .Child("_killMonster", &P::_killMonster, "InformationUI/KillMonster/ValueText")
        .Child("_heroTxt", &P::_heroTxt, "InformationUI/HeroCharacter/ValueText")
        .Child("_normalUnitTxt", &P::_normalUnitTxt, "InformationUI/CommonCharacter/ValueText")
        .Child("_arenaPointText", &P::_arenaPointText, "InformationUI/ArenaPoint/ValueText")
        .Child("_bestPointText", &P::_bestPointText, "InformationUI/ArenaBestPoint/ValueText")
        .Child("_arenaCountText", &P::_arenaCountText, "InformationUI/ArenaCount/ValueText")
        .Child("_bestTierText", &P::_bestTierText, "InformationUI/BestTier/ValueText")
        .Child("_guild_name", &P::_guild_name, "Name/GuildName")
        .Child("_usnText", &P::_usnText, "InformationUI/usnText")
        .Child("_frameImg", &P::_frameImg, "Portrait/Frame")
        .Child("_iconImg", &P::_iconImg, "Portrait/Image")
        .Child("_markImg", &P::_markImg, "Name/Mark")
        .Child("_tierImg", &P::_tierImg, "Name/Tier")
        .Child("_backBtn", &P::_backBtn, "BackBtn")
        .Field("_unitItem", &P::_unitItem)
        .Field("_contentTrans", &P::_contentTrans)
        .Child("_scrollRect", &P::_scrollRect, "DeckUI/Scroll View");
}

void AnotherPlayerInfoUI::Awake() {
    // Linking comes first: the lines below read the pictures and the text through the linked
    // references.
    engine::LinkChildren(*this);
    templateFrame_ = _frameImg ? _frameImg->sprite : nullptr;
    templateIcon_ = _iconImg ? _iconImg->sprite : nullptr;
    templateMark_ = _markImg ? _markImg->sprite : nullptr;
    templateTier_ = _tierImg ? _tierImg->sprite : nullptr;
    templateTierText_ = _bestTierText ? _bestTierText->text : std::string();
}

void AnotherPlayerInfoUI::OnEnable() {
    if (_backBtn)
        BindWhileEnabled(_backBtn->onClick, [this] { ClickBackBtn(); });
    // Paired with the Lower in OnDisable, so the flag follows the popup's visibility whichever way
    // it is hidden.
    flags_.RaisePopup();
}

void AnotherPlayerInfoUI::OnDisable() {
    ResetDeckList();
    flags_.Lower();
}

void AnotherPlayerInfoUI::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        GetGameObject()->SetActive(false);
}

void AnotherPlayerInfoUI::ClickBackBtn() {
    GetGameObject()->SetActive(false);
}

void AnotherPlayerInfoUI::SetPlayerInfo(const ProfileUserInfo& userInfo) {
    // A popup filled again while shown shows this profile's cards only.
    ResetDeckList();
    // The popup keeps its own copy of the profile.
    _profileUserInfo = userInfo;
    if (_levelTxt)
        _levelTxt->text = "Lv " + std::to_string(userInfo.level);
    SetProfileNumber(_clearStageTxt, userInfo.stage);
    SetProfileNumber(_killMonster, userInfo.defeatUnit);
    SetProfileNumber(_normalUnitTxt, userInfo.normalCount);
    SetProfileNumber(_heroTxt, userInfo.heroCount);
    SetProfileNumber(_arenaPointText, userInfo.score);
    SetProfileNumber(_bestPointText, userInfo.bestScore);
    SetProfileNumber(_arenaCountText, userInfo.pvpPlayedCount);

    // Names come from other players: shown as written, never as markup.
    std::string nameLine = userInfo.nickname;
    // With a guild the name line moves down to -17 and gains a prefix: short name "ABC" and
    // nickname "Rin" give "ABC_Rin". Without one it stays at 0 and the guild text is emptied. Only
    // the first guild entry is read.
    float lineY = 0.0f;
    std::string guildName;
    if (!userInfo.guildInfo.empty()) {
        const ProfileGuildData& guild = userInfo.guildInfo.front();
        guildName = guild.guild_name;
        nameLine = guild.guild_short_name + "_" + userInfo.nickname;
        lineY = -17.0f;
    }
    if (_guild_name) {
        _guild_name->supportRichText = false;
        _guild_name->text = guildName;
    }
    if (_userNameTxt) {
        _userNameTxt->supportRichText = false;
        _userNameTxt->text = nameLine;
    }
    // Name and mark share the same height and are placed on each filling, so a profile without a
    // guild returns both to 0 after one with a guild.
    PlaceProfileWidget(_userNameTxt.Get(), {19.0f, lineY, 0.0f});
    PlaceProfileWidget(_markImg.Get(), {116.84f, lineY, 0.0f});

    // A value that names no tier shows the template's tier, not the previous player's.
    const char* tierSprite = ArenaTier::SpritePath(userInfo.bestTier);
    if (_tierImg)
        _tierImg->sprite =
            tierSprite ? engine::Resources::Load<engine::Sprite>(tierSprite) : templateTier_;
    if (_bestTierText) {
        const char* key = ArenaTier::TextKey(userInfo.bestTier);
        _bestTierText->text = key ? LocalManager::GetStr(key) : templateTierText_;
    }
    // Runs after the sprite is chosen, since the size is to follow the new picture. With neither a
    // tier sprite nor a template sprite there is nothing to measure.
    if (_tierImg && _tierImg->sprite)
        _tierImg->SetNativeSize();

    if (_battlePowerTxt)
        _battlePowerTxt->text = platform::Format("{0:#,###0}", CalBattlePower(userInfo.inventory));
    ProfileSet(userInfo);
    SetDeckList(userInfo.inventory);
}

// Counts each listed unit, repeats included, whatever its type. Without a character table the
// result is 0. The sum is 64-bit, so a long list has room beyond the int range.
std::int64_t AnotherPlayerInfoUI::CalBattlePower(const std::vector<InventoryData>& list) {
    const CharacterDatas* table = GameBalance::characterData.get();
    std::int64_t power = 0;
    for (const InventoryData& unit : list) {
        if (const CharacterData* row = table ? table->GetCharacter(unit.char_code) : nullptr)
            power += row->powerRating;
    }
    return power;
}

void AnotherPlayerInfoUI::ProfileSet(const ProfileUserInfo& userInfo) {
    if (_frameImg) {
        auto sprite = ProfilePicture::Of(userInfo.borderline);
        _frameImg->sprite = sprite ? sprite : templateFrame_;
    }
    if (_iconImg) {
        auto sprite = ProfilePicture::Of(userInfo.icon);
        _iconImg->sprite = sprite ? sprite : templateIcon_;
    }
    if (_markImg) {
        const ProfileItem* mark = ProfilePicture::Item(userInfo.mark);
        // Only a known item with acquire type 0 hides the mark. An id without an item still shows
        // it, with the template picture if no sprite is found either.
        const bool shown = !mark || mark->acquireType != 0;
        // Set on both outcomes, because the previous profile may have hidden the mark.
        _markImg->GetGameObject()->SetActive(shown);
        if (shown) {
            auto sprite = ProfilePicture::Of(userInfo.mark);
            _markImg->sprite = sprite ? sprite : templateMark_;
        }
    }
}

void AnotherPlayerInfoUI::SetDeckList(const std::vector<InventoryData>& list) {
    if (!_unitItem || !_contentTrans)
        return;
    // Each entry is a row and the number shown on its card. Heroes are not grouped, so a hero
    // listed twice gets two cards, each with count 1.
    std::vector<std::pair<const CharacterData*, int>> cards;
    for (const CharacterData* hero : ProfileRowsOfType(list, kProfileHeroType))
        cards.emplace_back(hero, 1);
    // One card per army group, in the order of the group's first row, showing that row.
    std::map<int, std::size_t> groupCard;
    for (const CharacterData* army : ProfileRowsOfType(list, kProfileArmyType)) {
        // The value stored is the index the new card is about to get. With two heroes already in
        // cards, armies of groups 5, 7, 5 store 5 at 2 and 7 at 3; the third finds 2 and raises
        // that card's count to 2. Indexes stay right because cards only grows at its end.
        const auto [at, added] = groupCard.emplace(army->unitGroup, cards.size());
        if (added)
            cards.emplace_back(army, 1);
        else
            ++cards[at->second].second;
    }
    for (const auto& [row, count] : cards) {
        engine::GameObject* card =
            engine::Object::Instantiate(_unitItem->GetGameObject(), _contentTrans->GetGameObject());
        // The clone comes from a hidden template and must be switched on itself.
        card->SetActive(true);
        card->GetTransform()->SetLocalScale(glm::vec3(1.0f));
        auto* item = card->GetComponent<PlayerInfoUnitItem>();
        item->SetItem(*row, count);
        _unitItemlist.emplace_back(item);
    }
}

// Safe to call with no cards, as on a first filling. References that are already empty are
// skipped, and the list is cleared so that no destroyed card is visited again.
void AnotherPlayerInfoUI::ResetDeckList() {
    for (const auto& card : _unitItemlist) {
        if (card)
            engine::Object::Destroy(card->GetGameObject());
    }
    _unitItemlist.clear();
    if (_contentTrans)
        _contentTrans->SetLocalPosition(glm::vec3(0.0f));
}
