// The engine's own component types and modules, in one place.
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Dropdown.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/EventTrigger.h"
#include "engine/GridLayoutGroup.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/LayoutRebuilder.h"
#include "engine/Mask.h"
#include "engine/RawImage.h"
#include "engine/RectTransform.h"
#include "engine/Reflection.h"
#include "engine/ScrollRect.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/ToggleGroup.h"
#include "engine/Transform.h"
#include "engine/VerticalLayoutGroup.h"

namespace engine {

void RegisterEngineComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Register<Transform>();
    r.Register<Camera>();
    r.Register<RectTransform>();
    r.Register<Canvas>();
    r.Register<CanvasGroup>();
    r.Register<Text>();
    r.Register<Image>();
    r.Register<RawImage>();
    r.Register<Mask>();
    r.Register<Button>();
    r.Register<Toggle>();
    r.Register<ToggleGroup>();
    r.Register<Slider>();
    r.Register<ScrollRect>();
    r.Register<InputField>();
    r.Register<Dropdown>();
    r.Register<HorizontalLayoutGroup>();
    r.Register<VerticalLayoutGroup>();
    r.Register<GridLayoutGroup>();
    r.Register<ContentSizeFitter>();
    r.Register<EventTrigger>();
}

void InstallStandardModules(Engine& engine) {
    engine.AddModule<EventSystem>();
    engine.AddModule<LayoutRebuilder>();
}

}  // namespace engine
