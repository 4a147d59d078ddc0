#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CharacterData;

/// What the four character cards of the gacha share: the widgets (portrait, name, frames and
/// background by rarity, element and story icons, tier stars), their filling from a character
/// row, the end-of-reveal sound of the reveal kinds and the chat announcement of a legendary
/// hero. The kinds differ in where their widgets lie, which frame they choose, their sound's
/// threshold and whether they announce. A card refilled for a new character starts again from
/// its template's pictures, so a value without its own picture never keeps the last character's.
class GachaCardBase : public engine::Component {
    ENGINE_COMPONENT(GachaCardBase)
public:
    static void Reflect(engine::TypeBuilder<GachaCardBase>& builder);

    engine::Ref<engine::Image> _bgImage;         ///< "Bg"
    engine::Ref<engine::Image> _unitFrameImage;  ///< "UnitFrame"
    engine::Ref<engine::Image> _heorFrameImage;  ///< "HeroFrame"
    engine::Ref<engine::Image> _characterImage;  ///< "Image"
    engine::Ref<engine::Image> _classImg;        ///< "UnitType"
    engine::Ref<engine::Image> _storyImg;        ///< "UnitStory"
    engine::Ref<engine::Text> _nameText;         ///< "Name"
    engine::Ref<engine::Image> _highStar;        ///< "HighStar"
    engine::Ref<engine::Text> _highStarText;     ///< "HighStar/Text"
    /// "Stars/Star_0" to "Stars/Star_3", always found by name, in that order.
    std::array<engine::Ref<engine::Image>, 4> _normalStar;

    /// The shown character has rarity 4 (reveal kinds).
    bool _isLegend = false;
    /// Plays the card's reveal animation (reveal kinds).
    engine::Ref<engine::Animator> _anim;
    /// The end-of-reveal sound has been played for this filling.
    bool isStop = false;

    /// Fills the card from a character row (nothing for none).
    void SetHeroInfo(const CharacterData* cData);
    /// Shows the tier: up to 4 as small stars, from 5 the badge with the number.
    void SetStar(int star);
    /// The announcement of a legendary hero to the user's guild chat (the world chat without a
    /// guild): one chat packet.
    void SendMessageToServer(const std::string& charStringCode);
    /// The same announcement to the world chat.
    void SendMessageToServerAll(const std::string& charStringCode);

protected:
    /// Which frame a kind shows.
    enum class FrameRule { Hero, Unit, ByUnitType };

    /// The path under the card where its widgets lie ("" or "Gacha_Canvas/HeroCard/").
    virtual std::string WidgetRoot() const { return {}; }
    virtual FrameRule Frames() const { return FrameRule::ByUnitType; }
    /// The normalised time of the reveal animation at which the end-of-reveal sound plays;
    /// below 0 for a kind without a reveal (no sound, no announcement).
    virtual float SoundThreshold() const { return -1.0f; }

    /// The widget fields of a kind whose widgets lie under `root`.
    template <class T>
    static void ReflectWidgets(engine::TypeBuilder<T>& b, const std::string& root) {
        b.Child("_bgImage", &GachaCardBase::_bgImage, root + "Bg")
            .Child("_unitFrameImage", &GachaCardBase::_unitFrameImage, root + "UnitFrame")
            .Child("_heorFrameImage", &GachaCardBase::_heorFrameImage, root + "HeroFrame")
            .Child("_characterImage", &GachaCardBase::_characterImage, root + "Image")
            .Child("_classImg", &GachaCardBase::_classImg, root + "UnitType")
            .Child("_storyImg", &GachaCardBase::_storyImg, root + "UnitStory")
            .Child("_nameText", &GachaCardBase::_nameText, root + "Name")
            .Child("_highStar", &GachaCardBase::_highStar, root + "HighStar")
            .Child("_highStarText", &GachaCardBase::_highStarText, root + "HighStar/Text");
    }

    void Awake() override;
    void Update() override;

private:
    struct TemplateLook {
        std::shared_ptr<engine::Sprite> bg, unitFrame, heroFrame, character, classIcon, story;
        bool unitFrameShown = false;
        bool heroFrameShown = false;
    };
    /// Puts back the template's pictures and frames.
    void ResetLook();
    /// Sends the announcement packet with the given chat.
    void SendAnnouncement(const std::string& charStringCode, const std::string& guildId);

    TemplateLook template_;
};
