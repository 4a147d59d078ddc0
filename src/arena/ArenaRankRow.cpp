/*
 * Fills one ranking row of either ladder from a record and a place. Awake links the widgets, keeps
 * the template's portrait and frame and hides both looks; SetItem then chooses the filled or the
 * empty look, writes the texts and leaves medal, rank text and icon to ShowPlace and the pictures
 * to ShowPortrait. For the own row, place 0, the pictures come from GameData and the place from
 * the record's rank. The record is copied into _rankInfo, where a later press on the background
 * finds the player's usn.
 */
#include "arena/ArenaRankRow.h"

#include <array>
#include <string>

#include "arena/ArenaRankItem.h"
#include "arena/ArenaTier.h"
#include "arena/HeroArenaRankItem.h"
#include "common_ui/AnotherPlayerInfoOpener.h"
#include "common_ui/ProfilePicture.h"
#include "common_ui/RankPercent.h"
#include "engine/core/Reflection.h"
#include "engine/io/Resources.h"
#include "engine/ui/RectTransform.h"
#include "platform/Format.h"
#include "state/GameData.h"

namespace {

// Both tables are indexed by place - 1, so a place must be checked to lie in 1 to 3 before it is
// used: place 3 reads entry 2, and place 0 would read outside the array.
constexpr std::array<const char*, 3> kRankMedals{"Sprites/Lobby/Ranking_FirstIcon",
                                                 "Sprites/Lobby/Ranking_SecondIcon",
                                                 "Sprites/Lobby/Ranking_ThirdIcon"};
constexpr std::array<const char*, 3> kRankBackgrounds{"Sprites/Lobby/Ranking_GoldBackground",
                                                      "Sprites/Lobby/Ranking_SilverBackground",
                                                      "Sprites/Lobby/Ranking_BronzeBackground"};

// The rank group of a place: first, the top ten (0 and below included), the rest.
const char* RankGroupSprite(int place) {
    if (place == 1)
        return "Sprites/Arena/ArenaTier_R1";
    // There is no upper limit: place 11 and place 5000 both get the last group.
    return place <= 10 ? "Sprites/Arena/ArenaTier_R10" : "Sprites/Arena/ArenaTier_R100";
}

void ShowRankRowObject(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

}  // namespace

template <class Ladder>
void ArenaRankRow<Ladder>::ReflectRow(engine::TypeBuilder<typename Ladder::RankItem>& builder) {
    using Row = ArenaRankRow<Ladder>;
    builder.Child("_rankObj", &Row::_rankObj, "RankOn")
        .Child("_rankOffObj", &Row::_rankOffObj, "RankOff")
        .Child("_rankImage", &Row::_rankImage, "RankOn/RankIcon")
        .Child("_portraitImage", &Row::_portraitImage, "RankOn/Image")
        .Child("_frameImage", &Row::_frameImage, "RankOn/Portrait")
        .Child("_rankText", &Row::_rankText, "RankOn/RankText")
        .Child("_nameText", &Row::_nameText, "RankOn/NameText")
        .Child("_powerText", &Row::_powerText, "RankOn/PowerLabel/Text")
        .Child("_pointText", &Row::_pointText, "RankOn/Score/Text")
        .Child("_infoBtn", &Row::_infoBtn, "Bg", {.optional = true})
        .Child("_bgImage", &Row::_bgImage, "Bg");
}

template <class Ladder>
void ArenaRankRow<Ladder>::Awake() {
    engine::LinkChildren(*this);
    // The pictures are taken after LinkChildren has set the fields and before a SetItem can
    // replace them; ShowPortrait falls back to them.
    if (_portraitImage)
        templatePortrait_ = _portraitImage->sprite;
    if (_frameImage)
        templateFrame_ = _frameImage->sprite;
    // A fresh row shows neither look until it is filled.
    ShowRankRowObject(_rankObj, false);
    ShowRankRowObject(_rankOffObj, false);
}

template <class Ladder>
void ArenaRankRow<Ladder>::OnEnable() {
    if (_infoBtn)
        BindWhileEnabled(_infoBtn->onClick, [this] { ClickInfoBtn(); });
}

template <class Ladder>
void ArenaRankRow<Ladder>::SetItem(const Info* rankInfo, int place) {
    if (!rankInfo) {
        ShowRankRowObject(_rankObj, false);
        ShowRankRowObject(_rankOffObj, true);
        return;
    }
    _rankInfo = *rankInfo;
    ShowRankRowObject(_rankObj, true);
    ShowRankRowObject(_rankOffObj, false);
    if (_nameText) {
        // Another player's text: shown as written, never as markup.
        _nameText->supportRichText = false;
        _nameText->text = rankInfo->nickname;
    }
    if (_pointText)
        _pointText->text = std::to_string(rankInfo->score);
    if (_powerText)
        _powerText->text = platform::Format("{0:#,0}", rankInfo->power);
    // This runs for the own row as well, with place 0: it hides the medal and turns the rank text
    // back on. A reused own row that went from rank 2 to rank 150 needs that, because the branch
    // for ranks above 100 only writes the text.
    ShowPlace(place);
    if (place != 0) {
        ShowPortrait(rankInfo->icon, rankInfo->borderline);
    } else {
        // The own row shows what the player has equipped now, not what the server sent.
        const GameData* data = GameData::GetInstance();
        ShowPortrait(data->ProfileIcon(), data->ProfileFrame());
        const int rank = rankInfo->rank;
        // Rank 0 means no standing. The texts are already written by now, but the row switches
        // back to its empty look.
        if (rank == 0) {
            ShowRankRowObject(_rankObj, false);
            ShowRankRowObject(_rankOffObj, true);
        } else if (rank <= 100) {
            // A second call replaces what place 0 drew: an own rank of 3 gets the bronze medal,
            // and 57 gets the text "57".
            ShowPlace(rank);
        } else {
            if (_rankText)
                _rankText->text = RankPercent::Text(rank, rankInfo->allRank);
            // The requires test drops this block for a ladder whose record has no tier member, so
            // that one body compiles for both ladders.
            if constexpr (requires { rankInfo->tier; }) {
                const char* tier = ArenaTier::SpritePath(rankInfo->tier);
                if (_tierImage && tier)
                    _tierImage->sprite = engine::Resources::Load<engine::Sprite>(tier);
            }
        }
    }
    // The tier icon keeps its height and takes its sprite's proportions; the medal its sprite's
    // own size, shown or not.
    if (_tierImage && _tierImage->sprite && _tierImage->sprite->Height() > 0) {
        engine::RectTransform* rect = _tierImage->GetRectTransform();
        const float height = rect->GetRect().height;
        // A sprite of 120 by 60 in a rect 40 high becomes 120 * 40 / 60 = 80 wide. This comes
        // after the sprite changes above because the width depends on the sprite finally chosen,
        // and the height test keeps the division away from zero.
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                        static_cast<float>(_tierImage->sprite->Width()) * height /
                                            static_cast<float>(_tierImage->sprite->Height()));
    }
    if (_rankImage && _rankImage->sprite)
        _rankImage->SetNativeSize();
}

