#pragma once

#include <array>
#include <optional>

#include "arena/HallofFameCardParts.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "state/HallofFameData.h"

/// One season card of the hall of fame: the season's label and period, and its first three
/// players (portrait, frame, nickname, score). A place the season has no player for is hidden;
/// a card shown again for another season shows every place it has.
class HallofFameRankerItem : public engine::Component {
    ENGINE_COMPONENT(HallofFameRankerItem)
public:
    static void Reflect(engine::TypeBuilder<HallofFameRankerItem>& builder);

    /// The widgets of one place, "Rank_1" to "Rank_3".
    /// The player's parts are "Image", "Frame" and "Text".
    struct Place : HallofFamePlayerParts {
        engine::Ref<engine::GameObject> score;  ///< "Score", the parent of the score text
        engine::Ref<engine::Text> scoreText;    ///< "Score/Text"
    };

    engine::Ref<engine::Text> _seasonName;
    engine::Ref<engine::Text> _seasonTime;
    std::array<Place, 3> _places;
    /// The season shown.
    std::optional<HallofFameData> _hofData;

    void SetUI(const HallofFameData& data);

protected:
    void Awake() override;
};
