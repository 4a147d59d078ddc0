#include "characters/PlayerInfoUnitItem.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "state/LocalManager.h"
#include "tables/CharacterDatas.h"

ENGINE_REGISTER_COMPONENT(PlayerInfoUnitItem);

void PlayerInfoUnitItem::Reflect(engine::TypeBuilder<PlayerInfoUnitItem>& builder) {
    builder.Child("_image", &PlayerInfoUnitItem::_image, "Image")
        .Child("_name", &PlayerInfoUnitItem::_name, "Name")
        .Child("_count", &PlayerInfoUnitItem::_count, "Count");
}

void PlayerInfoUnitItem::Awake() {
    engine::LinkChildren(*this);
}

void PlayerInfoUnitItem::SetItem(const CharacterData& cData, int count) {
    shownCode = cData.characterIndex;
    if (_name)
        _name->text = LocalManager::GetStr(cData.stringIndex);
    if (_image) {
        if (auto sprite =
                engine::Resources::Load<engine::Sprite>("UITexture/Character/" + cData.thumbnail))
            _image->sprite = sprite;
    }
    if (_count)
        _count->text = "X" + std::to_string(count);
}
