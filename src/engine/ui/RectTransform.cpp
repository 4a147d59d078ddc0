#include "engine/ui/RectTransform.h"

#include "engine/core/LayoutHooks.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/TeardownHook.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectTransform);

void RectTransform::Reflect(TypeBuilder<RectTransform>& b) {
    // The local position goes through the setter so that the anchored position follows it;
    // "anchoredPosition" comes later and wins when a document gives both.
    b.Property<glm::vec3>(
        "position", [](const RectTransform& t) { return t.LocalPosition(); },
        [](RectTransform& t, glm::vec3 p) { t.SetLocalPosition(p); });
    b.Property<glm::vec3>(
        "rotation", [](const RectTransform& t) { return t.LocalEulerAngles(); },
        [](RectTransform& t, glm::vec3 e) { t.SetLocalEulerAngles(e); });
    b.Field("scale", &RectTransform::localScale_);
    b.Property<glm::vec2>(
        "anchorMin", [](const RectTransform& t) { return t.anchorMin_; },
        [](RectTransform& t, glm::vec2 v) { t.SetAnchorMin(v); });
    b.Property<glm::vec2>(
        "anchorMax", [](const RectTransform& t) { return t.anchorMax_; },
        [](RectTransform& t, glm::vec2 v) { t.SetAnchorMax(v); });
    b.Property<glm::vec2>(
        "pivot", [](const RectTransform& t) { return t.pivot_; },
        [](RectTransform& t, glm::vec2 v) { t.SetPivot(v); });
    b.Property<glm::vec2>(
        "sizeDelta", [](const RectTransform& t) { return t.sizeDelta_; },
        [](RectTransform& t, glm::vec2 v) { t.SetSizeDelta(v); });
    b.Property<glm::vec2>(
        "anchoredPosition", [](const RectTransform& t) { return t.anchoredPosition_; },
        [](RectTransform& t, glm::vec2 v) { t.SetAnchoredPosition(v); });
}

namespace {

// The number of the current SyncAll walk, which PassRect results belong to.
std::uint64_t g_syncPass = 0;
const TeardownHook kForgetSyncPass([] { g_syncPass = 0; });

// The canvas that drives this widget when `parent` is its parent widget: only a root widget
// (no parent widget) is driven, by a canvas on its own object.
Canvas* DrivingCanvasUnder(const RectTransform& t, const RectTransform* parent) {
    const GameObject* go = t.GetGameObject();
    if (!go || parent)
        return nullptr;
    Canvas* c = go->GetComponent<Canvas>();
    return (c && c->renderMode != Canvas::RenderMode::WorldSpace) ? c : nullptr;
}

// The canvas that drives this root widget, if any.
Canvas* DrivingCanvas(const RectTransform& t) {
    return DrivingCanvasUnder(t, t.ParentRectTransform());
}

}  // namespace

RectTransform* RectTransform::ParentRectTransform() const {
    const GameObject* go = GetGameObject();
    const GameObject* p = go ? go->Parent() : nullptr;
    return p ? ComponentIndex::Cast<RectTransform>(p->GetTransform()) : nullptr;
}

Rect RectTransform::ParentRect() const {
    if (const RectTransform* p = ParentRectTransform())
        return p->GetRect();
    return {};
}

Rect RectTransform::GetRect() const {
    return RectWithin(ParentRect());
}

Rect RectTransform::RectWithin(const Rect& parent) const {
    return RectWithin(parent, DrivingCanvas(*this));
}

