#pragma once

#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CharacterData;

/// One hero card of the expedition start popup: the hero's frame, element, name, portrait and
/// tier stars. A press flips its selection and tells the popup; a hero away on another expedition
/// is greyed out with the away text and cannot be picked.
class ExpeditionCharItem : public engine::Component {
    ENGINE_COMPONENT(ExpeditionCharItem)
public:
    static void Reflect(engine::TypeBuilder<ExpeditionCharItem>& builder);

    const CharacterData* _charData = nullptr;
    /// The popup's selection callback: the new selected flag and the hero.
    std::function<void(bool, const CharacterData*)> _clickAct;
    bool _checked = false;
    bool _isExpedition = false;

    engine::Ref<engine::Image> _bg;         ///< "Bg"
    engine::Ref<engine::Image> _heroFrame;  ///< "HeroFrame"
    engine::Ref<engine::Image> _unitFrame;  ///< "UnitFrame"
    engine::Ref<engine::Image> _portrait;   ///< "Image", also the card's button
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _elementIcon;  ///< "UnitType"
    engine::Ref<engine::Text> _name;          ///< "Name"
    /// "Stars/Star_0" to "Stars/Star_3".
    engine::Ref<engine::GameObject> _star0, _star1, _star2, _star3;
    engine::Ref<engine::GameObject> _highStar;  ///< "HighStar"
    engine::Ref<engine::Text> _highStarText;    ///< "HighStar/Text"
    engine::Ref<engine::GameObject> _offImg;    ///< "OffImg"
    engine::Ref<engine::GameObject> _check;     ///< "OffImg/Check"
    engine::Ref<engine::GameObject> _awayText;  ///< "OffImg/Text"

    void SetHeroInfo(const CharacterData* cData,
                     std::function<void(bool, const CharacterData*)> act);
    /// Four small stars for a tier below 5, one numbered badge from 5 on.
    void SetStar(int star);
    /// Marks the hero as away: greyed out with the away text, never pickable.
    void SetExpedition();
    void SetBtnEnable(bool enable);
    void ClickBtn();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    std::array<engine::GameObject*, 4> Stars() const;
};
