#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "state/RequestCallback.h"

class BossRaidUI;
class DailyBattleUI;
class ExpeditionUI;
class GuildUI;
class SecretShopUI;

/// The panel of the lobby's Adventure tab: the boss raid, guild, daily dungeon, expedition and
/// secret shop entries. The first four unlock at cleared stages 40, 30, 10 and 35 (a locked one
/// explains its stage); the secret shop is open while the server says so. Each entry opens a
/// full-screen window of its subsystem. It also runs the first-visit tutorial marks of the
/// four stage-locked entries and two badges (a finished expedition, a daily-dungeon event).
class AdventureUI : public engine::Component {
    ENGINE_COMPONENT(AdventureUI)
public:
    static void Reflect(engine::TypeBuilder<AdventureUI>& builder);

    static constexpr int kDailyStage = 10;
    static constexpr int kGuildStage = 30;
    static constexpr int kExpeditionStage = 35;
    static constexpr int kBossStage = 40;

    engine::Ref<BossRaidUI> _bossRaidUI;
    engine::Ref<GuildUI> _guildUI;
    engine::Ref<DailyBattleUI> _dailyUI;
    engine::Ref<ExpeditionUI> _expeditionUI;
    engine::Ref<SecretShopUI> _secretShopUI;
    /// Entry buttons "Buttons/<Entry>/<Entry>Btn", name plates "Buttons/<Entry>/Name" and lock
    /// covers "Buttons/<Entry>/<Entry>BtnDisable".
    engine::Ref<engine::Button> _bossBtn, _guildBtn, _dailyBtn, _expeditionBtn, _secretShopBtn;
    engine::Ref<engine::Button> _bossBtnRibbon, _guildBtnRibbon, _dailyBtnRibbon,
        _expeditionBtnRibbon, _secretShopBtnRibbon;
    engine::Ref<engine::Button> _bossBtnDisable, _guildBtnDisable, _dailyBtnDisable,
        _expeditionBtnDisable, _secretShopBtnDisable;
    /// Tutorial marks and fingers "Buttons/<Entry>/Notice" and "Buttons/<Entry>/Finger".
    engine::Ref<engine::GameObject> _dailyTutoNotice, _dailyTutoFinger, _bossTutoNotice,
        _bossTutoFinger, _guildTutoNotice, _guildTutoFinger, _expeditionTutoNotice,
        _expeditionTutoFinger;
    engine::Ref<engine::GameObject>
        _expeditionCompleteNotice;                   ///< "Buttons/Expedition/CompleteNotice"
    engine::Ref<engine::GameObject> _dailyEventObj;  ///< "Buttons/Daily/EventNotice"
    /// A daily-dungeon event runs (the server's check answered "1").
    bool _isDailyEvent = false;

    void ClickBossBtn();
    void ClickGuildBtn();
    void ClickDailyBtn();
    void ClickExpeditionBtn();
    void ClickSecretShopBtn();
    void ClickDisableBoss();
    void ClickDisableGuild();
    void ClickDisableDaily();
    void ClickDisableExpedition();
    void ClickDisableSecretShop();
    /// Sends the expedition, daily-event and secret-shop checks at once.
    void ExpeditionCompleteCheck();
    void CallbackExpeditionCheck(const WebRequestPtr& request, bool isSuccess);
    void CallbackDailyDungeonEventCheck(const WebRequestPtr& request, bool isSuccess);
    void CallbackSecretShopCheck(const WebRequestPtr& request, bool isSuccess);
    void OpenBossInfo(const WebRequestPtr& request, bool isSuccess);
    /// Lays the guild window out again for the player's guild record (GuildUI::CheckGotGuild),
    /// whether it is shown or not.
    void RefreshGuildUI();
    /// Makes the guild window's member tab reload (GuildUI::ResetGuildMember).
    void ResetGuildMember();
    void JustLoadExpedition();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void LockNotice(int stage);
    /// A reply of a check arrived: the hub shows again, unless another tab is current meanwhile.
    bool ShowForReply();
    void AttachEntries();
    static bool ReplyIsOne(const WebRequestPtr& request, bool isSuccess);
};
