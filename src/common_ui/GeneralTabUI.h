#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// The selected and unselected look of a tab: a background sprite (or none) and a text colour.
class GeneralTabUI : public engine::Component {
    ENGINE_COMPONENT(GeneralTabUI)
public:
    static void Reflect(engine::TypeBuilder<GeneralTabUI>& builder);

    engine::Ref<engine::Image> _Image;
    std::vector<engine::Ref<engine::Text>> _texts;
    std::shared_ptr<engine::Sprite> _enableSpr;   // may be absent
    std::shared_ptr<engine::Sprite> _disableSpr;  // may be absent
    engine::Color _enableTextColor;
    engine::Color _disableTextColor;

    void TabEnable();
    void TabDisable();

private:
    void Apply(const std::shared_ptr<engine::Sprite>& sprite, const engine::Color& textColor);
};
