#pragma once

#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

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
