// The engine's own component types and modules, in one place.
#include <string_view>

#include "engine/Animation.h"
#include "engine/AnimationSystem.h"
#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider.h"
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
#include "engine/LayoutElement.h"
#include "engine/LayoutRebuilder.h"
#include "engine/Mask.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ModelLoader.h"
#include "engine/ParticleModule.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "engine/RawImage.h"
#include "engine/RectTransform.h"
#include "engine/Reflection.h"
#include "engine/Rigidbody.h"
#include "engine/ScrollRect.h"
#include "engine/Slider.h"
#include "engine/SphereCollider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/ToggleGroup.h"
#include "engine/Transform.h"
#include "engine/TweenModule.h"
#include "engine/VerticalLayoutGroup.h"

namespace engine {

namespace {
std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
}  // namespace

void RegisterEngineComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Register<Transform>();
    r.Register<Camera>();
    r.Register<SphereCollider>();
    r.Register<BoxCollider>();
    r.Register<Rigidbody>();
    r.Register<Animator>();
    r.Register<Animation>();
    r.Register<ParticleSystem>();
    r.Register<AudioSource>();
    r.Register<MeshRenderer>();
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
    r.Register<LayoutElement>();
    r.Register<EventTrigger>();
}

void InstallStandardModules(Engine& engine) {
    Resources& resources = engine.GetResources();
    resources.RegisterLoader(
        ".clip", [](const std::vector<std::uint8_t>& bytes, const std::string&) {
            return std::static_pointer_cast<Asset>(AudioClip::FromText(AsText(bytes)));
        });
    resources.RegisterLoader(
        ".mat", [](const std::vector<std::uint8_t>& bytes, const std::string&) {
            return std::static_pointer_cast<Asset>(Material::FromText(AsText(bytes)));
        });
    ModelLoader::Register(resources);
    // Contacts run in the fixed step; the advance phase goes animators, particles, tweens.
    engine.AddModule<EventSystem>();      // pointer phase
    engine.AddModule<LayoutRebuilder>();  // end of frame
    engine.AddModule<Physics>();
    engine.AddModule<AnimationSystem>();
    engine.AddModule<ParticleModule>();
    engine.AddModule<TweenModule>();
}

}  // namespace engine
