#pragma once

#include <string>

namespace engine {

class GameObject;

// What the screens show, as text, for headless runs and tests. One line per active widget of
// every root canvas (canvases in draw order), children indented by two spaces under their
// parent, in sibling order:
//
//   Popup [240,660 600x600]
//     Title [290,1100 500x80] text "Daily reward"
//     Close [700,1160 100x100] image ui/close Button
//
// The rectangle is the widget's on the screen: lower-left corner and size in whole pixels.
// Then, when visible (enabled, with a colour and canvas groups that are not fully transparent):
// the text as the player reads it (rich-text tags left out; a line break shows as \n; an empty
// text shows nothing), an image with its sprite or texture path. Last, the type of every
// enabled selectable, a toggle followed by "on" or "off", and "disabled" after one that does
// not take the pointer now (not interactable, or its canvas groups forbid it):
//
//   Sound [100,400 200x80] image Toggle on
//   Buy [400,200 300x100] image Button disabled
//
// Inactive objects and what lies under them are left out; objects without a RectTransform are
// not shown, their children are.
class WidgetTreeDump {
public:
    // Every root canvas of the loaded scenes.
    static std::string Describe();
    // One widget tree (the object and what lies under it).
    static std::string Describe(const GameObject& root);
};

}  // namespace engine
