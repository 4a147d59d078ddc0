/*
 * Groups the expedition definitions with the player's own state in one record.
 */
#pragma once

#include "platform/JsonRecord.h"
#include "state/ExpeditionInfo.h"
#include "state/ExpeditionRewardInfo.h"
#include "state/ExpeditionUserDeck.h"
#include "state/ExpeditionUserInfo.h"
#include "state/ExpeditionUserPurchase.h"

#include <vector>

/// The expedition state: definitions, unlocks, rewards, running expeditions and heroes.
class ExpeditionInfoData {
public:
    std::vector<ExpeditionInfo> info;
    ExpeditionUserPurchase userPurchase;
    // A row belongs to the info entry with the same reward_idx.
    std::vector<ExpeditionRewardInfo> rewardInfo;
    std::vector<ExpeditionUserInfo> userInfo;
    // Heroes with current_expedition_idx -1 are free.
    std::vector<ExpeditionUserDeck> userDeck;
};
ZUG_JSON_DECLARE(ExpeditionInfoData)
