#pragma once

#include <optional>
#include <vector>

#include "common_ui/GeneralTabUI.h"
#include "common_ui/LobbyWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "state/GrowthMission.h"
#include "state/GrowthMissionData.h"
#include "state/RequestCallback.h"

class GrowthGuideItem;
class GrowthGuideRewardPopup;

/// The growth guide: two tracks of growth missions, the army track (group 3, "LegionTab") and
/// the battle track (group 4, "ExperienceTab"), worked through in order. The window loads the
/// missions with one request when shown; a claim (from the reward popup) reloads them through
/// the lobby, which reads its badge flags first.
class GrowthGuideUI : public LobbyWindow {
    ENGINE_COMPONENT(GrowthGuideUI)
public:
    static void Reflect(engine::TypeBuilder<GrowthGuideUI>& builder);

    static constexpr int kArmyGroup = 3;
    static constexpr int kBattleGroup = 4;

    engine::Ref<GeneralTabUI> _armyTab;                ///< "LegionTab"
    engine::Ref<GeneralTabUI> _battleTab;              ///< "ExperienceTab"
    engine::Ref<engine::ScrollRect> _scroll;           ///< "Scroll"
    engine::Ref<engine::GameObject> _contentTrans;     ///< "Scroll/Content", the list
    engine::Ref<GrowthGuideItem> _guideItem;           ///< "GrowthGuideItem", the row template
    engine::Ref<engine::Image> _charImage;             ///< "TitleCharacter"
    engine::Ref<engine::Button> _exitBtn;              ///< "ExitBtn"
    engine::Ref<GrowthGuideRewardPopup> _rewardPopup;  ///< "GrowthGuideRewardPopup"

    /// The last missions received; empty before the first load and after one that failed.
    std::optional<GrowthMissionData> _growthData;
    /// The rows, in the order they were made.
    std::vector<engine::Ref<GrowthGuideItem>> _guideItemList;

    /// The first load of a showing: the missions, the tab dots, then the army track.
    void CallbackGrowthGuide(const WebRequestPtr& request);
    /// Shows a tab's dot when the group's open mission reached its goal.
    void TabNoticeCheck();
    /// Destroys every row.
    void ResetItemList();
    /// The rows of one group.
    void SetUI(const std::vector<GrowthMission>& mission, int missionGroup);
    /// Loads the missions again and rebuilds the rows of `missionGroup` (none for a group other
    /// than 3 or 4); tab looks, scroll and title stay. Its answer also ends a claim's wait.
    void RefreshUI(int missionGroup);
    void ClickArmyTab();
    void ClickBattleTab();
    void ClickExitBtn();

    /// A claim waits for its answer and the guide's reload: no row opens and no second claim is
    /// sent meanwhile.
    bool ClaimWaiting() const { return claimWaiting_; }
    void ClaimStarted() { claimWaiting_ = true; }
    void ClaimSettled() { claimWaiting_ = false; }

    /// The number of missions of the group that were taken.
    static int TakenCount(const std::vector<GrowthMission>& mission, int missionGroup);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowTab(int missionGroup);
    /// The missions of a reply, or none (and the failure notice) when it does not read.
    std::optional<GrowthMissionData> ReadReply(const WebRequestPtr& request);

    bool claimWaiting_ = false;
};
