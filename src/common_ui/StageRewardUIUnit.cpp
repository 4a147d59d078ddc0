/*
 * Fills one reward slot from a reward record, skipping an icon or amount widget that is not
 * linked.
 */
#include "common_ui/StageRewardUIUnit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/io/Sprite.h"
#include "platform/Format.h"
#include "tables/GameFunction.h"
#include "tables/StageRewardDatas.h"

ENGINE_REGISTER_COMPONENT(StageRewardUIUnit);

void StageRewardUIUnit::Reflect(engine::TypeBuilder<StageRewardUIUnit>& builder) {
    builder.Field("itemImage", &StageRewardUIUnit::itemImage)
        .Field("itemAmount", &StageRewardUIUnit::itemAmount);
}

void StageRewardUIUnit::InitUI(const RewardItem& reward, float scale) {
    if (itemImage)
        itemImage->sprite = GameFunction::LoadItemImage(reward.rewardItem);
    if (itemAmount)
        itemAmount->text = platform::Format("X{0:#,##0}", reward.amount);
    // The scale is set, not multiplied, so a reused slot given 0.5 twice stays at 0.5; z stays 1.
    GetTransform()->SetLocalScale({scale, scale, 1.0f});
}
