/*
 * Runs the hub of five entries: boss raid, guild, daily battle, expedition and secret shop. Awake
 * picks at most one tutorial mark from the cleared stage and the notice flags; OnEnable then binds
 * the buttons for the locked or unlocked state and asks the server about the expedition, the daily
 * event and the shop. The replies come back through the Callback methods, which set the notices
 * and the shop's cover. A click leads to the entry's panel and, for the four entries with a
 * tutorial, EnterEntry clears the mark; the boss raid first fetches its state and opens in
 * OpenBossInfo.
 */
#include "lobby/AdventureUI.h"

#include "battle/PickingManager.h"
#include "engine/core/Reflection.h"
#include "events/BossRaidUI.h"
#include "events/DailyBattleUI.h"
#include "events/ExpeditionUI.h"
#include "guild/GuildUI.h"
#include "lobby/UIManager.h"
#include "platform/Format.h"
#include "platform/WebRequest.h"
#include "services/SoundManager.h"
#include "shop/SecretShopUI.h"
#include "state/AdventureRequests.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/ShopRequests.h"

ENGINE_REGISTER_COMPONENT(AdventureUI);

void AdventureUI::Reflect(engine::TypeBuilder<AdventureUI>& builder) {
    // The Child paths must match the object names in the layout, so renaming an object there means
    // changing its path here.
    builder.Field("_bossRaidUI", &AdventureUI::_bossRaidUI)
        .Field("_guildUI", &AdventureUI::_guildUI)
        .Field("_dailyUI", &AdventureUI::_dailyUI)
        .Field("_expeditionUI", &AdventureUI::_expeditionUI)
        .Field("_secretShopUI", &AdventureUI::_secretShopUI)
        .Child("_bossBtn", &AdventureUI::_bossBtn, "Buttons/BossFight/BossBtn")
        .Child("_guildBtn", &AdventureUI::_guildBtn, "Buttons/Guild/GuildBtn")
        .Child("_dailyBtn", &AdventureUI::_dailyBtn, "Buttons/Daily/DailyBtn")
        .Child("_expeditionBtn", &AdventureUI::_expeditionBtn, "Buttons/Expedition/ExpeditionBtn")
        .Child("_secretShopBtn", &AdventureUI::_secretShopBtn, "Buttons/SecretShop/SecretShopBtn")
        .Child("_bossBtnRibbon", &AdventureUI::_bossBtnRibbon, "Buttons/BossFight/Name")
        .Child("_guildBtnRibbon", &AdventureUI::_guildBtnRibbon, "Buttons/Guild/Name")
        .Child("_dailyBtnRibbon", &AdventureUI::_dailyBtnRibbon, "Buttons/Daily/Name")
        .Child("_expeditionBtnRibbon", &AdventureUI::_expeditionBtnRibbon,
               "Buttons/Expedition/Name")
        .Child("_secretShopBtnRibbon", &AdventureUI::_secretShopBtnRibbon,
               "Buttons/SecretShop/Name")
        .Child("_bossBtnDisable", &AdventureUI::_bossBtnDisable, "Buttons/BossFight/BossBtnDisable")
        .Child("_guildBtnDisable", &AdventureUI::_guildBtnDisable, "Buttons/Guild/GuildBtnDisable")
        .Child("_dailyBtnDisable", &AdventureUI::_dailyBtnDisable, "Buttons/Daily/DailyBtnDisable")
        .Child("_expeditionBtnDisable", &AdventureUI::_expeditionBtnDisable,
               "Buttons/Expedition/ExpeditionBtnDisable")
        .Child("_secretShopBtnDisable", &AdventureUI::_secretShopBtnDisable,
               "Buttons/SecretShop/SecretShopBtnDisable")
        .Child("_dailyTutoNotice", &AdventureUI::_dailyTutoNotice, "Buttons/Daily/Notice")
        .Child("_dailyTutoFinger", &AdventureUI::_dailyTutoFinger, "Buttons/Daily/Finger")
        .Child("_bossTutoNotice", &AdventureUI::_bossTutoNotice, "Buttons/BossFight/Notice")
        .Child("_bossTutoFinger", &AdventureUI::_bossTutoFinger, "Buttons/BossFight/Finger")
        .Child("_guildTutoNotice", &AdventureUI::_guildTutoNotice, "Buttons/Guild/Notice")
        .Child("_guildTutoFinger", &AdventureUI::_guildTutoFinger, "Buttons/Guild/Finger")
        .Child("_expeditionTutoNotice", &AdventureUI::_expeditionTutoNotice,
               "Buttons/Expedition/Notice")
        .Child("_expeditionTutoFinger", &AdventureUI::_expeditionTutoFinger,
               "Buttons/Expedition/Finger")
        .Child("_expeditionCompleteNotice", &AdventureUI::_expeditionCompleteNotice,
               "Buttons/Expedition/CompleteNotice")
        .Child("_dailyEventObj", &AdventureUI::_dailyEventObj, "Buttons/Daily/EventNotice");
}