template <class Ladder>
void ArenaRankRow<Ladder>::ShowPlace(int place) {
    const bool medal = place >= 1 && place <= 3;
    if (_rankImage) {
        // Medal and text exclude each other, and both are switched on each call because rows are
        // filled again: a row going from place 2 to 4 loses its medal and shows "4".
        _rankImage->GetGameObject()->SetActive(medal);
        if (medal)
            _rankImage->sprite = engine::Resources::Load<engine::Sprite>(kRankMedals[place - 1]);
    }
    if (_rankText) {
        _rankText->GetGameObject()->SetActive(!medal);
        if (!medal)
            _rankText->text = std::to_string(place);
    }
    if (_tierImage)
        _tierImage->sprite = engine::Resources::Load<engine::Sprite>(RankGroupSprite(place));
}

template <class Ladder>
void ArenaRankRow<Ladder>::ShowPortrait(int icon, int frame) {
    if (_portraitImage) {
        auto sprite = ProfilePicture::Of(icon);
        // A missing picture is replaced by the template's, so a refilled row does not keep the
        // portrait of the player it showed before.
        _portraitImage->sprite = sprite ? sprite : templatePortrait_;
    }
    if (_frameImage) {
        auto sprite = ProfilePicture::Of(frame);
        _frameImage->sprite = sprite ? sprite : templateFrame_;
    }
}

template <class Ladder>
void ArenaRankRow<Ladder>::SetBg(int rank) {
    if (rank < 1 || rank > 3 || !_bgImage)
        return;
    _bgImage->sprite = engine::Resources::Load<engine::Sprite>(kRankBackgrounds[rank - 1]);
}

template <class Ladder>
void ArenaRankRow<Ladder>::ClickInfoBtn() {
    if (_rankInfo)
        AnotherPlayerInfoOpener::Open(_rankInfo->usn);
}

// The member bodies live in this .cpp, so these lines create the code that the header's extern
// template lines promise. Another ladder needs a line in both places.
template class ArenaRankRow<ArenaLadder>;
template class ArenaRankRow<HeroArenaLadder>;
