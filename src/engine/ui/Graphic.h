#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class Asset;
class Canvas;
class RectTransform;

// Base of every drawn widget: colour, material, and whether it catches the pointer.
// A graphic catches the pointer over its whole rectangle, whatever its colour or sprite.
class Graphic : public Component {
    ENGINE_COMPONENT(Graphic)
public:
    static void Reflect(TypeBuilder<Graphic>& builder);

    Color color = Color::White();
    bool raycastTarget = true;
    // A material resource (none: the default material).
    std::shared_ptr<Asset> material;

    RectTransform* GetRectTransform() const;
    // The nearest canvas above (or on) this object, or nullptr.
    Canvas* GetCanvas() const;

    // The preferred size for layout; 0 when the graphic has no metric of its own.
    virtual float PreferredWidth() const { return 0.0f; }
    virtual float PreferredHeight() const { return 0.0f; }
    virtual bool HasPreferredSize() const { return false; }

    // Sets the rectangle's size to the graphic's natural size (no-op without one).
    virtual void SetNativeSize() {}

    // Whether what the size metric reads changed since the last call (layout notices edits of
    // the public fields this way, once per frame, without computing the metric).
    virtual bool TakeMetricChange() { return false; }
};

}  // namespace engine
