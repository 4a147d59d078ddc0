#pragma once

#include <string>

#include "arena/ArenaLadder.h"
#include "arena/HeroArenaLadder.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// One band of a ladder's season reward table, the arena's (ArenaRewardItem) or the hero
/// arena's (HeroArenaRewardItem): the amounts of its two rewards (gold or hero tokens, and
/// gems). The band's label and item icons are the template's. The hero arena's row also has
/// the two icons and hides the gem amount and icon when no gem amount was ever written.
template <class Ladder>
class ArenaRewardRow : public engine::Component {
public:
    /// What an amount text reads until an amount is written (a written one of 1,000 or more
    /// always has a separator).
    static constexpr const char* kTemplateAmount = "9999";

    engine::Ref<engine::Text> _goldCount;
    engine::Ref<engine::Text> _gemCount;
    /// The icons beside the amounts (hero arena only).
    engine::Ref<engine::Image> _gemIcon;
    engine::Ref<engine::Image> _goldIcon;

    void SetGoldText(const std::string& text);
    void SetGemText(const std::string& text);
    /// Hides the gem amount and icon while the gem text still reads kTemplateAmount, and shows
    /// them once an amount is written (hero arena only).
    void RewardArrange();

    /// The widget fields and their child paths, for the row type's Reflect.
    static void ReflectRow(engine::TypeBuilder<typename Ladder::RewardItem>& builder);

protected:
    void Awake() override;
};

extern template class ArenaRewardRow<ArenaLadder>;
extern template class ArenaRewardRow<HeroArenaLadder>;