namespace {

void ShowObject(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object)
        object->SetActive(on);
}

}  // namespace

void AdventureUI::Awake() {
    // Linking comes first because the loop below reaches the objects through these refs, and
    // ShowObject silently skips a ref that is unset.
    engine::LinkChildren(*this);
    // The marks and notices start hidden, so the later steps need only switch on what applies, and
    // an early return leaves the hub without marks.
    for (auto* object : {&_expeditionCompleteNotice, &_dailyEventObj, &_dailyTutoNotice,
                         &_dailyTutoFinger, &_bossTutoNotice, &_bossTutoFinger, &_guildTutoNotice,
                         &_guildTutoFinger, &_expeditionTutoNotice, &_expeditionTutoFinger})
        ShowObject(*object, false);
    auto& flags = GameData::myNoticeData;
    if (!flags)
        return;
    const int stage = GameData::GetInstance()->clearedStage;
    // `cleared` is a copy used for the test, while `notice` points into myNoticeData, so writing
    // through it changes the shared flags before SaveNoticeFlags is called.
    struct Rule {
        int stage;
        bool cleared;
        bool* notice;
        engine::Ref<engine::GameObject>* mark;
        engine::Ref<engine::GameObject>* finger;
    };
    const Rule rules[] = {
        {kDailyStage, flags->dailyTutorialClear, &flags->dailyNotice, &_dailyTutoNotice,
         &_dailyTutoFinger},
        {kGuildStage, flags->guildTutorialClear, &flags->guildNotice, &_guildTutoNotice,
         &_guildTutoFinger},
        {kExpeditionStage, flags->expeditionTutorialClear, &flags->expeditionNotice,
         &_expeditionTutoNotice, &_expeditionTutoFinger},
        {kBossStage, flags->bossTutorialClear, &flags->bossNotice, &_bossTutoNotice,
         &_bossTutoFinger},
    };
    for (const Rule& rule : rules) {
        // The cleared stage must equal the unlock stage exactly, so the finger shows for a player
        // who has just reached it and not for one already past it. The return below keeps it to
        // one mark: an older notice that is still pending is not shown this time.
        if (stage == rule.stage && !rule.cleared) {
            *rule.notice = true;
            ShowObject(*rule.mark, true);
            ShowObject(*rule.finger, true);
            UIManager::SaveNoticeFlags();
            return;
        }
    }
    // Reached when no rule above matched. A notice that was set earlier and not yet answered by a
    // click gets its mark back, without the finger. For example, a player at exactly kDailyStage
    // sees mark and finger; some stages later, with no click and no other rule matching,
    // dailyNotice is still true and the mark shows alone. If several are pending, the order of
    // this list decides.
    const std::pair<bool, engine::Ref<engine::GameObject>*> pending[] = {
        {flags->dailyNotice, &_dailyTutoNotice},
        {flags->guildNotice, &_guildTutoNotice},
        {flags->bossNotice, &_bossTutoNotice},
        {flags->expeditionNotice, &_expeditionTutoNotice}};
    for (const auto& [on, mark] : pending) {
        if (on) {
            ShowObject(*mark, true);
            return;
        }
    }
}

