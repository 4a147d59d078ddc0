/*
 * Decides which fitters and layout groups run, and in what order. The end-of-frame pass covers all
 * live ones and skips those whose stored signature still matches; a forced rebuild takes one
 * subtree and skips nothing. Both go through LayoutRunner and sync the rect transforms afterwards,
 * once the sizes and positions are set.
 */
#include "engine/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/ContentSizeFitter.h"
#include "engine/GameObject.h"
#include "engine/LayoutGroup.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"

namespace engine {

namespace {

int Depth(const Component& c) {
    int d = 0;
    for (const GameObject* o = c.GetGameObject()->Parent(); o; o = o->Parent())
        ++d;
    return d;
}

// Depths are computed once per item, so the sort does not walk up the parents again. The stable
// sort keeps items of equal depth in their incoming order.
template <class T>
std::vector<T*> ByDepth(std::vector<T*> items, bool deepestFirst) {
    std::vector<std::pair<int, T*>> keyed;
    for (T* t : items)
        keyed.emplace_back(Depth(*t), t);
    std::stable_sort(keyed.begin(), keyed.end(), [deepestFirst](const auto& a, const auto& b) {
        return deepestFirst ? a.first > b.first : a.first < b.first;
    });
    std::vector<T*> out;
    for (auto& k : keyed)
        out.push_back(k.second);
    return out;
}

}  // namespace

class LayoutRunner {
public:
    static void Run(std::vector<ContentSizeFitter*> fitters, std::vector<LayoutGroup*> groups,
                    bool force) {
        for (ContentSizeFitter* f : ByDepth(std::move(fitters), true)) {
            if (!force && f->fitted_ && f->Signature() == f->signature_)
                continue;
            f->SetLayout();
            // Taken after SetLayout, so that what the run itself changed does not count as a new
            // change next frame.
            f->signature_ = f->Signature();
            f->fitted_ = true;
        }
        // Outermost first, because a group may resize a child that is itself a group, which must
        // then lay out within its new size.
        for (LayoutGroup* g : ByDepth(std::move(groups), false)) {
            if (!force && g->laidOut_ && g->Signature() == g->signature_)
                continue;
            g->SetLayout();
            g->signature_ = g->Signature();
            g->laidOut_ = true;
        }
    }
};

namespace {
template <class T>
std::vector<T*> Live(std::vector<T*> all) {
    std::erase_if(all, [](T* t) { return !t->IsActiveAndEnabled(); });
    return all;
}
}  // namespace

void LayoutRebuilder::EndOfFrame() {
    LayoutRunner::Run(Live(Object::FindObjectsOfType<ContentSizeFitter>()),
                      Live(Object::FindObjectsOfType<LayoutGroup>()), false);
    RectTransform::SyncAll();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!IsAlive(rect))
        return;
    GameObject* root = rect->GetGameObject();
    LayoutRunner::Run(Live(root->GetComponentsInChildren<ContentSizeFitter>()),
                      Live(root->GetComponentsInChildren<LayoutGroup>()), true);
    rect->Sync();
}

// Clearing the flags is enough: the next pass runs these elements even if their signatures match.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!IsAlive(rect))
        return;
    for (LayoutGroup* g : rect->GetGameObject()->GetComponents<LayoutGroup>())
        g->laidOut_ = false;
    for (ContentSizeFitter* f : rect->GetGameObject()->GetComponents<ContentSizeFitter>())
        f->fitted_ = false;
}

}  // namespace engine
