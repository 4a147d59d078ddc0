#pragma once

#include <memory>
#include <optional>

#include "arena/ArenaLadder.h"
#include "arena/HeroArenaLadder.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// One row of a ladder's ranking, the arena's (ArenaRankItem) or the hero arena's
/// (HeroArenaRankItem): the place (a medal for places 1 to 3; the own row beyond place 100 the
/// share of all ranked players), nickname, score, battle power, portrait and frame, and in the
/// arena a rank-group or tier icon; the previous season's first three get a gold, silver or
/// bronze background. A row whose place is 0 is the player's own row. The background button
/// opens the player's profile. The rows of the ladder screens and of the ranking window are
/// instances of a hidden template; the own row is reused for every reply.
template <class Ladder>
class ArenaRankRow : public engine::Component {
public:
    using Info = typename Ladder::RankInfo;

    /// The filled row (parent of every widget but the background) and the look shown instead
    /// when there is no standing to show.
    engine::Ref<engine::GameObject> _rankObj;
    engine::Ref<engine::GameObject> _rankOffObj;
    /// Medal of places 1 to 3.
    engine::Ref<engine::Image> _rankImage;
    engine::Ref<engine::Image> _portraitImage;
    engine::Ref<engine::Image> _frameImage;
    /// Rank-group or tier icon; none in the hero arena's rows.
    engine::Ref<engine::Image> _tierImage;
    engine::Ref<engine::Image> _bgImage;
    /// The place, or the own row's share.
    engine::Ref<engine::Text> _rankText;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Text> _powerText;
    engine::Ref<engine::Text> _pointText;
    /// The button on "Bg": opens the player's profile.
    engine::Ref<engine::Button> _infoBtn;
    /// The record given last; a call without a record keeps it.
    std::optional<Info> _rankInfo;

    /// Fills the row with `rankInfo` at `place` (from 1 for a list row, 0 for the own row);
    /// nullptr shows the row's empty look.
    void SetItem(const Info* rankInfo, int place);
    /// The background of the previous season's place `rank` (1 gold, 2 silver, 3 bronze); any
    /// other value changes nothing.
    void SetBg(int rank);
    /// Opens the profile of the player shown (nothing for a row never given a record).
    void ClickInfoBtn();

    /// The widget fields and their child paths, for the row type's Reflect; the tier icon is
    /// registered by the arena's row only.
    static void ReflectRow(engine::TypeBuilder<typename Ladder::RankItem>& builder);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    /// The place's medal and rank text, and the rank-group icon, for place `place`.
    void ShowPlace(int place);
    /// The portrait and frame of profile items `icon` and `frame` (the template's pictures for
    /// an id the profile table does not hold).
    void ShowPortrait(int icon, int frame);

    std::shared_ptr<engine::Sprite> templatePortrait_;
    std::shared_ptr<engine::Sprite> templateFrame_;
};

extern template class ArenaRankRow<ArenaLadder>;
extern template class ArenaRankRow<HeroArenaLadder>;