void AdventureUI::OnEnable() {
    // Binding comes before the checks: a shop reply other than "1" strips the ribbon's listeners,
    // and binding after that would put them back.
    AttachEntries();
    ExpeditionCompleteCheck();
}

void AdventureUI::AttachEntries() {
    using Handler = void (AdventureUI::*)();
    auto bind = [this](engine::Button* button, Handler handler) {
        if (button)
            BindWhileEnabled(button->onClick, [this, handler] { (this->*handler)(); });
    };
    // The entry buttons and their covers are bound whatever the stage. What depends on the stage
    // is left to the loop below: whether the cover is switched on and what the ribbon does.
    bind(_bossBtn.Get(), &AdventureUI::ClickBossBtn);
    bind(_guildBtn.Get(), &AdventureUI::ClickGuildBtn);
    bind(_dailyBtn.Get(), &AdventureUI::ClickDailyBtn);
    bind(_expeditionBtn.Get(), &AdventureUI::ClickExpeditionBtn);
    bind(_secretShopBtn.Get(), &AdventureUI::ClickSecretShopBtn);
    bind(_bossBtnDisable.Get(), &AdventureUI::ClickDisableBoss);
    bind(_guildBtnDisable.Get(), &AdventureUI::ClickDisableGuild);
    bind(_dailyBtnDisable.Get(), &AdventureUI::ClickDisableDaily);
    bind(_expeditionBtnDisable.Get(), &AdventureUI::ClickDisableExpedition);
    bind(_secretShopBtnDisable.Get(), &AdventureUI::ClickDisableSecretShop);
    // The shop has no unlock stage, so its ribbon is bound as open here, and
    // CallbackSecretShopCheck unbinds it if the shop turns out to be closed.
    bind(_secretShopBtnRibbon.Get(), &AdventureUI::ClickSecretShopBtn);
    const int stage = GameData::GetInstance()->clearedStage;
    struct Entry {
        int unlock;
        engine::Button* ribbon;
        engine::Button* cover;
        Handler open;
        Handler locked;
    };
    const Entry entries[] = {
        {kDailyStage, _dailyBtnRibbon.Get(), _dailyBtnDisable.Get(), &AdventureUI::ClickDailyBtn,
         &AdventureUI::ClickDisableDaily},
        {kBossStage, _bossBtnRibbon.Get(), _bossBtnDisable.Get(), &AdventureUI::ClickBossBtn,
         &AdventureUI::ClickDisableBoss},
        {kGuildStage, _guildBtnRibbon.Get(), _guildBtnDisable.Get(), &AdventureUI::ClickGuildBtn,
         &AdventureUI::ClickDisableGuild},
        {kExpeditionStage, _expeditionBtnRibbon.Get(), _expeditionBtnDisable.Get(),
         &AdventureUI::ClickExpeditionBtn, &AdventureUI::ClickDisableExpedition},
    };
    for (const Entry& entry : entries) {
        // Reaching the unlock stage itself is enough. If kGuildStage were 30, a cleared stage of
        // 30 would bind the guild ribbon to ClickGuildBtn, while 29 would switch the cover on and
        // bind ClickDisableGuild.
        if (stage >= entry.unlock) {
            bind(entry.ribbon, entry.open);
        } else {
            if (entry.cover)
                entry.cover->GetGameObject()->SetActive(true);
            bind(entry.ribbon, entry.locked);
        }
    }
}

