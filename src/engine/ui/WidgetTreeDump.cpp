/*
 * Turns live widget trees into indented text. DescribeTree walks active objects depth first and,
 * for each one with a RectTransform, joins its name, the bounds from ScreenRect, the graphics from
 * Shown and the controls from Interactive into one line. The public functions start that walk at
 * each root canvas or at a given object and collect the lines in one string.
 */
#include "engine/ui/WidgetTreeDump.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

// Escapes line breaks, quotes and backslashes so that a text stays on one line and its end is
// clear. Other bytes pass through unchanged, which keeps UTF-8 intact.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out.push_back(c);
    }
    return out + "\"";
}

// Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
std::string Whole(float v) {
    return std::to_string(std::lround(v));
}

// The widget's rectangle on the screen: the bounds of its projected corners.
std::string ScreenRect(RectTransform& rect) {
    const Canvas* canvas = rect.GetComponentInParent<Canvas>(true);
    const Camera* camera = canvas ? canvas->EventCamera() : nullptr;
    glm::vec3 corners[4];
    rect.GetWorldCorners(corners);
    glm::vec2 lo(0.0f), hi(0.0f);
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 p = RectTransformUtility::WorldToScreenPoint(camera, corners[i]);
        // The first corner seeds both bounds; starting from the zero vectors would stretch the
        // rectangle to include the origin.
        lo = i == 0 ? p : glm::min(lo, p);
        hi = i == 0 ? p : glm::max(hi, p);
    }
    // The size is rounded from the difference, not from the rounded edges: x from 0.4 to 10.6
    // prints 0 and width 10, although the right edge alone would round to 11.
    return "[" + Whole(lo.x) + "," + Whole(lo.y) + " " + Whole(hi.x - lo.x) + "x" +
           Whole(hi.y - lo.y) + "]";
}

// The leading space belongs to the path, so a graphic without an asset leaves no trailing space.
std::string Path(const Asset* asset) {
    return asset ? " " + asset->Path() : std::string();
}

// What the object's visible graphics show.
std::string Shown(const GameObject& object) {
    std::string out;
    // Read once for the object and multiplied into each graphic's own alpha: a colour alpha of 0.5
    // under a group alpha of 0 gives 0, and the graphic is skipped.
    const float groupAlpha = CanvasGroup::CombinedAlpha(&object);
    for (const Graphic* g : object.GetComponents<Graphic>()) {
        if (!g->IsActiveAndEnabled() || g->color.a * groupAlpha <= 0.0f)
            continue;
        if (const auto* text = dynamic_cast<const Text*>(g)) {
            // An empty label shows nothing.
            if (const std::string plain = text->PlainText(); !plain.empty())
                out += " text " + Quoted(plain);
        } else if (const auto* image = dynamic_cast<const Image*>(g)) {
            out += " image" + Path(image->sprite.get());
        } else if (const auto* raw = dynamic_cast<const RawImage*>(g)) {
            out += " image" + Path(raw->texture.get());
        }
    }
    return out;
}

std::string Interactive(const GameObject& object) {
    std::string out;
    for (const Selectable* s : object.GetComponents<Selectable>()) {
        if (!s->IsActiveAndEnabled())
            continue;
        out += std::string(" ") + s->TypeName();
        if (const auto* toggle = dynamic_cast<const Toggle*>(s))
            out += toggle->IsOn() ? " on" : " off";
        if (!s->IsInteractable())
            out += " disabled";
    }
    return out;
}

void DescribeTree(const GameObject& object, int depth, std::string& out) {
    if (!object.ActiveInHierarchy())
        return;
    auto* rect = dynamic_cast<RectTransform*>(object.GetTransform());
    if (rect) {
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + object.Name() + " " +
               ScreenRect(*rect) + Shown(object) + Interactive(object) + "\n";
    }
    // An object without a RectTransform prints no line, so its children take its depth instead of
    // being indented under nothing.
    const int childDepth = rect ? depth + 1 : depth;
    for (int i = 0; i < object.ChildCount(); ++i)
        DescribeTree(*object.GetChild(i), childDepth, out);
}

}  // namespace

std::string WidgetTreeDump::Describe() {
    std::string out;
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder())
        DescribeTree(*canvas->GetGameObject(), 0, out);
    return out;
}

// The given object starts at depth 0 wherever it sits in its own hierarchy; if it is inactive, the
// result is empty.
std::string WidgetTreeDump::Describe(const GameObject& root) {
    std::string out;
    DescribeTree(root, 0, out);
    return out;
}

}  // namespace engine
