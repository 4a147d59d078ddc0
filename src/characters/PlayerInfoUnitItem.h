#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CharacterData;

/// One card of a profile's deck list (the own profile and another player's): frame and
/// background by rarity, element icon, name, portrait, the count of units and the tier as stars.
class PlayerInfoUnitItem : public engine::Component {
    ENGINE_COMPONENT(PlayerInfoUnitItem)
public:
    static void Reflect(engine::TypeBuilder<PlayerInfoUnitItem>& builder);

    engine::Ref<engine::Image> _bgImage;         ///< "Bg"
    engine::Ref<engine::Image> _unitFrameImage;  ///< "UnitFrame"
    engine::Ref<engine::Image> _heroFrameImage;  ///< "HeroFrame"
    engine::Ref<engine::Image> _charImage;       ///< "Image"
    engine::Ref<engine::Image> _classImage;      ///< "UnitType"
    engine::Ref<engine::Image> _highStar;        ///< "HighStar"
    engine::Ref<engine::Text> _highStarText;     ///< "HighStar/Text"
    engine::Ref<engine::Text> _nameText;         ///< "Name"
    engine::Ref<engine::Text> _countText;        ///< "Count"
    /// The four small stars "Stars/Star_0" to "Stars/Star_3", in this order.
    std::vector<engine::Ref<engine::Image>> _normalStar;

    /// Fills the card for a character row and the number of units it stands for.
    void SetItem(const CharacterData& cData, int count);
    /// Below tier 5 that many small stars; from 5 up the badge with the number.
    void SetStar(int star);

protected:
    void Awake() override;
};