void AdventureUI::ExpeditionCompleteCheck() {
    GameData* data = GameData::GetInstance();
    // The replies can arrive after this object is gone, so the callbacks test a Ref before they
    // use it.
    engine::Ref<AdventureUI> self(this);
    // A check that is not sent (no user id) counts as not "1".
    if (!data->Send(AdventureRequests::RequestGetExpeditionCompleteCheck{},
                    [self](const WebRequestPtr& r, bool ok) {
                        if (self)
                            self->CallbackExpeditionCheck(r, ok);
                    }))
        CallbackExpeditionCheck(nullptr, false);
    if (!data->Send(AdventureRequests::RequestGetDailyDungeonEventCheck{},
                    [self](const WebRequestPtr& r, bool ok) {
                        if (self)
                            self->CallbackDailyDungeonEventCheck(r, ok);
                    }))
        CallbackDailyDungeonEventCheck(nullptr, false);
    // This handler receives no success flag, so one is worked out from the request, with the null
    // test first.
    data->Send(ShopRequests::RequestGetSecretShopEventCheck{}, [self](const WebRequestPtr& r) {
        if (self)
            self->CallbackSecretShopCheck(r, r && r->Succeeded());
    });
}

bool AdventureUI::ReplyIsOne(const WebRequestPtr& request, bool isSuccess) {
    // Nothing but the exact text "1" counts as yes: "0", "true" or "1" followed by a space give
    // false, as do a null request and a failed one. The null test has to stand before the calls on
    // the request.
    return isSuccess && request && request->Succeeded() && request->Text() == "1";
}

// Without a UIManager in the scene there is no current tab to compare with, and the hub is shown.
// The callers ignore the result and update their notices even when the hub is not brought back.
bool AdventureUI::ShowForReply() {
    UIManager* hub = UIManager::FindInScene();
    // A reply that arrives after the player went to another tab does not bring the hub back
    // over that tab.
    if (hub && hub->GetCurrentUI() != UIManager::CurrentMainUI::CU_Adventure)
        return false;
    GetGameObject()->SetActive(true);
    return true;
}

void AdventureUI::CallbackExpeditionCheck(const WebRequestPtr& request, bool isSuccess) {
    ShowForReply();
    ShowObject(_expeditionCompleteNotice, ReplyIsOne(request, isSuccess));
}

// The answer is kept in _isDailyEvent because ClickDailyBtn hands it to the daily panel later; a
// press before the reply uses the value held until then.
void AdventureUI::CallbackDailyDungeonEventCheck(const WebRequestPtr& request, bool isSuccess) {
    ShowForReply();
    // Only a reply of "1" means an event runs.
    _isDailyEvent = ReplyIsOne(request, isSuccess);
    ShowObject(_dailyEventObj, _isDailyEvent);
}

void AdventureUI::CallbackSecretShopCheck(const WebRequestPtr& request, bool isSuccess) {
    ShowForReply();
    const bool open = ReplyIsOne(request, isSuccess);
    // The cover is switched both ways, but the ribbon can only lose its listeners here; it gets
    // them back the next time AttachEntries runs.
    if (_secretShopBtnDisable)
        _secretShopBtnDisable->GetGameObject()->SetActive(!open);
    if (!open && _secretShopBtnRibbon)
        _secretShopBtnRibbon->onClick.RemoveAllListeners();
}

namespace {

/// Plays the click, hides the bottom bar and clears a pending tutorial mark of the entry.
void EnterEntry(bool& notice, bool& cleared, const engine::Ref<engine::GameObject>& mark,
                const engine::Ref<engine::GameObject>& finger) {
    // Both flags are references into myNoticeData. Without a pending notice nothing has changed,
    // so the save is skipped as well.
    if (!notice)
        return;
    // Both flags have to change. Resetting `notice` keeps Awake's pending list from showing the
    // mark again, and setting `cleared` stops the stage rule, which would otherwise match again
    // for as long as the player stays at the unlock stage.
    notice = false;
    cleared = true;
    ShowObject(mark, false);
    ShowObject(finger, false);
    UIManager::SaveNoticeFlags();
}

}  // namespace

void AdventureUI::ClickDailyBtn() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    if (_dailyUI) {
        _dailyUI->Open(false);
        _dailyUI->SetDailyBattle(_isDailyEvent);
    }
    if (auto& flags = GameData::myNoticeData)
        EnterEntry(flags->dailyNotice, flags->dailyTutorialClear, _dailyTutoNotice,
                   _dailyTutoFinger);
}

