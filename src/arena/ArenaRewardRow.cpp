/*
 * Fills one band of a season reward table. Awake links the child widgets that ReflectRow
 * registers, and the setters then write the two amounts as finished text. RewardArrange judges the
 * gem part by that text, so it has to run after the setters.
 */
#include "arena/ArenaRewardRow.h"

#include "arena/ArenaRewardItem.h"
#include "arena/HeroArenaRewardItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

template <class Ladder>
void ArenaRewardRow<Ladder>::ReflectRow(engine::TypeBuilder<typename Ladder::RewardItem>& builder) {
    using Row = ArenaRewardRow<Ladder>;
    builder.Child("_goldCount", &Row::_goldCount, "GoldText")
        .Child("_gemCount", &Row::_gemCount, "GemText");
    // Decided at compile time, so a ladder whose rewards show the tier never registers the icons
    // and keeps both handles empty.
    if constexpr (!Ladder::kRewardShowsTier) {
        builder.Child("_gemIcon", &Row::_gemIcon, "Image")
            .Child("_goldIcon", &Row::_goldIcon, "Image (1)");
    }
}

template <class Ladder>
void ArenaRewardRow<Ladder>::Awake() {
    engine::LinkChildren(*this);
    // The row starts with all four parts shown, and RewardArrange may hide the gem pair later; a
    // part whose child is missing is skipped.
    if constexpr (!Ladder::kRewardShowsTier) {
        for (engine::Component* part : {static_cast<engine::Component*>(_goldCount.Get()),
                                        static_cast<engine::Component*>(_gemCount.Get()),
                                        static_cast<engine::Component*>(_gemIcon.Get()),
                                        static_cast<engine::Component*>(_goldIcon.Get())}) {
            if (part)
                part->GetGameObject()->SetActive(true);
        }
    }
}

template <class Ladder>
void ArenaRewardRow<Ladder>::SetGoldText(const std::string& text) {
    if (_goldCount)
        _goldCount->text = text;
}

template <class Ladder>
void ArenaRewardRow<Ladder>::SetGemText(const std::string& text) {
    if (_gemCount)
        _gemCount->text = text;
}

template <class Ladder>
void ArenaRewardRow<Ladder>::RewardArrange() {
    if (!_gemCount)
        return;
    // A row reused for a later table shows its gem part again once an amount is written.
    const bool written = _gemCount->text != kTemplateAmount;
    // The text itself is the flag: "9999" hides the gem part, while a written amount of that size
    // reads "9,999" and stays.
    _gemCount->GetGameObject()->SetActive(written);
    if (_gemIcon)
        _gemIcon->GetGameObject()->SetActive(written);
}

template class ArenaRewardRow<ArenaLadder>;
template class ArenaRewardRow<HeroArenaLadder>;
