#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// The fixed rows of a ladder panel (the match list and the battle record): "MatchList/MatchItem_0"
/// to "_<count - 1>" under the panel, top to bottom, each filled from one entry of a reply.
template <class Row>
class ArenaPanelRows {
public:
    /// The rows' components in order; an entry stays empty for a row the panel lacks.
    static std::vector<engine::Ref<Row>> Find(engine::GameObject& panel, int count) {
        std::vector<engine::Ref<Row>> rows;
        for (int i = 0; i < count; ++i) {
            engine::GameObject* row = panel.FindChild("MatchList/MatchItem_" + std::to_string(i));
            rows.emplace_back(row ? row->GetComponent<Row>() : nullptr);
        }
        return rows;
    }

    /// Fills the first `count` rows with `entries` in the entries' order. Rows past the end of the
    /// entries are hidden rather than left showing an earlier entry.
    template <class Entry>
    static void Fill(const std::vector<engine::Ref<Row>>& rows, int count,
                     const std::vector<Entry>& entries) {
        for (int i = 0; i < count && i < static_cast<int>(rows.size()); ++i) {
            Row* row = rows[i];
            if (!row)
                continue;
            const bool filled = i < static_cast<int>(entries.size());
            if (filled)
                row->SetItem(entries[i]);
            row->GetGameObject()->SetActive(filled);
        }
    }
};
