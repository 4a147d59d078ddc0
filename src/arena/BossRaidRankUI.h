#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "platform/DateTime.h"
#include "state/BossRankInfoData.h"
#include "state/RequestCallback.h"

class BossRaidRankItem;
class GeneralTabUI;

/// The boss-raid ranking panel over the boss raid screen: the personal tab lists the players of
/// the running season by damage, ten rows at a time with the next ten added as the list is
/// pulled past its end, pins the player's own row and counts down to the season's end; the
/// guild tab shows the guild raid ranking, which loads itself. Every return to the personal tab
/// loads the list again, and each list rebuilds the rows from the top. The boss screen hands
/// over its model's animator and effects, which stand still and hidden while the panel is open.
class BossRaidRankUI : public engine::Component {
    ENGINE_COMPONENT(BossRaidRankUI)
public:
    static void Reflect(engine::TypeBuilder<BossRaidRankUI>& builder);

    /// Rows per page.
    static constexpr int kPageRows = 10;

    engine::Ref<engine::Button> _personalTabBtn;
    engine::Ref<engine::Button> _guildTabBtn;
    engine::Ref<GeneralTabUI> _personalTab;
    engine::Ref<GeneralTabUI> _guildTab;
    engine::Ref<engine::Button> _exitBtn;
    engine::Ref<engine::Text> _timeText;
    engine::Ref<BossRaidRankItem> _myRankItem;
    /// The list object, and the marker shown instead of it for an empty list.
    engine::Ref<engine::GameObject> _rankObj;
    engine::Ref<engine::GameObject> _rankWaitObj;
    /// Set on the template: the scroll view, the rows' parent, the hidden row template, the
    /// personal panel and the guild panel.
    engine::Ref<engine::ScrollRect> _scroll;
    engine::Ref<engine::RectTransform> _parent;
    engine::Ref<BossRaidRankItem> _rankItemBase;
    engine::Ref<engine::GameObject> _bossRankObj;
    engine::Ref<engine::GameObject> _guildRankUI;

    /// The rows made so far, in list order.
    std::vector<engine::Ref<BossRaidRankItem>> _rankItemList;
    /// The last list that arrived.
    std::optional<BossRankInfoData> _bossRankData;
    int _currentStep = 1;
    platform::DateTime _endTime;
    engine::Ref<engine::Animator> _bossAnim;
    std::vector<engine::Ref<engine::GameObject>> _bossEffects;

    /// Keeps the boss model's animator and effect objects (either may be empty) and freezes them
    /// while the panel is shown.
    void SetAnim(engine::Animator* anim, const std::vector<engine::GameObject*>& effects);
    void ClickPersonalRankTab();
    void ClickGuildRankTab();
    void ClickExitBtn();
    /// The list's reply: one that reads rebuilds the rows and the own row; a failed or
    /// unreadable one shows the empty-list marker and the own row's unranked look. Then the
    /// countdown from the last list held.
    void GetRankList(const WebRequestPtr& www, bool isScuccess);
    /// Pulled past the end with rows still missing, the next page is added.
    void ListLoadMore(glm::vec2 vec);
    void SetRankList();
    void MyRankSet();
    void ResetItem();
    /// The countdown of the list held: "0d 0h 0m" without an end; otherwise one routine,
    /// restarted, that writes the time left (parts signed) every five seconds.
    void LeftDayCal();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Stops (or restarts) the boss and hides (or shows) its effects.
    void Freeze(bool frozen);
    void ShowList(bool shown);
};
