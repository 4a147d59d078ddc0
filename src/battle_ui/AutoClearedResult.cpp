/*
 * Fills a small popup with the reward and wave of an automatically cleared stage. Start writes the
 * fixed captions and InitAutoClearedResult the values; they touch different labels, so either may
 * run first. OK destroys the whole object, so showing another result takes a new instance.
 */
#include "battle_ui/AutoClearedResult.h"

#include <string>

#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "platform/Format.h"
#include "state/LocalManager.h"
#include "tables/GameBalance.h"
#include "tables/GameFunction.h"
#include "tables/ItemDatas.h"
#include "tables/StageRewardDatas.h"

ENGINE_REGISTER_COMPONENT(AutoClearedResult);

void AutoClearedResult::Reflect(engine::TypeBuilder<AutoClearedResult>& b) {
    b.Field("OkBtn", &AutoClearedResult::OkBtn)
        .Field("OkBtnText", &AutoClearedResult::OkBtnText)
        .Field("PopupTitle", &AutoClearedResult::PopupTitle)
        .Field("WaveCount", &AutoClearedResult::WaveCount)
        .Field("Result", &AutoClearedResult::Result)
        .Field("Reward", &AutoClearedResult::Reward)
        .Field("RewardGold", &AutoClearedResult::RewardGold)
        .Field("RewardCash", &AutoClearedResult::RewardCash)
        .Field("RewardCashUI", &AutoClearedResult::RewardCashUI)
        .Field("ItemRewardParent", &AutoClearedResult::ItemRewardParent);
}

void AutoClearedResult::Awake() {
    if (engine::Button* ok = OkBtn.Get())
        ok->onClick.AddListener([this] { OnClickOkBtn(); });
}

void AutoClearedResult::Start() {
    if (engine::Text* t = PopupTitle.Get())
        t->text = LocalManager::GetStr("20312");
    if (engine::Text* t = Result.Get())
        t->text = LocalManager::GetStr("20313");
    if (engine::Text* t = Reward.Get())
        t->text = LocalManager::GetStr("20075");
    if (engine::Text* t = OkBtnText.Get())
        t->text = LocalManager::GetStr("20001");
}

// Without a reward row, gold and gems read "0", while the gem group and the item slots stay as the
// template has them. The wave is written in both cases.
void AutoClearedResult::InitAutoClearedResult(const StageRewardData* RewardData, int ClaeredWave) {
    if (RewardData != nullptr) {
        // Zero gems hide the whole group; the label is filled anyway.
        if (engine::GameObject* gems = RewardCashUI.Get())
            gems->SetActive(RewardData->cash > 0);
        if (engine::Text* gold = RewardGold.Get())
            gold->text = platform::Format("{0:#,##0}", RewardData->gold);
        if (engine::Text* cash = RewardCash.Get())
            cash->text = platform::Format("{0:#,##0}", RewardData->cash);
        // Two slots: a longer list shows its first two items.
        for (std::size_t i = 0; i < RewardData->items.size() && i < ItemRewardParent.size(); ++i) {
            // Item and slot share one index, so an unset slot drops its item instead of passing it
            // on to the next slot. With a single item, the second slot is not touched and keeps
            // its template state.
            engine::GameObject* slot = ItemRewardParent[i].Get();
            if (slot == nullptr)
                continue;
            slot->SetActive(true);
            // The icon is read from child 0 and the amount from child 1. A slot with fewer
            // children is shown but not filled, as GetChild would reach past its end.
            if (slot->ChildCount() < 2)
                continue;
            const RewardItem& item = RewardData->items[i];
            if (engine::Image* icon = slot->GetChild(0)->GetComponent<engine::Image>())
                icon->sprite = GameFunction::LoadItemImage(
                    GameBalance::itemData ? GameBalance::itemData->GetItem(item.rewardItem)
                                          : nullptr);
            // Amounts carry no thousands separator, unlike gold and gems: 1500 reads "1500" here
            // and "1,500" there.
            if (engine::Text* amount = slot->GetChild(1)->GetComponent<engine::Text>())
                amount->text = std::to_string(item.amount);
        }
    } else {
        if (engine::Text* gold = RewardGold.Get())
            gold->text = "0";
        if (engine::Text* cash = RewardCash.Get())
            cash->text = "0";
    }
    // Wave 12 reads "[Wave : 12]".
    if (engine::Text* wave = WaveCount.Get())
        wave->text = platform::Format("[Wave : {0:G}]", ClaeredWave);
}

void AutoClearedResult::OnClickOkBtn() {
    Destroy(GetGameObject());
}