Rect RectTransform::RectWithin(const Rect& parent, const Canvas* driving) const {
    glm::vec2 size;
    if (driving)
        size = driving->CanvasSize();
    else
        size = (anchorMax_ - anchorMin_) * parent.Size() + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference(const Rect& parent) const {
    const glm::vec2 lo = parent.Min() + anchorMin_ * parent.Size();
    const glm::vec2 hi = parent.Min() + anchorMax_ * parent.Size();
    return lo + (hi - lo) * pivot_;
}

void RectTransform::SyncSelf(const Rect& pr, Canvas* driving) {
    if (driving) {
        driving->DriveRoot(*this);
        synced_ = true;
        syncedParentId_ = 0;
        return;
    }
    const GameObject* go = GetGameObject();
    const GameObject* parent = go ? go->Parent() : nullptr;
    const std::uint64_t parentId = parent ? parent->InstanceId() : 0;
    if (synced_ && parentId == syncedParentId_ && pr == syncedParentRect_)
        return;
    const glm::vec2 p = AnchorReference(pr) + anchoredPosition_;
    if (localPosition_.x != p.x || localPosition_.y != p.y)
        NotePoseChange();
    localPosition_.x = p.x;
    localPosition_.y = p.y;
    synced_ = true;
    syncedParentId_ = parentId;
    syncedParentRect_ = pr;
}

Rect RectTransform::SyncChain() {
    RectTransform* parent = ParentRectTransform();
    const Rect parentRect = parent ? parent->SyncChain() : Rect{};
    // Driving a root sets only its own values, so the canvas found first still drives it after.
    Canvas* driving = DrivingCanvasUnder(*this, parent);
    SyncSelf(parentRect, driving);
    return RectWithin(parentRect, driving);
}

void RectTransform::RefreshDerivedPose() const {
    // The derived pose is a cache of the anchored values; bringing it up to date changes
    // nothing that a reader could tell apart.
    const_cast<RectTransform*>(this)->SyncChain();
}

void RectTransform::SyncAll() {
    ComponentIndex& index = Engine::Current().GetWorld().Index();
    // A root canvas's rectangle follows the screen, its camera and its own settings, none of
    // which a widget sees change: each root canvas is driven again (its setters note a change
    // only when a value moved).
    index.ForEachEnabled<Canvas>([](Canvas* c) {
        auto* rt = ComponentIndex::Cast<RectTransform>(c->GetTransform());
        if (rt && DrivingCanvas(*rt) == c)
            rt->SyncSelf(Rect{}, c);
    });
    if (syncedEpoch_ == rectEpoch_)
        return;  // no widget changed since the last time: every one is in line
    syncedEpoch_ = rectEpoch_;
    // Reads bring a widget up to date on their own; this settles every active one ahead of
    // them, in any order (a widget's place depends on its parent's size, not its sync).
    // Nothing a rectangle depends on changes while the widgets are settled, so each one's
    // rectangle is worked out once in this pass and shared by its children.
    ++g_syncPass;
    index.ForEachEnabled<RectTransform>([](RectTransform* t) {
        const RectTransform* parent = t->ParentRectTransform();
        t->SyncSelf(parent ? parent->PassRect() : Rect{}, DrivingCanvasUnder(*t, parent));
    });
}

Rect RectTransform::PassRect() const {
    if (rectPass_ != g_syncPass) {
        const RectTransform* parent = ParentRectTransform();
        passRect_ =
            RectWithin(parent ? parent->PassRect() : Rect{}, DrivingCanvasUnder(*this, parent));
        rectPass_ = g_syncPass;
    }
    return passRect_;
}

void RectTransform::SetLocalPosition(const glm::vec3& p) {
    RectTransform* parent = ParentRectTransform();
    const Rect pr = parent ? parent->SyncChain() : Rect{};
    if (localPosition_ != p)
        NotePoseChange();
    localPosition_ = p;
    const GameObject* go = GetGameObject();
    const GameObject* parentGo = go ? go->Parent() : nullptr;
    anchoredPosition_ = glm::vec2(p) - AnchorReference(pr);
    synced_ = true;
    syncedParentId_ = parentGo ? parentGo->InstanceId() : 0;
    syncedParentRect_ = pr;
}

// Setting a value it already has changes nothing, so it marks nothing either.
void RectTransform::SetAnchorMin(glm::vec2 v) {
    if (anchorMin_ == v)
        return;
    LayoutRebuilder::MarkResized(GetGameObject());
    anchorMin_ = v;
    MarkUnsynced();
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
    if (anchorMax_ == v)
        return;
    LayoutRebuilder::MarkResized(GetGameObject());
    anchorMax_ = v;
    MarkUnsynced();
}
void RectTransform::SetPivot(glm::vec2 v) {
    if (pivot_ == v)
        return;
    pivot_ = v;
    MarkUnsynced();
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
    if (sizeDelta_ == v)
        return;
    LayoutRebuilder::MarkResized(GetGameObject());
    sizeDelta_ = v;
    MarkUnsynced();
}
void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    if (anchoredPosition_ == v && synced_)
        return;
    anchoredPosition_ = v;
    MarkUnsynced();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Rect parent = ParentRect();
    const float delta = size - (anchorMax_[i] - anchorMin_[i]) * parent.Size()[i];
    if (sizeDelta_[i] == delta)
        return;
    LayoutRebuilder::MarkResized(GetGameObject());
    sizeDelta_[i] = delta;
    MarkUnsynced();
}

void RectTransform::GetWorldCorners(glm::vec3 corners[4]) {
    const Rect r = GetRect();
    const glm::mat4 m = LocalToWorldMatrix();
    const glm::vec2 pts[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i)
        corners[i] = glm::vec3(m * glm::vec4(pts[i], 0.0f, 1.0f));
}

void layout_hooks::NoteRectChange() {
    RectTransform::NoteRectChange();
}

}  // namespace engine
