#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class CharacterData;

/// One card of the collection's hero or army-unit section: frame and background by rarity,
/// element and faction icons, name and portrait; a hero card shows its tier and the hero-piece
/// gauge toward the next tier, an army-unit card its tier as stars. Filled once right after the
/// collection made it from its hidden template; its portrait opens the character detail screen.
class VikingItem : public engine::Component {
    ENGINE_COMPONENT(VikingItem)
public:
    static void Reflect(engine::TypeBuilder<VikingItem>& builder);

    /// Full width of the hero-piece gauge.
    static constexpr float kGaugeWidth = 127.0f;

    engine::Ref<engine::Image> _bgImage;                   ///< "Bg"
    engine::Ref<engine::Image> _unitFrameImage;            ///< "UnitFrame"
    engine::Ref<engine::Image> _heorFrameImage;            ///< "HeroFrame"
    engine::Ref<engine::Button> _characterImage;           ///< "Character", the portrait
    engine::Ref<engine::Image> _classImg;                  ///< "Class", the element icon
    engine::Ref<engine::Image> _storyImg;                  ///< "Story", the faction icon
    engine::Ref<engine::Text> _nameText;                   ///< "Name"
    engine::Ref<engine::Text> _levelText;                  ///< "Level"
    engine::Ref<engine::RectTransform> _gaugeBarTrans;     ///< "Gauge/Bar"
    engine::Ref<engine::RectTransform> _gaugeBarMaxTrans;  ///< "Gauge/BarMax"
    engine::Ref<engine::Text> _gaugeText;                  ///< "Gauge/Text"
    /// The four tier stars "Stars/Star_0" to "Stars/Star_3".
    std::vector<engine::Ref<engine::Image>> _normalStar;
    engine::Ref<engine::Image> _highStar;     ///< "HighStar", the tier badge from tier 5 up
    engine::Ref<engine::Text> _highStarText;  ///< "HighStar/Text"

    /// The row shown: a row of the character table.
    const CharacterData* _charData = nullptr;
    /// The card is in an owned section.
    bool _isHave = false;

    /// Fills a hero card.
    void SetHeroUI(const CharacterData* cData, bool isHave);
    /// Fills an army-unit card.
    void SetNormalUI(const CharacterData* cData, bool isHave);
    /// Below tier 5 that many of the four stars; from 5 up the badge with the number.
    void SetStar(int star);
    /// Portrait taps: the character detail screen in hero or in army-unit mode.
    void OnDetailHero();
    void OnDetail();

protected:
    void Awake() override;

private:
    void SetCommon(const CharacterData& cData);
    /// The start of both fills: the portrait tap opens `detail`, and the row and ownership are
    /// kept. False for no row, where the fill ends.
    bool Bind(const CharacterData* cData, bool isHave, void (VikingItem::*detail)());
    /// Shows the hero or the army-unit frame, the other hidden, with the frame and background
    /// of the rarity.
    void SetFrame(bool hero, int rarity);
    /// Opens the character detail screen with the row, in hero or in army-unit mode.
    void OpenDetail(bool hero);
};
