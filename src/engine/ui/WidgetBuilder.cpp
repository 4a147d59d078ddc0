/*
 * Builds widget objects in code by stacking simple ones. CreateRect is the base: images and texts
 * start from it, and a button starts from an image and may gain a text child. Each function adds
 * its components once the object exists and then fills in their fields. CreateCanvas stands apart,
 * making an object without a parent or a layout.
 */
#include "engine/ui/WidgetBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

GameObject* WidgetBuilder::CreateCanvas(std::string name) {
    GameObject* go = GameObject::Create(std::move(name), std::make_unique<RectTransform>());
    go->AddComponent<Canvas>();
    return go;
}

GameObject* WidgetBuilder::CreateRect(GameObject* parent, std::string name,
                                      const RectLayout& layout, bool active) {
    // The transform is filled in before the object is created, so the object is already placed
    // when it joins its parent.
    auto rect = std::make_unique<RectTransform>();
    rect->SetAnchorMin(layout.anchorMin);
    rect->SetAnchorMax(layout.anchorMax);
    rect->SetPivot(layout.pivot);
    rect->SetSizeDelta(layout.sizeDelta);
    rect->SetAnchoredPosition(layout.anchoredPosition);
    return GameObject::Create(std::move(name), std::move(rect), parent, active);
}

GameObject* WidgetBuilder::CreateImage(GameObject* parent, std::string name,
                                       const RectLayout& layout, std::shared_ptr<Sprite> sprite) {
    GameObject* go = CreateRect(parent, std::move(name), layout);
    go->AddComponent<Image>()->sprite = std::move(sprite);
    return go;
}

GameObject* WidgetBuilder::CreateText(GameObject* parent, std::string name,
                                      const RectLayout& layout, std::string text, int fontSize) {
    GameObject* go = CreateRect(parent, std::move(name), layout);
    auto* t = go->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    return go;
}

GameObject* WidgetBuilder::CreateButton(GameObject* parent, std::string name,
                                        const RectLayout& layout, std::string label) {
    GameObject* go = CreateImage(parent, std::move(name), layout);
    // The Image that CreateImage added sits on this same object, so GetComponent finds it here.
    go->AddComponent<Button>()->targetGraphic = go->GetComponent<Image>();
    // An empty label creates no child, so code that looks up the caption must allow for its
    // absence.
    if (!label.empty()) {
        GameObject* caption = CreateText(go, "Text", RectLayout::Stretch(), std::move(label));
        caption->GetComponent<Text>()->alignment = TextAnchor::MiddleCenter;
    }
    return go;
}

}  // namespace engine
