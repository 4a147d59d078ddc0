#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/DateTime.h"

class Pet;

/// One card of the collection's pet sections: frame and background by rarity, name and
/// portrait; a card of a rented pet counts the rental down against the server clock and, when
/// it has ended, has the pet list reloaded and the pet tab rebuilt. Its portrait opens the pet
/// detail screen.
class VikingPetItem : public engine::Component {
    ENGINE_COMPONENT(VikingPetItem)
public:
    static void Reflect(engine::TypeBuilder<VikingPetItem>& builder);

    engine::Ref<engine::Image> _bgImage;             ///< "Bg"
    engine::Ref<engine::Image> _unitFrameImage;      ///< "UnitFrame"
    engine::Ref<engine::Image> _heorFrameImage;      ///< "HeroFrame", hidden on pet cards
    engine::Ref<engine::Button> _characterImage;     ///< "Character", the portrait
    engine::Ref<engine::Image> _classImg;            ///< "Class", hidden on pet cards
    engine::Ref<engine::Text> _nameText;             ///< "Name"
    engine::Ref<engine::GameObject> _remainTimeObj;  ///< "RemainTime"
    engine::Ref<engine::Text> _remainTimeText;       ///< "RemainTime/Text"

    /// The pet shown: a row of the pet table.
    const Pet* _petData = nullptr;
    /// A rented pet.
    bool _isHave = false;
    /// End of the rental; absent when the card counts nothing down (not rented, or a rental
    /// without a readable end).
    std::optional<platform::DateTime> _expireDate;
    /// The rental has ended and the reload is still to be asked for.
    bool _isPetEnd = false;
    /// This card has dealt with the end: asked for the reload, or found it asked for already in
    /// this showing of the pet tab.
    bool _isPetEndOn = false;

    /// Fills the card.
    void SetPetUI(const Pet* pData, bool isHave);
    /// The rental countdown: at once, then every second while the card is shown.
    engine::Routine LeftTImeCalRoutine();
    /// Portrait tap: the pet detail screen.
    void OnDetail();

    /// A rental's time left as days, hours and minutes, each of at least two digits
    /// ("02d 05h 09m"); a rental that has ended reads "00d 00h 00m", never a negative part.
    static std::string RemainText(platform::TimeSpan left);

protected:
    void Awake() override;
    void Update() override;

private:
    /// Draws the time left once and notes the end of the rental.
    void DrawRemainTime();
};
