#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tables/UnitGachaData.h"

namespace engine {
class RectTransform;
}
class IngameGoldGacha;

/// One card of the in-battle gold summon: a unit-gacha row with its level stars and its story
/// background. Tapping it selects it; a selected card rises 150 units, easing out.
class IngameUnitGachaCard : public engine::Component {
    ENGINE_COMPONENT(IngameUnitGachaCard)
public:
    static void Reflect(engine::TypeBuilder<IngameUnitGachaCard>& builder);

    static constexpr float kRise = 150.0f;

    engine::Ref<engine::Button> GachacardBtn;
    engine::Ref<engine::Image> UnitBGImage;
    engine::Ref<IngameGoldGacha> GachaUIParent;
    UnitGacha Gachadata;
    int minLv = 0;
    int MaxLv = 0;
    engine::Ref<engine::GameObject> MinLvStarParent;
    engine::Ref<engine::GameObject> MaxLvStarParent;
    glm::vec2 OriginPos{0.0f};
    glm::vec2 SelectPos{0.0f};
    engine::RectTransform* BtnRT = nullptr;
    bool IsSelectCard = false;

    /// Fills the card from its row and makes taps select it.
    void SetGachaCardData(const UnitGacha& _Gachadata, IngameGoldGacha* _GachaUIParent);
    /// Selects this card in its window.
    void OnClickGachaCard();

protected:
    void Start() override;
    void Update() override;
};
