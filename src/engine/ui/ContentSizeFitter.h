#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"

namespace engine {

class RectTransform;

// Sizes its own rectangle to its content (see LayoutUtility) on the fitted axes, keeping the
// anchors and the pivot (a top pivot grows downward). MinSize fits to the minimum size, which
// is the preferred size unless a LayoutElement sets a minimum: the engine has one size metric
// per widget. Runs with the layout (see LayoutRebuilder).
class ContentSizeFitter : public Component {
    ENGINE_COMPONENT(ContentSizeFitter)
public:
    static void Reflect(TypeBuilder<ContentSizeFitter>& builder);

    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Sizes the rectangle now.
    void SetLayout();
    std::vector<double> Signature() const;

protected:
    void OnEnable() override { fitted_ = false; }

private:
    friend class LayoutRunner;
    friend class LayoutRebuilder;
    RectTransform* GetRectTransform() const;
    std::vector<double> signature_;
    std::vector<double> settings_;  // the fit modes at the last look
    bool fitted_ = false;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ContentSizeFitter::FitMode, Unconstrained, MinSize, PreferredSize);
