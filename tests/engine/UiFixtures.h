/*
 * Builds canvases, widgets and images for tests and records the pointer events they receive. Each
 * builder creates its object with a rect transform from the outset, and the image builder goes
 * through the general widget builder, so layout is set in one place. A recorder attached to
 * several objects can write to one shared list owned by the test, which then shows the order of
 * events across the tree.
 */
#pragma once

// Small builders for widget trees in tests.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Canvas.h"
#include "engine/EventHandlers.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/PointerEventData.h"
#include "engine/RectTransform.h"

namespace uitest {

inline engine::GameObject* MakeCanvas(const std::string& name = "Canvas") {
    // The rect transform is handed over at creation, which is what the unchecked casts in this
    // header rely on.
    engine::GameObject* go =
        engine::GameObject::Create(name, std::make_unique<engine::RectTransform>());
    go->AddComponent<engine::Canvas>();
    return go;
}

// A widget under `parent` with point anchors at `anchor`, pivot at the centre.
inline engine::GameObject* MakeWidget(engine::GameObject* parent, const std::string& name,
                                      glm::vec2 position, glm::vec2 size,
                                      glm::vec2 anchor = {0.5f, 0.5f},
                                      glm::vec2 pivot = {0.5f, 0.5f}) {
    engine::GameObject* go =
        engine::GameObject::Create(name, std::make_unique<engine::RectTransform>());
    // A null parent leaves the widget at the root. Passing false keeps local values instead of the
    // world position; the layout is written afterwards, under the final parent.
    if (parent)
        go->SetParent(parent, false);
    auto* rt = static_cast<engine::RectTransform*>(go->GetTransform());
    // Both anchors are the same point, so the size delta below is the widget's size itself and
    // does not depend on the parent's size.
    rt->SetAnchorMin(anchor);
    rt->SetAnchorMax(anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return go;
}

inline engine::GameObject* MakeImage(engine::GameObject* parent, const std::string& name,
                                     glm::vec2 position, glm::vec2 size) {
    engine::GameObject* go = MakeWidget(parent, name, position, size);
    go->AddComponent<engine::Image>();
    return go;
}

inline engine::RectTransform* RT(engine::GameObject* go) {
    // The cast is unchecked: the object must not be null and must have been created with a rect
    // transform.
    return static_cast<engine::RectTransform*>(go->GetTransform());
}

// Writes "<name>:<event>" into a shared log for every pointer event it takes.
class PointerLog : public engine::Component,
                   public engine::IPointerEnterHandler,
                   public engine::IPointerExitHandler,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerClickHandler,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
    ENGINE_COMPONENT(PointerLog)
public:
    // Borrowed, not owned: the list must outlive any event this component can take. While it is
    // null, events are taken but not recorded.
    std::vector<std::string>* log = nullptr;
    // Off: takes no drag events (so a press on it never starts a drag).
    bool takesDrag = true;
    bool AcceptsEvent(engine::EventTriggerType type) const override {
        using T = engine::EventTriggerType;
        // Only the three drag events are filtered. Enter, exit, down, up and click are accepted
        // whatever the flag says.
        return takesDrag || (type != T::BeginDrag && type != T::Drag && type != T::EndDrag);
    }
    void OnPointerEnter(engine::PointerEventData&) override { Add("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Add("exit"); }
    void OnPointerDown(engine::PointerEventData&) override { Add("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Add("up"); }
    void OnPointerClick(engine::PointerEventData&) override { Add("click"); }
    void OnBeginDrag(engine::PointerEventData&) override { Add("beginDrag"); }
    void OnDrag(engine::PointerEventData&) override { Add("drag"); }
    void OnEndDrag(engine::PointerEventData&) override { Add("endDrag"); }

private:
    void Add(const char* what) {
        // For an object named Button, a press is stored as "Button:down". The name is read at the
        // time of the event.
        if (log)
            log->push_back(Name() + ":" + what);
    }
};

inline PointerLog* AddLog(engine::GameObject* go, std::vector<std::string>& log,
                          bool takesDrag = true) {
    auto* l = go->AddComponent<PointerLog>();
    // Stores the address of the caller's list, so several recorders can share one and keep the
    // order between objects.
    l->log = &log;
    l->takesDrag = takesDrag;
    return l;
}

}  // namespace uitest
