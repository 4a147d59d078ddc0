// The auto-cleared result popup: what it shows of a stage's reward row and the wave reached,
// and its OK, which closes it.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle_ui/AutoClearedResult.h"
#include "engine/core/GameObject.h"
#include "engine/ui/WidgetBuilder.h"
#include "state/LocalManager.h"
#include "support/GameHarness.h"
#include "tables/StageRewardDatas.h"

namespace {

// Places the popup prefab on a canvas of its own, hands it a hand-built reward row and a wave
// number, and compares the texts and visible slots with a table of cases. No battle is needed,
// since InitAutoClearedResult takes what it shows as arguments. Each case ends by tapping OK and
// checking that the popup is gone.
class AutoClearedResultTest : public testsupport::GameTest {
protected:
    AutoClearedResult& Open() {
        engine::GameObject* canvas = engine::WidgetBuilder::CreateCanvas();
        engine::GameObject* popup = H().Instantiate("prefab/Ingame/AutoClearedResult");
        popup->SetParent(canvas, false);
        return *popup->GetComponent<AutoClearedResult>();
    }
    // Collects the count text, the second child, of the active slots in order; hidden slots are
    // skipped.
    static std::vector<std::string> Slots(AutoClearedResult& popup) {
        std::vector<std::string> out;
        for (const auto& slot : popup.ItemRewardParent)
            if (slot->ActiveSelf())
                out.push_back(slot->GetChild(1)->GetComponent<engine::Text>()->text);
        return out;
    }
};

TEST_F(AutoClearedResultTest, ItShowsTheRowsRewardAndTheWave) {
    struct Case {
        const char* name;
        bool row;
        int cash;
        std::vector<RewardItem> items;
        bool gems;
        std::string cashText;
        std::vector<std::string> slots;
    };
    // Three items yield just "1" and "2", so the third has no slot. A row with 0 gems hides the
    // gem group, whereas a missing row keeps it visible with "0".
    const std::vector<Case> cases = {
        {"gems and one item", true, 15, {{3300041, 2}}, true, "15", {"2"}},
        {"no gems", true, 0, {}, false, "0", {}},
        {"three items", true, 5, {{3300041, 1}, {100101, 2}, {100201, 3}}, true, "5", {"1", "2"}},
        {"no row", false, 0, {}, true, "0", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        AutoClearedResult& popup = Open();
        StageRewardData row;
        row.stage = 4;
        row.gold = 1500;
        row.cash = c.cash;
        row.items = c.items;
        popup.InitAutoClearedResult(c.row ? &row : nullptr, 7);
        H().StepFrames(1);
        EXPECT_EQ(popup.WaveCount->text, "[Wave : 7]");
        EXPECT_EQ(popup.RewardGold->text, c.row ? "1,500" : "0");
        EXPECT_EQ(popup.RewardCash->text, c.cashText);
        EXPECT_EQ(popup.RewardCashUI->ActiveSelf(), c.gems);
        EXPECT_EQ(Slots(popup), c.slots);
        EXPECT_EQ(popup.PopupTitle->text, LocalManager::GetStr("20312"));
        EXPECT_EQ(popup.Result->text, LocalManager::GetStr("20313"));
        EXPECT_EQ(popup.Reward->text, LocalManager::GetStr("20075"));
        // A tracked reference turns null once the popup is destroyed, which the plain C++
        // reference could not show.
        engine::Ref<AutoClearedResult> open = &popup;
        H().Tap(*popup.OkBtn);
        H().StepFrames(1);
        EXPECT_EQ(open.Get(), nullptr);
    }
}

}  // namespace