void AdventureUI::ClickGuildBtn() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    // No tab is chosen here: GuildUI::OnEnable calls CheckGotGuild when the window becomes active,
    // and that picks the first tab.
    if (_guildUI)
        _guildUI->Open(false);
    if (auto& flags = GameData::myNoticeData)
        EnterEntry(flags->guildNotice, flags->guildTutorialClear, _guildTutoNotice,
                   _guildTutoFinger);
}

// Lays the guild window out again from the current guild record. This also presses the window's
// first tab, so the player does not stay on the tab that was open.
void AdventureUI::RefreshGuildUI() {
    if (_guildUI)
        _guildUI->CheckGotGuild();
}

// Reloads the member panel alone; unlike RefreshGuildUI, it leaves the button layout and the
// current tab as they are.
void AdventureUI::ResetGuildMember() {
    if (_guildUI)
        _guildUI->ResetGuildMember();
}

void AdventureUI::ClickExpeditionBtn() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    if (auto& flags = GameData::myNoticeData)
        EnterEntry(flags->expeditionNotice, flags->expeditionTutorialClear, _expeditionTutoNotice,
                   _expeditionTutoFinger);
    JustLoadExpedition();
}

// Kept apart from the click handler so that the expedition can be loaded without the click sound
// and without clearing the tutorial mark.
void AdventureUI::JustLoadExpedition() {
    if (_expeditionUI)
        _expeditionUI->ExpeditionDataLoad();
}

void AdventureUI::ClickSecretShopBtn() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    if (_secretShopUI)
        _secretShopUI->Open(false);
}

// The panel has to wait for the server: this sends the request, and OpenBossInfo opens the panel
// from the reply.
void AdventureUI::ClickBossBtn() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    engine::Ref<AdventureUI> self(this);
    GameData::GetInstance()->Send(AdventureRequests::RequestGetRaidBossInfo{},
                                  [self](const WebRequestPtr& r, bool ok) {
                                      if (self)
                                          self->OpenBossInfo(r, ok);
                                  });
}

void AdventureUI::OpenBossInfo(const WebRequestPtr& request, bool isSuccess) {
    // A failed request, a null one and an unreadable reply all end as an empty `info`. The return
    // for that case comes before EnterEntry, so a failed try leaves the boss tutorial mark in
    // place for the next one.
    auto info =
        isSuccess && request ? AdventureRequests::ReadRaidBossInfo(request->Text()) : std::nullopt;
    // Nothing opens without the raid state, but the player learns that the request failed.
    if (!info) {
        if (UIManager* hub = UIManager::FindInScene())
            hub->OpenRequestFailedNotice();
        return;
    }
    // Stored before the panel opens, so code that runs during Open or SetUI already finds the new
    // raid state in PickingManager.
    PickingManager::GetInstance()->CurrentBossInfo = info;
    if (_bossRaidUI) {
        _bossRaidUI->Open(false);
        _bossRaidUI->SetUI(*info);
    }
    if (auto& flags = GameData::myNoticeData)
        EnterEntry(flags->bossNotice, flags->bossTutorialClear, _bossTutoNotice, _bossTutoFinger);
}

// Shared by the four entries that a stage unlocks. The handlers pass the same constants that
// AttachEntries compares with, so the stage named in the message matches the one that lifts the
// lock. Without a UIManager in the scene the press has no effect.
void AdventureUI::LockNotice(int stage) {
    if (UIManager* hub = UIManager::FindInScene())
        hub->OpenNopticePopup(platform::Format(LocalManager::GetStr("20555"), stage),
                              LocalManager::GetStr("20001"), nullptr);
}

void AdventureUI::ClickDisableBoss() {
    LockNotice(kBossStage);
}

void AdventureUI::ClickDisableGuild() {
    LockNotice(kGuildStage);
}

void AdventureUI::ClickDisableDaily() {
    LockNotice(kDailyStage);
}

void AdventureUI::ClickDisableExpedition() {
    LockNotice(kExpeditionStage);
}

void AdventureUI::ClickDisableSecretShop() {}
