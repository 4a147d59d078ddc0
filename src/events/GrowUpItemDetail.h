#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// A reward slot of a grow-up milestone row: the item's icon, count and name bubble (hidden
/// when the slot is made).
class GrowUpItemDetail : public engine::Component {
    ENGINE_COMPONENT(GrowUpItemDetail)
public:
    static void Reflect(engine::TypeBuilder<GrowUpItemDetail>& builder);

    engine::Ref<engine::Image> _itemIcon;     ///< "Icon"
    engine::Ref<engine::Text> _countText;     ///< "Count"
    engine::Ref<engine::GameObject> _bubble;  ///< "Bubble"
    engine::Ref<engine::Text> _bubbleText;    ///< "Bubble/Text"

    /// Finds the slot's widgets once.
    void Init();
    /// Icon, "x" count and name of the item.
    void SetItem(int itemCode, int itemCount);

protected:
    void Awake() override;

private:
    bool _inited = false;
};
