#pragma once

#include <memory>
#include <vector>

class InventoryData;
class RaidInfo;

/// The three points where the user state reaches into the battle's singletons: the battle rules
/// lie above the user state, so the operations are declared here and defined with the battle
/// (battle/BattleLink.cpp); game_core holds both. Each goes through the battle singleton as the
/// battle's own code does (GetInstance, which makes the singleton when there is none).
namespace BattleLink {

/// Points every friendly unit of the battle at the record of `stored` with its army index, so
/// that a re-read deck reaches the units already placed.
void RefreshFriendInvenData(const std::vector<std::shared_ptr<InventoryData>>& stored);
/// The hero passive bonus the battle has earned (BattleManager::HeroBuffKillBouns).
int HeroBuffKillBouns();
/// Keeps the raid boss for the next raid battle (PickingManager::CurrentBossInfo).
void KeepCurrentBossInfo(const RaidInfo& info);

}  // namespace BattleLink
