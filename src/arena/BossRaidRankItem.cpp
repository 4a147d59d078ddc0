/*
 * Fills one ranking row from a boss-raid record. SetUI picks the look, writes name and damage,
 * then hands the place to ShowPlace and the pictures to ShowPictures. The record is kept in
 * _rankInfo, from which the info button takes the player to open. Awake must have linked the
 * children and kept the template's sprites, which stand in when a profile picture can't be found.
 */
#include "arena/BossRaidRankItem.h"

#include <array>

#include "common_ui/AnotherPlayerInfoOpener.h"
#include "common_ui/OtherPlayerText.h"
#include "common_ui/ProfilePicture.h"
#include "common_ui/RankPercent.h"
#include "engine/core/Reflection.h"
#include "engine/io/Resources.h"
#include "platform/Format.h"
#include "state/GameData.h"
#include "tables/ProfileItemData.h"

ENGINE_REGISTER_COMPONENT(BossRaidRankItem);

void BossRaidRankItem::Reflect(engine::TypeBuilder<BossRaidRankItem>& builder) {
    // Apart from RankOff and the background, the parts lie under RankOn, so switching RankOn off
    // hides them together. "Bg" is bound twice, for its image and for its button.
    builder.Child("_rankOn", &BossRaidRankItem::_rankOn, "RankOn")
        .Child("_rankOff", &BossRaidRankItem::_rankOff, "RankOff")
        .Child("_rankIcon", &BossRaidRankItem::_rankIcon, "RankOn/RankIcon")
        .Child("_rankText", &BossRaidRankItem::_rankText, "RankOn/RankText")
        .Child("_portrait", &BossRaidRankItem::_portrait, "RankOn/Image")
        .Child("_frame", &BossRaidRankItem::_frame, "RankOn/Frame")
        .Child("_mark", &BossRaidRankItem::_mark, "RankOn/Mark")
        .Child("_nameText", &BossRaidRankItem::_nameText, "RankOn/NameText")
        .Child("_scoreText", &BossRaidRankItem::_scoreText, "RankOn/ScoreBox/ScoreText")
        .Child("_bg", &BossRaidRankItem::_bg, "Bg")
        .Child("_infoBtn", &BossRaidRankItem::_infoBtn, "Bg", {.optional = true});
}

