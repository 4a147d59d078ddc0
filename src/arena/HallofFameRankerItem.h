#pragma once

#include <array>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Image.h"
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
    struct Place {
        engine::Ref<engine::Image> portrait;    ///< "Image"
        engine::Ref<engine::Image> frame;       ///< "Frame"
        engine::Ref<engine::Text> name;         ///< "Text"
        engine::Ref<engine::GameObject> score;  ///< "Score", the parent of the score text
        engine::Ref<engine::Text> scoreText;    ///< "Score/Text"
        std::shared_ptr<engine::Sprite> templatePortrait;
        std::shared_ptr<engine::Sprite> templateFrame;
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
