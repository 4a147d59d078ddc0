#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common_ui/LobbyWindow.h"
#include "common_ui/PressLock.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/DateTime.h"
#include "state/RequestCallback.h"

class BossRaidRankUI;
class CharacterData;
class GeneralRewardItem;
class RaidInfo;

/// The full-screen entry to the boss raid of the season: the boss the server names (name, level,
/// element, its model with its effects), the player's damage and rank, the boss's rewards, the
/// raid tickets with an active ticket bonus and the season's countdown. Its start button has the
/// server check a ticket and starts the raid battle; its rank button shows the ranking panel.
/// The adventure hub shows it and fills it with `SetUI`.
class BossRaidUI : public LobbyWindow {
    ENGINE_COMPONENT(BossRaidUI)
public:
    static void Reflect(engine::TypeBuilder<BossRaidUI>& builder);

    /// The raid-ticket bonus mode of the bonus events.
    static constexpr int kTicketBonusMode = 8;
    /// The ticket cap shown without a bonus.
    static constexpr int kTicketCap = 3;

    /// "StartBtn", its label "StartBtn/Text": "20431", or "20500" for the last boss.
    engine::Ref<engine::Button> _startBtn;
    engine::Ref<engine::Text> _startBtnText;
    engine::Ref<engine::Button> _rankBtn;  ///< "RankBtn"
    engine::Ref<engine::Button> _backBtn;  ///< "BackBtn"
    engine::Ref<engine::Text> _damageText;
    engine::Ref<engine::Text> _rankText;
    engine::Ref<engine::Text> _guildRankText;
    engine::Ref<engine::Text> _bossNameText;
    engine::Ref<engine::Text> _bossLevelText;
    engine::Ref<engine::Text> _ticketText;  ///< on the start button
    engine::Ref<engine::Text> _timeText;
    engine::Ref<engine::Image> _elementIcon;
    engine::Ref<engine::GameObject> _bonusObj;  ///< the ticket bonus badge, hidden when created
    engine::Ref<engine::Text> _bonusText;
    engine::Ref<GeneralRewardItem> _reward1;
    engine::Ref<GeneralRewardItem> _reward2;
    /// Linked in the layout: the ranking panel, the camera of the boss model and its anchor.
    engine::Ref<BossRaidRankUI> _bossRaidRankUI;
    engine::Ref<engine::GameObject> _modelCamera;
    engine::Ref<engine::GameObject> _modelAnchor;

    /// The loaded boss model, its animator and its effect objects.
    engine::Ref<engine::GameObject> _model;
    engine::Ref<engine::Animator> _modelAnim;
    std::vector<engine::Ref<engine::GameObject>> _bossEffects;
    /// The season's end.
    platform::DateTime _endTime;
    /// The boss's row of the character table; nullptr before a fill or for a code without row.
    const CharacterData* _bossCharData = nullptr;

    /// Fills the screen from the raid state.
    void SetUI(const RaidInfo& info);
    void SetReward(int bossId);
    void BonusEvent();
    void LeftDayCal(const RaidInfo& info);
    void ModelLoad(const std::string& model);
    /// Removes the model (and its effects) and hides the model camera.
    void ModelOff();
    /// The season countdown: at once, then every 5 seconds while shown.
    engine::Routine LeftTImeCalRoutine();

    void ClickStartBtn();
    void CallbackTicketCheck(const WebRequestPtr& www);
    void ClickBossRank();
    void ClickBackBtn();

    /// The damage as shown: grouped digits, from 1,001 in thousands ("K"), from 100,000,000 in
    /// millions ("M"), from 100,000,000,000 in billions ("B"), fractions dropped.
    static std::string DamageText(std::int64_t damage);

protected:
    void OnBackKey() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Enables or disables the start and rank buttons with their sprites.
    void SetStartEnabled(bool on);
    void SetRankEnabled(bool on);
    /// Both buttons off and the time at zero: no season runs.
    void SeasonOver();

    /// One tap, one ticket check.
    PressLock _startLock;
    /// The layout's element icon, put back before each fill.
    std::shared_ptr<engine::Sprite> _elementTemplate;
};
