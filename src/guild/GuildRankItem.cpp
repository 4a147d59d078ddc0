/*
 * Draws one guild's ranking record into a row, choosing between a ranked and an unranked look and
 * between a medal, a number, a share or a dash for the place. SetUI fills the texts and calls
 * ShowPlace for the list position; for position 0 it then replaces that place with one taken from
 * the record's own rank. Rows are refilled for later loads, so the medal and the number are
 * switched on or off each time.
 */
#include "guild/GuildRankItem.h"

#include <array>
#include <string>

#include "common_ui/OtherPlayerText.h"
#include "common_ui/RankPercent.h"
#include "engine/core/Reflection.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "guild/GuildRewardUI.h"

ENGINE_REGISTER_COMPONENT(GuildRankItem);

void GuildRankItem::Reflect(engine::TypeBuilder<GuildRankItem>& builder) {
    builder.Child("_rankOn", &GuildRankItem::_rankOn, "RankOn")
        .Child("_rankOff", &GuildRankItem::_rankOff, "RankOff")
        .Child("_rankIcon", &GuildRankItem::_rankIcon, "RankOn/RankIcon")
        .Child("_rankText", &GuildRankItem::_rankText, "RankOn/RankText")
        .Child("_shortNameText", &GuildRankItem::_shortNameText, "RankOn/ShortNameText",
               {.optional = true})
        .Child("_nameText", &GuildRankItem::_nameText, "RankOn/NameText")
        .Child("_scoreText", &GuildRankItem::_scoreText, "RankOn/ScoreBox/ScoreText")
        .Child("_memberText", &GuildRankItem::_memberText, "RankOn/MemberBox/ScoreText");
}

namespace {

// Indexed by place - 1, so the order of the paths is the order of the places.
constexpr std::array<const char*, 3> kGuildRankMedals{"Sprites/Lobby/Ranking_FirstIcon",
                                                      "Sprites/Lobby/Ranking_SecondIcon",
                                                      "Sprites/Lobby/Ranking_ThirdIcon"};

void ShowGuildRankPart(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

}  // namespace

void GuildRankItem::Awake() {
    engine::LinkChildren(*this);
}

// Medal and number exclude each other: place 2 shows the icon with kGuildRankMedals[1] and hides
// the text, place 4 hides the icon and writes "4". The range test also keeps the array index
// within 0 to 2.
void GuildRankItem::ShowPlace(int place) {
    const bool medal = place >= 1 && place <= 3;
    if (_rankIcon) {
        _rankIcon->GetGameObject()->SetActive(medal);
        if (medal)
            _rankIcon->sprite =
                engine::Resources::Load<engine::Sprite>(kGuildRankMedals[place - 1]);
    }
    if (_rankText) {
        _rankText->GetGameObject()->SetActive(!medal);
        if (!medal)
            _rankText->text = std::to_string(place);
    }
}

void GuildRankItem::SetUI(const GuildRankInfo* rankInfo, int rank) {
    if (!rankInfo) {
        ShowGuildRankPart(_rankOn, false);
        ShowGuildRankPart(_rankOff, true);
        return;
    }
    ShowGuildRankPart(_rankOn, true);
    ShowGuildRankPart(_rankOff, false);
    OtherPlayerText::Show(_nameText.Get(), rankInfo->name);
    OtherPlayerText::Show(_shortNameText.Get(), rankInfo->shortName);
    if (_memberText)
        _memberText->text =
            std::to_string(rankInfo->memberCount) + "/" + std::to_string(rankInfo->memberMax);
    if (_scoreText)
        _scoreText->text = GuildRewardUI::ScoreText(rankInfo->score);
    // With rank 0 this writes a passing "0", but it also hides the medal and shows the text
    // object, which the share for places beyond 100 relies on below.
    ShowPlace(rank);
    // The own row takes its place from the record: rank 2 gives the second medal, 57 gives "57",
    // 250 gives the share of allRank and 0 gives "-".
    if (rank == 0) {
        const int own = rankInfo->rank;
        if (own <= 100) {
            if (own == 0) {
                // -1 stands for no place: it is outside the medal range, so the text object is
                // shown, and its "-1" is overwritten at once.
                ShowPlace(-1);
                if (_rankText)
                    _rankText->text = "-";
            } else {
                ShowPlace(own);
            }
        } else if (_rankText) {
            _rankText->text = RankPercent::Text(own, rankInfo->allRank);
        }
    }
    // Runs after the last ShowPlace, so the size follows the medal finally chosen. The sprite is
    // tested because an icon that has had no medal may hold none.
    if (_rankIcon && _rankIcon->sprite)
        _rankIcon->SetNativeSize();
}
