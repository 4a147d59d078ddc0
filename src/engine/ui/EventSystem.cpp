/*
 * Turns the primary pointer's state in each frame into enter, exit, down, up, click, drag and
 * selection calls on components. PointerPhase picks Press, Hold or Release; each casts a ray,
 * takes the hit object with its ancestors as a chain, and looks for handlers along it. data_
 * carries the press and drag targets from Press until Release clears them, and hovered_ carries
 * the objects that were entered and are still owed an exit. Handlers may destroy objects, so
 * targets are kept as Ref and fetched again after calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

bool Eligible(const Component& c) {
    return c.IsActiveAndEnabled() && c.HasStarted();
}

template <class I>
bool Handles(const GameObject& o, EventTriggerType type) {
    for (const auto& c : o.Components()) {
        if (!Eligible(*c))
            continue;
        if (const I* i = dynamic_cast<const I*>(c.get()); i && i->AcceptsEvent(type))
            return true;
    }
    return false;
}

// Calls `call` on every component of `object` that takes the event; false when none did.
template <class I, class F>
bool Execute(GameObject* object, EventTriggerType type, F&& call) {
    if (!IsAlive(object) || !object->ActiveInHierarchy())
        return false;
    // The loop runs over references taken up front, because a handler may add or remove components
    // of this object while it runs.
    std::vector<Ref<Component>> snapshot;
    for (const auto& c : object->Components())
        snapshot.emplace_back(c.get());
    bool any = false;
    for (const auto& ref : snapshot) {
        // Checked at each step, since an earlier handler may have destroyed or disabled this
        // component.
        Component* c = ref.Get();
        if (!c || !Eligible(*c))
            continue;
        I* i = dynamic_cast<I*>(c);
        if (!i || !i->AcceptsEvent(type))
            continue;
        call(*i);
        any = true;
    }
    return any;
}

// The chain runs innermost first, so the first match is the nearest handler. An empty chain gives
// nullptr.
template <class I>
GameObject* FindHandler(const std::vector<GameObject*>& chain, EventTriggerType type) {
    for (GameObject* o : chain)
        if (Handles<I>(*o, type))
            return o;
    return nullptr;
}

// One object receives the whole drag: the nearest that takes any of the three drag kinds, even if
// it takes only one of them.
GameObject* FindDragHandler(const std::vector<GameObject*>& chain) {
    for (GameObject* o : chain)
        if (Handles<IDragHandler>(*o, EventTriggerType::Drag) ||
            Handles<IBeginDragHandler>(*o, EventTriggerType::BeginDrag) ||
            Handles<IEndDragHandler>(*o, EventTriggerType::EndDrag))
            return o;
    return nullptr;
}

// The hit object and its ancestors, innermost first.
std::vector<GameObject*> Chain(GameObject* hit) {
    // A null hit gives an empty chain, which the callers treat as a press or move over nothing.
    std::vector<GameObject*> out;
    for (GameObject* o = hit; o; o = o->Parent())
        out.push_back(o);
    return out;
}

bool Contains(const std::vector<GameObject*>& chain, const GameObject* o) {
    return o && std::find(chain.begin(), chain.end(), o) != chain.end();
}

// The walk starts at the parent, so a Mask does not clip graphics on its own object. With nested
// masks the point must lie inside every enabled one; a mask whose object has no RectTransform does
// not restrict anything.
bool InsideMasks(const GameObject& object, glm::vec2 screen, const Camera* camera) {
    for (const GameObject* o = object.Parent(); o; o = o->Parent()) {
        for (Mask* m : o->GetComponents<Mask>()) {
            if (!m->Enabled())
                continue;
            auto* rt = dynamic_cast<RectTransform*>(o->GetTransform());
            if (rt && !RectTransformUtility::RectangleContainsScreenPoint(rt, screen, camera))
                return false;
        }
    }
    return true;
}

}  // namespace

EventSystem* EventSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetModule<EventSystem>() : nullptr;
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screen) const {
    const std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
    std::vector<RaycastResult> hits;
    // Top canvas first; within a canvas the last drawn graphic first.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        const Camera* camera = canvas->EventCamera();
        std::vector<Graphic*> drawn;
        canvas->GetGameObject()->VisitSubtree(false, [&](const GameObject& o) {
            for (Graphic* g : o.GetComponents<Graphic>())
                drawn.push_back(g);
            return true;
        });
        for (auto g = drawn.rbegin(); g != drawn.rend(); ++g) {
            Graphic* graphic = *g;
            if (!graphic->raycastTarget || !graphic->IsActiveAndEnabled())
                continue;
            RectTransform* rt = graphic->GetRectTransform();
            if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(rt, screen, camera))
                continue;
            GameObject* go = graphic->GetGameObject();
            // These two tests walk up the ancestors, so they come last and run only for graphics
            // that hold the point.
            if (!CanvasGroup::AllowsRaycasts(go) || !InsideMasks(*go, screen, camera))
                continue;
            hits.push_back(RaycastResult{go, graphic, canvas, screen});
        }
    }
    return hits;
}

RaycastResult EventSystem::Raycast(glm::vec2 screen) const {
    // Builds the full hit list and keeps its front, so this costs as much as RaycastAll.
    auto all = RaycastAll(screen);
    return all.empty() ? RaycastResult{} : all.front();
}

bool EventSystem::IsPointerOverGameObject() const {
    const InputState& in = Engine::Current().InputNow();
    if (!in.pointerDown && !in.pointerHeld && !in.pointerUp)
        return false;
    return Raycast(in.pointerPosition).IsValid();
}

bool EventSystem::IsPointerOver(const GameObject* object) const {
    if (!IsAlive(object))
        return false;
    const InputState& in = Engine::Current().InputNow();
    if (!in.pointerDown && !in.pointerHeld && !in.pointerUp)
        return false;
    const RaycastResult hit = Raycast(in.pointerPosition);
    return hit.IsValid() && hit.gameObject->IsChildOf(object);
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (selected_.Get() == object)
        return;
    GameObject* previous = selected_.Get();
    // Stored before either call, so an OnDeselect handler that asks for the current selection
    // already gets the new object.
    selected_ = object;
    Execute<IDeselectHandler>(previous, EventTriggerType::Deselect,
                              [&](IDeselectHandler& h) { h.OnDeselect(data_); });
    Execute<ISelectHandler>(object, EventTriggerType::Select,
                            [&](ISelectHandler& h) { h.OnSelect(data_); });
}

void EventSystem::PointerPhase() {
    const InputState& in = Engine::Current().InputNow();
    const glm::vec2 pos = in.pointerPosition;
    // Down is tested first, so a tap whose down and up fall in one frame is only pressed here. In
    // the next frame, with none of the flags set, the last branch releases it at the stored
    // position.
    if (in.pointerDown) {
        // A press that is still open is finished first, so its up and exit calls go out before
        // Press replaces data_.
        if (pressed_)
            Release(lastPosition_);
        Press(pos);
    } else if (pressed_ && in.pointerUp) {
        Release(pos);
    } else if (pressed_ && in.pointerHeld) {
        Hold(pos);
    } else if (pressed_) {
        // The pointer went away without a release we saw (e.g. input source reset).
        Release(lastPosition_);
    }
    // Updated after the branches, so a Release(lastPosition_) above uses the position of the
    // previous frame.
    lastPosition_ = pos;
}

// Compares the old hovered set with the new chain. Going from [A, P] to [B, P], A gets an exit, P
// gets no call and B gets an enter.
void EventSystem::UpdateHover(const std::vector<GameObject*>& chain) {
    // Exits first (innermost first), then enters.
    std::vector<Ref<GameObject>> keep;
    for (const auto& h : hovered_) {
        GameObject* o = h.Get();
        // An object destroyed while hovered drops out without an exit call.
        if (!o)
            continue;
        if (Contains(chain, o)) {
            keep.push_back(h);
            continue;
        }
        Execute<IPointerExitHandler>(o, EventTriggerType::PointerExit,
                                     [&](IPointerExitHandler& x) { x.OnPointerExit(data_); });
    }
    std::vector<Ref<GameObject>> next;
    for (GameObject* o : chain) {
        const bool had = std::any_of(keep.begin(), keep.end(),
                                     [o](const Ref<GameObject>& r) { return r.Get() == o; });
        // Kept objects are added again in chain order, so hovered_ stays innermost first.
        next.emplace_back(o);
        if (!had)
            Execute<IPointerEnterHandler>(
                o, EventTriggerType::PointerEnter,
                [&](IPointerEnterHandler& x) { x.OnPointerEnter(data_); });
    }
    hovered_ = std::move(next);
}

void EventSystem::ExitAll() {
    // The list is moved out first, so hovered_ is already empty while the exit handlers run.
    auto hovered = std::move(hovered_);
    hovered_.clear();
    for (const auto& h : hovered)
        Execute<IPointerExitHandler>(h.Get(), EventTriggerType::PointerExit,
                                     [&](IPointerExitHandler& x) { x.OnPointerExit(data_); });
}

void EventSystem::Press(glm::vec2 pos) {
    // Starting from fresh data keeps the delta, drag flag and targets of the previous press out of
    // this one.
    data_ = PointerEventData{};
    data_.position = pos;
    data_.pressPosition = pos;
    const RaycastResult hit = Raycast(pos);
    data_.pointerCurrentRaycast = hit;
    data_.pointerPressRaycast = hit;
    data_.pointerEnter = hit.gameObject;
    data_.rawPointerPress = hit.gameObject;
    // Set even when nothing was hit: such a press has no targets, but it clears the selection
    // below and is tracked until its release.
    pressed_ = true;
    const std::vector<GameObject*> chain = Chain(hit.gameObject);
    UpdateHover(chain);

    SetSelectedGameObject(FindHandler<ISelectHandler>(chain, EventTriggerType::Select));

    // The nearest down handler wins even over a nearer click handler: for a click-only icon inside
    // an object that takes down, the outer object becomes the target.
    GameObject* press = FindHandler<IPointerDownHandler>(chain, EventTriggerType::PointerDown);
    if (!press)
        press = FindHandler<IPointerClickHandler>(chain, EventTriggerType::PointerClick);
    // Both targets are stored before the down call, so OnPointerDown can read them from the event
    // data. For a click-only target that call reaches no handler.
    data_.pointerPress = press;
    data_.pointerDrag = FindDragHandler(chain);
    Execute<IPointerDownHandler>(press, EventTriggerType::PointerDown,
                                 [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
}

void EventSystem::Hold(glm::vec2 pos) {
    // The delta has to be taken before the position is overwritten.
    data_.delta = pos - data_.position;
    data_.position = pos;
    const RaycastResult hit = Raycast(pos);
    data_.pointerCurrentRaycast = hit;
    data_.pointerEnter = hit.gameObject;
    UpdateHover(Chain(hit.gameObject));

    GameObject* drag = data_.pointerDrag.Get();
    if (!drag)
        return;
    const bool moved = data_.delta != glm::vec2(0.0f);
    if (!data_.dragging) {
        // Measures the straight distance from the press point, not the path travelled. From (100,
        // 100) to (106, 108) is exactly 10, which begins the drag, as only shorter distances
        // return.
        if (glm::length(pos - data_.pressPosition) < kDragThreshold)
            return;
        data_.dragging = true;
        Execute<IBeginDragHandler>(drag, EventTriggerType::BeginDrag,
                                   [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    }
    // The frame that begins the drag also sends a drag if the pointer moved in it. The target is
    // fetched again because OnBeginDrag may have destroyed it.
    if (moved)
        Execute<IDragHandler>(data_.pointerDrag.Get(), EventTriggerType::Drag,
                              [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Release(glm::vec2 pos) {
    data_.delta = pos - data_.position;
    data_.position = pos;
    const RaycastResult hit = Raycast(pos);
    data_.pointerCurrentRaycast = hit;
    const std::vector<GameObject*> chain = Chain(hit.gameObject);

    GameObject* press = data_.pointerPress.Get();
    Execute<IPointerUpHandler>(press, EventTriggerType::PointerUp,
                               [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    // Fetched again because OnPointerUp may have destroyed the target.
    press = data_.pointerPress.Get();
    // A release over another click handler (a button inside the pressed row) clicks nothing.
    if (press && !data_.dragging &&
        FindHandler<IPointerClickHandler>(chain, EventTriggerType::PointerClick) == press)
        Execute<IPointerClickHandler>(press, EventTriggerType::PointerClick,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    // The dragging flag is still set during this call, and it is also what withheld the click
    // above.
    if (data_.dragging)
        Execute<IEndDragHandler>(data_.pointerDrag.Get(), EventTriggerType::EndDrag,
                                 [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    // Exits go out before the targets are reset, so exit handlers can still read them. The
    // position, delta and ray cast results are not cleared and stay readable through
    // CurrentPointer until the next press.
    ExitAll();
    pressed_ = false;
    data_.dragging = false;
    data_.pointerPress.Reset();
    data_.pointerDrag.Reset();
    data_.rawPointerPress.Reset();
    data_.pointerEnter.Reset();
}

}  // namespace engine
