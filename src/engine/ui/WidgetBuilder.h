#pragma once

#include <memory>
#include <string>

#include "engine/ui/RectLayout.h"

namespace engine {

class GameObject;
class Sprite;

// Widgets made in code: hidden popups, rows of a list, test screens. Each call makes one object
// with a RectTransform under `parent` (nullptr: a root of the active scene) as its last child,
// placed by `layout`, in one step (see GameObject::Create): under an inactive parent nothing
// runs until it is shown. The object is returned; its components are found with GetComponent.
class WidgetBuilder {
public:
    // A root canvas: screen-space overlay, scaled with the screen.
    static GameObject* CreateCanvas(std::string name = "Canvas");
    // A bare rectangle (a panel, a group, a popup root). With `active` false it starts hidden.
    static GameObject* CreateRect(GameObject* parent, std::string name, const RectLayout& layout,
                                  bool active = true);
    // A rectangle with an Image of `sprite` (none: a plain rectangle of its colour). It catches
    // the pointer over its whole rectangle.
    static GameObject* CreateImage(GameObject* parent, std::string name, const RectLayout& layout,
                                   std::shared_ptr<Sprite> sprite = nullptr);
    // A rectangle with a Text showing `text`.
    static GameObject* CreateText(GameObject* parent, std::string name, const RectLayout& layout,
                                  std::string text, int fontSize = 14);
    // An Image with a Button that targets it and, when `label` is not empty, a child "Text"
    // over the whole button showing the label, centred.
    static GameObject* CreateButton(GameObject* parent, std::string name, const RectLayout& layout,
                                    std::string label = "");
};

}  // namespace engine
