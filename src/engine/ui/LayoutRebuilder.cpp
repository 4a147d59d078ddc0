/*
 * Gathers marks on objects whose layout may have changed and, at the end of the frame, runs the
 * groups and fitters those marks reach. The static hooks send marks to the current rebuilder, and
 * Poll adds more by comparing values. Collect turns marks into elements, which EndOfFrame runs
 * from an ordered queue, feeding in what each run marks. The forced path shares LayoutRunner but
 * needs no marks. Poll must precede Collect, and SyncAll comes last so that positions follow the
 * final sizes.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/LayoutHooks.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

LayoutRebuilder* g_current = nullptr;

constexpr std::uint8_t kChanged = 1;
constexpr std::uint8_t kResized = 2;

int Depth(const Component& c) {
    int d = 0;
    for (const GameObject* o = c.GetGameObject()->Parent(); o; o = o->Parent())
        ++d;
    return d;
}

// Fitters first, deepest first; then groups, outermost first; ties by creation.
struct Item {
    int phase;
    int depthKey;
    std::uint64_t id;
    Component* element;
    bool operator<(const Item& o) const {
        return std::tie(phase, depthKey, id) < std::tie(o.phase, o.depthKey, o.id);
    }
};

// Fitters at depths 3 and 1 get the keys (0, -3) and (0, -1), groups at depths 0 and 2 get (1, 0)
// and (1, 2), and they run in that order.
Item ItemOf(Component* c) {
    const bool fitter = ComponentIndex::Cast<ContentSizeFitter>(c) != nullptr;
    const int depth = Depth(*c);
    return {fitter ? 0 : 1, fitter ? -depth : depth, c->InstanceId(), c};
}

template <class T>
std::vector<T*> Live(std::vector<T*> all) {
    std::erase_if(all, [](T* t) { return !t->IsActiveAndEnabled(); });
    return all;
}

}  // namespace

class LayoutRunner {
public:
    // Runs one fitter or group when forced or when its signature changed.
    static void RunOne(Component* c, bool force) {
        if (auto* f = ComponentIndex::Cast<ContentSizeFitter>(c)) {
            if (!force && f->fitted_ && f->Signature() == f->signature_)
                return;
            f->SetLayout();
            // Taken after the run, since SetLayout may change sizes the signature covers; a value
            // from before would make the fitter look changed next time.
            f->signature_ = f->Signature();
            f->fitted_ = true;
        } else if (auto* g = ComponentIndex::Cast<LayoutGroup>(c)) {
            if (!force && g->laidOut_ && g->Signature() == g->signature_)
                return;
            g->SetLayout();
            g->signature_ = g->Signature();
            g->laidOut_ = true;
        }
    }

    static void RunAll(const std::vector<Component*>& elements, bool force) {
        std::vector<Item> items;
        for (Component* c : elements)
            items.push_back(ItemOf(c));
        std::sort(items.begin(), items.end());
        for (const Item& i : items)
            RunOne(i.element, force);
    }

    // Stores the new settings as it reports them, so one edit is reported once. The caller's
    // scratch vector keeps its capacity from group to group.
    static bool SettingsChanged(LayoutGroup& g, std::vector<double>& scratch) {
        scratch.clear();
        g.AppendSettings(scratch);
        if (scratch == g.settings_)
            return false;
        g.settings_ = scratch;
        return true;
    }

    static bool SettingsChanged(ContentSizeFitter& f) {
        const std::vector<double> now{static_cast<double>(f.horizontalFit),
                                      static_cast<double>(f.verticalFit)};
        if (now == f.settings_)
            return false;
        f.settings_ = now;
        return true;
    }

    static void Dirty(Component* c) {
        if (auto* g = ComponentIndex::Cast<LayoutGroup>(c))
            g->laidOut_ = false;
        else if (auto* f = ComponentIndex::Cast<ContentSizeFitter>(c))
            f->fitted_ = false;
    }
};

LayoutRebuilder::LayoutRebuilder() {
    g_current = this;
}

LayoutRebuilder::~LayoutRebuilder() {
    // A newer rebuilder may have taken over the pointer, and its registration must survive this
    // one's end.
    if (g_current == this)
        g_current = nullptr;
}

bool LayoutRebuilder::IsLayoutInput(const Component& c) {
    return dynamic_cast<const Graphic*>(&c) || dynamic_cast<const LayoutGroup*>(&c) ||
           dynamic_cast<const ContentSizeFitter*>(&c) || dynamic_cast<const LayoutElement*>(&c);
}

void LayoutRebuilder::MarkChanged(GameObject* object) {
    if (object && g_current)
        g_current->Mark(object, kChanged);
}

void LayoutRebuilder::MarkResized(GameObject* object) {
    if (object && g_current)
        g_current->Mark(object, kResized);
}

// An object marked kChanged holds 1 and is listed; a later kResized makes it 3 and lists it a
// second time, after which repeating either mark returns early.
void LayoutRebuilder::Mark(GameObject* object, std::uint8_t bits) {
    if ((object->layoutMarks_ & bits) == bits)
        return;
    // Listed again when it gains a bit, so that a run sees the new mark among the latest.
    marked_.emplace_back(object);
    object->layoutMarks_ |= bits;
}

// Bits and list must be emptied together: an object off the list with its bits still set would
// return early from Mark, and its next change would be lost.
void LayoutRebuilder::Clear() {
    for (const Ref<GameObject>& r : marked_)
        if (GameObject* o = r.Get())
            o->layoutMarks_ = 0;
    marked_.clear();
}

void LayoutRebuilder::Poll() {
    ComponentIndex& index = Engine::Current().GetWorld().Index();
    index.ForEachEnabled<LayoutGroup>([&](LayoutGroup* g) {
        if (LayoutRunner::SettingsChanged(*g, scratch_))
            Mark(g->GetGameObject(), kChanged);
    });
    index.ForEachEnabled<ContentSizeFitter>([&](ContentSizeFitter* f) {
        if (LayoutRunner::SettingsChanged(*f))
            Mark(f->GetGameObject(), kChanged);
    });
    index.ForEachEnabled<Graphic>([&](Graphic* g) {
        if (g->TakeMetricChange())
            Mark(g->GetGameObject(), kChanged);
    });
    index.ForEachEnabled<LayoutElement>([&](LayoutElement* e) {
        if (e->TakeChange())
            Mark(e->GetGameObject(), kChanged);
    });
    // A root canvas's size follows the screen, its camera and its own settings.
    std::erase_if(canvasSizes_, [](const auto& entry) { return !entry.first; });
    index.ForEachEnabled<Canvas>([&](Canvas* c) {
        if (!c->IsRootCanvas())
            return;
        const glm::vec2 size = c->CanvasSize();
        auto it = std::find_if(canvasSizes_.begin(), canvasSizes_.end(),
                               [&](const auto& entry) { return entry.first.Get() == c; });
        // A canvas seen for the first time counts as resized, so the elements below it are looked
        // at once.
        if (it == canvasSizes_.end()) {
            canvasSizes_.emplace_back(c, size);
        } else if (it->second != size) {
            it->second = size;
        } else {
            return;
        }
        Mark(c->GetGameObject(), kResized);
    });
}

void LayoutRebuilder::CollectOn(GameObject& object) {
    // The stamp keeps an object's elements from entering collected_ twice when several marks reach
    // it in the same pass.
    if (object.layoutPass_ == pass_)
        return;
    object.layoutPass_ = pass_;
    for (const auto& c : object.Components()) {
        if (!c->IsActiveAndEnabled())
            continue;
        if (ComponentIndex::Cast<LayoutGroup>(c.get()) ||
            ComponentIndex::Cast<ContentSizeFitter>(c.get()))
            collected_.push_back(c.get());
    }
}

void LayoutRebuilder::Collect(std::size_t from) {
    ++pass_;
    collected_.clear();
    for (std::size_t i = from; i < marked_.size(); ++i) {
        GameObject* o = marked_[i].Get();
        if (!o)
            continue;
        if (o->layoutMarks_ & kResized)
            o->VisitSubtree(false, [&](const GameObject& x) {
                CollectOn(const_cast<GameObject&>(x));
                return true;
            });
        // Everything above an object seen in this pass has been collected already.
        for (GameObject* a = o; a; a = a->parent_) {
            // Read before CollectOn stamps the object. The marked object itself does not end the
            // climb, because its own subtree walk may have stamped it while its ancestors are
            // still unvisited.
            const bool seen = a->layoutPass_ == pass_;
            CollectOn(*a);
            if (seen && a != o)
                break;
        }
    }
}

void LayoutRebuilder::EndOfFrame() {
    ComponentIndex& index = Engine::Current().GetWorld().Index();
    std::size_t elements = 0;
    for (const ComponentSet* s : index.SetsOf<LayoutGroup>())
        elements += s->enabled.size();
    for (const ComponentSet* s : index.SetsOf<ContentSizeFitter>())
        elements += s->enabled.size();
    // With no enabled group or fitter there is nothing for marks to reach, so they are dropped
    // instead of piling up; rectangles still need settling.
    if (elements == 0) {
        Clear();
        RectTransform::SyncAll();
        return;
    }
    Poll();
    // Collect reads the bits to tell a resize from a change, so they are cleared only after it.
    // Once cleared, an object that a run changes is listed anew.
    Collect(0);
    // The marks taken now are done with; those the run makes stay for the next frame.
    for (const Ref<GameObject>& r : marked_)
        if (GameObject* o = r.Get())
            o->layoutMarks_ = 0;
    marked_.clear();

    std::set<Item> queue;
    // Remembers what has entered the queue this frame and is not shrunk, so an element is run at
    // most once here and the loop ends.
    std::unordered_set<const Component*> queued;
    for (Component* c : collected_)
        if (queued.insert(c).second)
            queue.insert(ItemOf(c));
    while (!queue.empty()) {
        const Item current = *queue.begin();
        queue.erase(queue.begin());
        if (!IsAlive(current.element) || !current.element->IsActiveAndEnabled())
            continue;
        const std::size_t before = marked_.size();
        LayoutRunner::RunOne(current.element, false);
        // What this run changed reaches the fitters and groups still ahead in this frame.
        if (marked_.size() == before)
            continue;
        Collect(before);
        for (Component* c : collected_) {
            const Item item = ItemOf(c);
            // Anything not after the current item waits for the next frame, as the mark stays in
            // marked_. A group at depth 2 can bring in one at depth 3, but not its parent's at
            // depth 1.
            if (current < item && queued.insert(c).second)
                queue.insert(item);
        }
    }
    RectTransform::SyncAll();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!IsAlive(rect))
        return;
    GameObject* root = rect->GetGameObject();
    std::vector<Component*> elements;
    for (ContentSizeFitter* f : Live(root->GetComponentsInChildren<ContentSizeFitter>()))
        elements.push_back(f);
    for (LayoutGroup* g : Live(root->GetComponentsInChildren<LayoutGroup>()))
        elements.push_back(g);
    // RunAll sorts, so the order of gathering above does not matter; force makes matching
    // signatures no reason to skip.
    LayoutRunner::RunAll(elements, true);
    // Settles this widget and its widget ancestors only; those below follow on their own reads or
    // at the next SyncAll.
    rect->Sync();
}

// Both steps are needed: the cleared flag stops a matching signature from skipping the run, and
// the mark is what brings the element into the queue at the end of the frame.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!IsAlive(rect))
        return;
    for (const auto& c : rect->GetGameObject()->Components())
        LayoutRunner::Dirty(c.get());
    MarkChanged(rect->GetGameObject());
}

void layout_hooks::MarkChanged(GameObject* object) {
    LayoutRebuilder::MarkChanged(object);
}

void layout_hooks::MarkResized(GameObject* object) {
    LayoutRebuilder::MarkResized(object);
}

bool layout_hooks::IsLayoutInput(const Component& component) {
    return LayoutRebuilder::IsLayoutInput(component);
}

}  // namespace engine
