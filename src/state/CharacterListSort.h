#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "enums/ArmyListEnums.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"

/// Sorts `units` by the keys of their character rows (the row of `codeOf(unit)` in the character
/// table), each key larger first:
/// - HighRarity: rarity, then tier, then the character code;
/// - HighTier: tier, then rarity, then the character code;
/// - HighCombatPower: the power rating (compared in single precision), then rarity, then the
///   character code.
/// DefaultRecent and any other value leave the order as it is. Units of the same character code
/// end up next to each other in no defined order among themselves (the sort is not stable).
/// Units whose code has no row (or all of them, without a character table) follow every unit
/// that has one, by code, larger first.
template <class T, class CodeOf>
void SortByCharacterRow(std::vector<T>& units, ArmyListSortType order, CodeOf codeOf) {
    if (order != ArmyListSortType::HighRarity && order != ArmyListSortType::HighTier &&
        order != ArmyListSortType::HighCombatPower) {
        return;
    }
    struct Key {
        bool hasRow = false;
        float first = 0.0f;
        int second = 0;
        int code = 0;
    };
    const CharacterDatas* table = GameBalance::characterData.get();
    std::vector<std::pair<Key, std::size_t>> keyed;
    keyed.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        Key key;
        key.code = codeOf(units[i]);
        if (const CharacterData* row = table ? table->GetCharacter(key.code) : nullptr) {
            key.hasRow = true;
            switch (order) {
                case ArmyListSortType::HighRarity:
                    key.first = static_cast<float>(row->rarity);
                    key.second = row->tier;
                    break;
                case ArmyListSortType::HighTier:
                    key.first = static_cast<float>(row->tier);
                    key.second = row->rarity;
                    break;
                default:
                    key.first = static_cast<float>(row->powerRating);
                    key.second = row->rarity;
                    break;
            }
        }
        keyed.emplace_back(key, i);
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        const Key& l = a.first;
        const Key& r = b.first;
        if (l.hasRow != r.hasRow) {
            return l.hasRow;
        }
        if (l.first != r.first) {
            return l.first > r.first;
        }
        if (l.second != r.second) {
            return l.second > r.second;
        }
        return l.code > r.code;
    });
    std::vector<T> sorted;
    sorted.reserve(units.size());
    for (const auto& [key, index] : keyed) {
        sorted.push_back(std::move(units[index]));
    }
    units = std::move(sorted);
}
