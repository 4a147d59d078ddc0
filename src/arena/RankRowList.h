#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

/// The rows of a paged ranking list (a ladder screen's, the boss-raid panel's): shown copies of a
/// hidden template row under the list's content, each marked with its place in the previous
/// season's top three, and emptied whenever a list is rebuilt.
class RankRowList {
public:
    /// Adds a shown copy of `base`'s row under `parent` at scale 1, has `fill` write it, gives
    /// it the background of every place of `prevTop3` that `usn` held and appends it to `rows`.
    template <class Item, class Fill>
    static void Add(std::vector<engine::Ref<Item>>& rows, const Item& base,
                    const engine::RectTransform& parent, const std::vector<int>& prevTop3, int usn,
                    Fill fill) {
        engine::GameObject* row =
            engine::Object::Instantiate(base.GetGameObject(), parent.GetGameObject());
        row->SetActive(true);
        row->GetTransform()->SetLocalScale(glm::vec3(1.0f));
        Item* item = row->GetComponent<Item>();
        fill(*item);
        for (std::size_t top = 0; top < prevTop3.size(); ++top) {
            if (prevTop3[top] == usn)
                item->SetBg(static_cast<int>(top) + 1);
        }
        rows.emplace_back(item);
    }

    /// Empties the list: back to the first page with the content at its top, every row
    /// destroyed.
    template <class Item>
    static void Reset(std::vector<engine::Ref<Item>>& rows, int& currentStep,
                      engine::RectTransform* parent) {
        currentStep = 1;
        if (parent) {
            const glm::vec2 at = parent->AnchoredPosition();
            parent->SetAnchoredPosition({at.x, 0.0f});
        }
        for (const auto& row : rows) {
            if (row)
                engine::Object::Destroy(row->GetGameObject());
        }
        rows.clear();
    }
};
