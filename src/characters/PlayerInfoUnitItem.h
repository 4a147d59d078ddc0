#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CharacterData;

/// One deck card of a profile, in its least form: the character's name, its thumbnail and the
/// count; the frames, element icon and stars are the profile screen's to add. The own profile
/// and another player's profile popup fill their deck lists with it.
class PlayerInfoUnitItem : public engine::Component {
    ENGINE_COMPONENT(PlayerInfoUnitItem)
public:
    static void Reflect(engine::TypeBuilder<PlayerInfoUnitItem>& builder);

    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Text> _name;
    engine::Ref<engine::Text> _count;
    /// The character shown; 0 before the first filling.
    int shownCode = 0;

    /// Shows the character `cData` with the count `count` ("X" + count).
    void SetItem(const CharacterData& cData, int count);

protected:
    void Awake() override;
};
