#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Formation;

/// One row of the hero-battle formation chooser: the formation's picture, name and effects;
/// tapping it applies the formation and moves the highlight to it.
class FormationListItem : public engine::Component {
    ENGINE_COMPONENT(FormationListItem)
public:
    static void Reflect(engine::TypeBuilder<FormationListItem>& builder);

    /// The formation's idx; -1 until filled.
    int index = -1;
    engine::Ref<engine::Image> BGImage;
    engine::Ref<engine::Image> FormationImage;
    engine::Ref<engine::Text> FormationNameText;
    engine::Ref<engine::Text> FormationInfoText;
    /// The container of every item of the list.
    engine::Ref<engine::GameObject> ListParent;
    std::shared_ptr<engine::Sprite> SelectImage;
    std::shared_ptr<engine::Sprite> UnselectedImage;

    /// Fills the item from `_formation` (nothing without one); `IsSelect` highlights it and
    /// applies the formation again.
    void SetFormationInfo(const Formation* _formation, engine::GameObject* Parent, bool IsSelect);
    /// Highlights this item among its list and applies its formation; the chooser stays open.
    void OnClickChangeFormation();

    /// The description's comma-separated parts, each trimmed, one per line.
    static std::string DetailLines(const std::string& text);
};