namespace {

// Indexed by place minus 1, as is the background table below, so callers check for places 1 to 3
// first.
constexpr std::array<const char*, 3> kBossRankMedals{"Sprites/Lobby/Ranking_FirstIcon",
                                                     "Sprites/Lobby/Ranking_SecondIcon",
                                                     "Sprites/Lobby/Ranking_ThirdIcon"};
constexpr std::array<const char*, 3> kBossRankBackgrounds{"Sprites/Lobby/Ranking_GoldBackground",
                                                          "Sprites/Lobby/Ranking_SilverBackground",
                                                          "Sprites/Lobby/Ranking_BronzeBackground"};

void ShowBossRankPart(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

}  // namespace

std::string BossRaidRankItem::DamageText(std::int64_t score) {
    // The largest unit is tested first, and integer division drops the remainder: 123,456,789,012
    // reads "123B" and 2,999 reads "2K".
    if (score >= 100'000'000'000LL)
        return platform::Format("{0:#,0}", score / 1'000'000'000LL) + "B";
    if (score >= 100'000'000LL)
        return platform::Format("{0:#,0}", score / 1'000'000LL) + "M";
    if (score >= 1001)
        return platform::Format("{0:#,0}", score / 1000) + "K";
    return platform::Format("{0:#,0}", score);
}

void BossRaidRankItem::Awake() {
    engine::LinkChildren(*this);
    // ShowPictures returns to these sprites, so a refilled row doesn't keep the previous player's
    // picture.
    if (_portrait)
        templatePortrait_ = _portrait->sprite;
    if (_frame)
        templateFrame_ = _frame->sprite;
    // A fresh row shows neither look until it is filled.
    ShowBossRankPart(_rankOn, false);
    ShowBossRankPart(_rankOff, false);
}

void BossRaidRankItem::OnEnable() {
    if (_infoBtn)
        BindWhileEnabled(_infoBtn->onClick, [this] { ClickInfoBtn(); });
}

void BossRaidRankItem::ShowPlace(int place) {
    const bool medal = place >= 1 && place <= 3;
    if (_rankIcon) {
        // Icon and number exclude each other: place 2 shows its medal and hides the number, place
        // 4 the reverse.
        _rankIcon->GetGameObject()->SetActive(medal);
        if (medal)
            _rankIcon->sprite = engine::Resources::Load<engine::Sprite>(kBossRankMedals[place - 1]);
    }
    if (_rankText) {
        _rankText->GetGameObject()->SetActive(!medal);
        if (!medal)
            _rankText->text = std::to_string(place);
    }
}

void BossRaidRankItem::ShowPictures(int icon, int frame, int mark) {
    if (_portrait) {
        // Icon 0 skips the lookup and goes straight to the template's portrait.
        auto sprite = icon != 0 ? ProfilePicture::Of(icon) : nullptr;
        _portrait->sprite = sprite ? sprite : templatePortrait_;
    }
    if (_frame) {
        auto sprite = ProfilePicture::Of(frame);
        _frame->sprite = sprite ? sprite : templateFrame_;
    }
    if (_mark) {
        // The mark has no template fallback: without an item, or with acquire type 0, it is
        // hidden.
        const ProfileItem* item = ProfilePicture::Item(mark);
        const bool shown = item && item->acquireType != 0;
        _mark->GetGameObject()->SetActive(shown);
        if (shown)
            _mark->sprite = engine::Resources::Load<engine::Sprite>(item->itemImage);
    }
}

void BossRaidRankItem::SetUI(const BossRankInfo* rankInfo, int rank) {
    if (!rankInfo) {
        ShowBossRankPart(_rankOn, false);
        ShowBossRankPart(_rankOff, true);
        return;
    }
    _rankInfo = *rankInfo;
    ShowBossRankPart(_rankOn, true);
    ShowBossRankPart(_rankOff, false);
    OtherPlayerText::Show(_nameText.Get(), rankInfo->nickname);
    if (_scoreText)
        _scoreText->text = DamageText(rankInfo->score);
    if (rank != 0) {
        ShowPlace(rank);
        ShowPictures(rankInfo->icon, rankInfo->borderline, rankInfo->mark);
    } else {
        const int own = rankInfo->rank;
        // Rank 0 means no place: the look switched on above is turned back, and the name and
        // damage already written stay hidden under it.
        if (own == 0) {
            ShowBossRankPart(_rankOn, false);
            ShowBossRankPart(_rankOff, true);
            return;
        }
        ShowPlace(own);
        // ShowPlace has just written the number, which is replaced only beyond place 100: place
        // 100 reads "100", place 101 the text made from 101 and allRank.
        if (own > 100 && _rankText)
            _rankText->text = RankPercent::Text(own, rankInfo->allRank);
        // The own row shows what the player has equipped now, not what the server sent.
        const GameData* data = GameData::GetInstance();
        ShowPictures(data->ProfileIcon(), data->ProfileFrame(), data->ProfileMark());
    }
    // Done last, because the native size comes from the sprite ShowPlace assigned.
    if (_rankIcon && _rankIcon->sprite)
        _rankIcon->SetNativeSize();
}

void BossRaidRankItem::SetBg(int rank) {
    if (rank < 1 || rank > 3 || !_bg)
        return;
    _bg->sprite = engine::Resources::Load<engine::Sprite>(kBossRankBackgrounds[rank - 1]);
}

void BossRaidRankItem::ClickInfoBtn() {
    // Until a first record has been given, a tap does nothing.
    if (_rankInfo)
        AnotherPlayerInfoOpener::Open(_rankInfo->usn);
}
