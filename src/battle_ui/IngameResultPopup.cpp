/*
 * Shows the outcome of a battle and decides how the player leaves it. InitResultPopup fills the
 * normal or the daily form, and the fill methods also store the gold totals that the reports send
 * later. From there OK reports and goes to the lobby, retry reloads the battle scene, and a
 * finished video sends its own report. In the daily modes the fill also asks the server for the
 * daily info, whose reply starts a timed repeat: report, money refresh, reload. The flags issawAD
 * and ReportSucceeded are shared by these paths and keep OK from reporting a battle that was
 * already reported.
 */
#include "battle_ui/IngameResultPopup.h"

#include <utility>

#include "battle/BattleManager.h"
#include "battle/PickingManager.h"
#include "battle_ui/BattleInfoPopup.h"
#include "battle_ui/ConfirmPopupManager.h"
#include "battle_ui/IngamePopup.h"
#include "battle_ui/StageUIController.h"
#include "battle_ui/WidgetRefs.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/Format.h"
#include "platform/WebRequest.h"
#include "services/MaxSDKRewardedAds.h"
#include "services/ResourceManager.h"
#include "services/SoundManager.h"
#include "state/AdventureRequests.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/ModeManager.h"
#include "state/StageRequests.h"
#include "tables/GameBalance.h"
#include "tables/GameFunction.h"
#include "tables/ItemDatas.h"
#include "tables/StageDatas.h"

namespace {

using Mode = ZUG::eIngameModeType;
constexpr const char* kLobbySceneName = "LobbyScene";
constexpr float kRewardSlotScale = 0.8f;

// Read from the mode manager at each use and not kept in the popup, so every branch here follows
// the mode that is current at that moment.
Mode PlayedMode() {
    return ModeManager::GetInstance()->ModeType;
}

using widgetrefs::Grouped;
using widgetrefs::SetActive;
using widgetrefs::SetText;

// A null request counts as a failure, so callers can pass on whatever reply they were given.
bool Succeeded(const WebRequestPtr& request) {
    return request && request->Result() == platform::WebRequestResult::Success;
}

}  // namespace

ENGINE_REGISTER_COMPONENT(IngameResultPopup);

// The strings are the names reflection knows the fields by, odd spellings included. Data that
// refers to a field by its name has to change together with the string.
void IngameResultPopup::Reflect(engine::TypeBuilder<IngameResultPopup>& b) {
    b.Field("VictoryParent", &IngameResultPopup::VictoryParent)
        .Field("DefeadParent", &IngameResultPopup::DefeadParent)
        .Field("StageMapCount", &IngameResultPopup::StageMapCount)
        .Field("StageCount", &IngameResultPopup::StageCount)
        .Field("rewardText", &IngameResultPopup::rewardText)
        .Field("ResultGoldCount", &IngameResultPopup::ResultGoldCount)
        .Field("ResultCashCount", &IngameResultPopup::ResultCashCount)
        .Field("RetryBtn", &IngameResultPopup::RetryBtn)
        .Field("RetryBtnText", &IngameResultPopup::RetryBtnText)
        .Field("ADBtn", &IngameResultPopup::ADBtn)
        .Field("ADBtnText", &IngameResultPopup::ADBtnText)
        .Field("OKBtn", &IngameResultPopup::OKBtn)
        .Field("OKBtnText", &IngameResultPopup::OKBtnText)
        .Field("BattleReault", &IngameResultPopup::BattleReault)
        .Field("RewardParent", &IngameResultPopup::RewardParent)
        .Field("RewardGoldParent", &IngameResultPopup::RewardGoldParent)
        .Field("RewardGemParent", &IngameResultPopup::RewardGemParent)
        .Field("GoldPetBonusParent", &IngameResultPopup::GoldPetBonusParent)
        .Field("GoldPetBonusCount", &IngameResultPopup::GoldPetBonusCount)
        .Field("GemPetBonusParent", &IngameResultPopup::GemPetBonusParent)
        .Field("GemPetBonusCount", &IngameResultPopup::GemPetBonusCount)
        .Field("PetBonusImage", &IngameResultPopup::PetBonusImage)
        .Field("GoldEventBounsParent", &IngameResultPopup::GoldEventBounsParent)
        .Field("GoldEventBouneCount", &IngameResultPopup::GoldEventBouneCount)
        .Field("GemEventBonusParent", &IngameResultPopup::GemEventBonusParent)
        .Field("GemEventBonusCount", &IngameResultPopup::GemEventBonusCount);
}

// --- Life -------------------------------------------------------------------------------------

void IngameResultPopup::Awake() {
    // Looked up by name and kept as the parent for the notices and the battle info popup, which
    // are made under the canvas and not under this popup.
    canvas = engine::GameObject::Find("Canvas");
    SetText(rewardText, LocalManager::GetStr(kRewardKey));
    SetText(RetryBtnText, LocalManager::GetStr(kRetryKey));
    SetText(ADBtnText, LocalManager::GetStr(kVideoKey));
    SetText(OKBtnText, LocalManager::GetStr(kOkKey));
    if (engine::GameObject* row = RewardParent.Get())
        RewardLayoutGroup = row->GetComponent<engine::HorizontalLayoutGroup>();
    // A daily-auto flag counts only in the daily modes: one left over from a daily battle must
    // not lock the video of a normal stage.
    if (GameData::GetInstance()->isDailyAuto && IsDailyMode())
        if (engine::Button* video = ADBtn.Get())
            video->interactable = false;
    // Starts at half size; InitResultPopup tweens it up to full size, so without that call the
    // popup stays small.
    GetTransform()->SetLocalScale(glm::vec3(0.5f));
    if (engine::Button* info = BattleReault.Get())
        info->onClick.AddListener([this] { OnCLickBattleInfo(); });
}

// Both video callbacks capture this popup directly, so they are registered only while it is
// enabled. OnDisable has to take them back, or a late video event would call into a popup that may
// be gone.
void IngameResultPopup::OnEnable() {
    MaxSDKRewardedAds::GetInstance()->SetAdsAction(
        [this](const std::string& unit, const platform::AdReward& reward) {
            WatchADCompleted(unit, reward);
        },
        [this](const std::string& unit, const std::string& error) { WatchADFailed(unit, error); });
}

void IngameResultPopup::OnDisable() {
    MaxSDKRewardedAds::GetInstance()->ResetAdsAction();
}

// Event battles count as daily here: they share the daily reward record, the daily report and the
// automatic repeat.
bool IngameResultPopup::IsDailyMode() const {
    const Mode mode = PlayedMode();
    return mode == Mode::DailyGold || mode == Mode::DailyGem || mode == Mode::Event;
}

// The server's battle counter for the played mode, used both as the stage label and as the stage
// of the daily reports. It gives 0 before the daily info is loaded and for a mode outside the
// three daily ones.
int IngameResultPopup::DailyCounter() {
    const auto& daily = GameData::GetInstance()->_dailyInfo;
    if (!daily)
        return 0;
    switch (PlayedMode()) {
        case Mode::DailyGold:
            return daily->gold_battle;
        case Mode::DailyGem:
            return daily->gem_battle;
        case Mode::Event:
            return daily->event_battle;
        default:
            return 0;
    }
}

// --- Filling ----------------------------------------------------------------------------------

void IngameResultPopup::InitResultPopup() {
    // Meant to be called once per popup, since each call adds the button listeners again. A mode
    // that is neither normal nor daily gets no filling, but its OK button still works.
    BattleManager* battle = BattleManager::GetInstance();
    if (StageUIController* hud = StageUIController::Of(battle->UIController))
        hud->StageResultBg();
    engine::Tweens::Scale(GetTransform(), glm::vec3(1.0f), 1.5f).SetEase(engine::Ease::OutBounce);
    if (PlayedMode() == Mode::Normal)
        FillNormal();
    else if (IsDailyMode())
        FillDaily();
    if (engine::Button* ok = OKBtn.Get())
        ok->onClick.AddListener([this] { OnClickOKBtn(); });
    // Counted after the fill methods, because they switch groups on and add slots to this row.
    // Only two or three active children get a spacing of their own; with one child, or four and
    // more, the group keeps the spacing it had.
    if (engine::GameObject* row = RewardParent.Get()) {
        int active = 0;
        for (int i = 0; i < row->ChildCount(); ++i)
            active += row->GetChild(i)->ActiveSelf() ? 1 : 0;
        if (engine::HorizontalLayoutGroup* group = RewardLayoutGroup.Get()) {
            if (active == 2)
                group->spacing = -300.0f;
            else if (active == 3)
                group->spacing = -50.0f;
        }
    }
}

// Fills the form of a normal stage from two sources: the stage table gives the cash and the items,
// the battle's server record gives the gold. A result that is neither victory nor defeat leaves
// both parents as they were.
void IngameResultPopup::FillNormal() {
    BattleManager* battle = BattleManager::GetInstance();
    const int stage = battle->CurrentStageID;
    if (GameBalance::stageRewardData)
        if (const StageRewardData* row = GameBalance::stageRewardData->GetStage(stage))
            stageReward = *row;
    ServerReciveReward = battle->StageReward;
    SetText(StageCount, std::to_string(stage));
    if (battle->BattleResult == ZUG::eBattleResult::Victory) {
        SetActive(VictoryParent, true);
        SetActive(DefeadParent, false);
        if (engine::Button* video = ADBtn.Get())
            video->onClick.AddListener([this] { OnClickADBtn(); });
        SoundManager::GetInstance()->PlayUISound("INGAME_Victory");
        // Without a table row no reward is shown, not even the server's gold, and the stored gold
        // totals are left untouched. The video button and the sound are already set up by then.
        if (!stageReward)
            return;
        // A battle without a server record uses a default one, so the checks below need no
        // separate case for it.
        const ReciveStageReward server = ServerReciveReward.value_or(ReciveStageReward{});
        if (server.petBonusReward > 0) {
            SetActive(GoldPetBonusParent, true);
            SetText(GoldPetBonusCount, "+" + Grouped(server.petBonusReward));
        }
        if (server.totalReward > 0) {
            SetActive(RewardGoldParent, true);
            // The reports carry the gold the player was shown: every part, and for the video
            // the parts without the pet and event bonuses.
            baseStageGoldReward =
                server.stageRewardBasic + server.killReward + server.killRewardHeroSkill;
            // With 100 basic, 20 kill and 5 hero skill gold, a pet bonus of 10 and an event bonus
            // of 15, the base is 125 and the shown total 150. OK reports the 150, a watched video
            // the 125.
            StageGoldReward = baseStageGoldReward + server.petBonusReward + server.bonusEventReward;
            SetText(ResultGoldCount, Grouped(StageGoldReward));
        }
        if (stageReward->cash != 0) {
            SetActive(RewardGemParent, true);
            SetText(ResultCashCount, Grouped(stageReward->cash));
        }
        if (server.bonusEventReward > 0) {
            SetActive(GoldEventBounsParent, true);
            SetText(GoldEventBouneCount, "+" + Grouped(server.bonusEventReward));
        }
        // The special reward gets a slot of its own and is not added to the number in the gold
        // group.
        if (server.stageRewardSpecial > 0)
            AddRewardSlot(kGoldItem, server.stageRewardSpecial);
        // Gold rows of the table are skipped because gold is shown from the server's record;
        // listing them too would show gold twice.
        for (const RewardItem& item : stageReward->items)
            if (item.rewardItem != kGoldItem)
                AddRewardSlot(item.rewardItem, item.amount);
    } else if (battle->BattleResult == ZUG::eBattleResult::Defeated) {
        SetActive(DefeadParent, true);
        SetActive(VictoryParent, false);
        if (engine::Button* retry = RetryBtn.Get())
            retry->onClick.AddListener([this] { OnClickReTry(); });
        SoundManager::GetInstance()->PlayUISound("INGAME_lose");
    }
}

// Fills the form of the three daily modes from the first row of the battle's reward record. Gem
// and gold battles use the fixed reward groups, while event battles add slots, because their item
// varies. Whatever the result, it ends by asking for fresh daily info, and that reply drives the
// automatic repeat.
void IngameResultPopup::FillDaily() {
    BattleManager* battle = BattleManager::GetInstance();
    GameData* data = GameData::GetInstance();
    const Mode mode = PlayedMode();
    // A reward record without rows shows the groups without rewards.
    DailyDungeonReward r;
    if (battle->DailyReward && !battle->DailyReward->reward.empty())
        r = battle->DailyReward->reward.front();
    if (battle->BattleResult == ZUG::eBattleResult::Victory) {
        SetActive(VictoryParent, true);
        SetActive(DefeadParent, false);
        if (mode == Mode::DailyGem) {
            SetActive(RewardGemParent, true);
            SetText(StageCount, std::to_string(DailyCounter()));
            if (engine::Button* video = ADBtn.Get())
                video->GetGameObject()->SetActive(false);
            // With the video button hidden, OK no longer shares its line and moves to x 0.
            if (engine::Button* ok = OKBtn.Get())
                if (auto* rect = dynamic_cast<engine::RectTransform*>(ok->GetTransform()))
                    rect->SetLocalPosition({0.0f, rect->AnchoredPosition().y, 0.0f});
            // The gem count already includes both bonuses: 10 gems with a pet bonus of 2 and an
            // event bonus of 3 add 15. The event label below repeats the 3 as a part of that sum,
            // not as an extra.
            DailyRewardGem += r.itemCount + r.petRewardCash + r.bonusRewardCash;
            SetText(ResultCashCount, std::to_string(DailyRewardGem));
            SetActive(RewardGoldParent, true);
            SetText(ResultGoldCount, Grouped(r.killReward + r.bonusRewardGold + r.petRewardGold));
            DailyRewardgold += r.killReward;
            baseDailyRwrardgold += r.killReward;
            if (r.bonusRewardCash > 0) {
                SetActive(GemEventBonusParent, true);
                SetText(GemEventBonusCount, "+" + Grouped(r.bonusRewardCash));
            }
        } else if (mode == Mode::DailyGold) {
            SetActive(RewardGoldParent, true);
            SetText(StageCount, std::to_string(DailyCounter()));
            // With 500 item gold, 40 kill gold, an event bonus of 60 and a pet bonus of 30, the
            // total is 630. The base kept for the video report is 540, without the two bonuses.
            const int total = r.itemCount + r.killReward + r.bonusRewardGold + r.petRewardGold;
            SetText(ResultGoldCount, Grouped(total));
            DailyRewardgold += total;
            baseDailyRwrardgold = r.itemCount + r.killReward;
            if (r.bonusRewardGold > 0) {
                SetActive(GoldEventBounsParent, true);
                SetText(GoldEventBouneCount, "+" + Grouped(r.bonusRewardGold));
            }
        } else {
            SetText(StageCount, std::to_string(DailyCounter()));
            // When the event item is gold, item and kill gold are merged into one slot: 300 and 40
            // add 340. For another item, that item gets its own slot, and kill gold gets a second
            // one only when there is some.
            if (r.itemCode == kGoldItem) {
                if (engine::Button* video = ADBtn.Get())
                    video->GetGameObject()->SetActive(true);
                DailyRewardgold += r.itemCount + r.killReward;
                baseDailyRwrardgold += r.itemCount + r.killReward;
                AddRewardSlot(kGoldItem, DailyRewardgold);
            } else {
                AddRewardSlot(r.itemCode, r.itemCount);
                if (r.killReward > 0) {
                    AddRewardSlot(kGoldItem, r.killReward);
                    DailyRewardgold += r.killReward;
                }
            }
        }
        if (r.petRewardGold > 0) {
            SetActive(GoldPetBonusParent, true);
            SetText(GoldPetBonusCount, "+" + std::to_string(r.petRewardGold));
        }
        if (r.petRewardCash > 0) {
            SetActive(GemPetBonusParent, true);
            SetText(GemPetBonusCount, "+" + std::to_string(r.petRewardCash));
        }
        if (engine::Button* video = ADBtn.Get())
            video->onClick.AddListener([this] { OnClickADBtn(); });
        SoundManager::GetInstance()->PlayUISound("INGAME_Victory");
    } else if (battle->BattleResult == ZUG::eBattleResult::Defeated) {
        SetActive(DefeadParent, true);
        SetActive(VictoryParent, false);
        SetText(StageCount, std::to_string(DailyCounter()));
        if (mode == Mode::DailyGem || mode == Mode::Event)
            SetActive(RewardGemParent, false);
        // A defeat ends the automatic repeat. The flag has to be off before the reply to the
        // request below arrives, because that reply starts AutoDailyScene after a defeat too, and
        // the routine then stops at its flag check.
        data->isDailyAuto = false;
        if (StageUIController* hud = StageUIController::Of(battle->UIController))
            SetActive(hud->AutoBattleUIParent, false);
        if (engine::Button* retry = RetryBtn.Get())
            retry->onClick.AddListener([this] { OnClickReTry(); });
        SoundManager::GetInstance()->PlayUISound("INGAME_lose");
    }
    // The reply may come after the popup is gone, for example when OK has loaded the lobby, so the
    // callback holds a Ref and checks it instead of capturing this.
    data->Send(
        AdventureRequests::RequestGetDailyBattleInfo{},
        [self = engine::Ref<IngameResultPopup>(this)](const WebRequestPtr& www, bool parsed) {
            if (IngameResultPopup* popup = self.Get())
                popup->SetDailyCount(www, parsed);
        });
}

// Adds one item slot to the reward row. The prefab's layout is part of the contract: child 0
// carries the icon and child 1 the amount.
void IngameResultPopup::AddRewardSlot(int itemCode, int amount) {
    engine::GameObject* slot = ResourceManager::GetInstance()->Instantiate(kRewardSlotPath);
    if (slot == nullptr)
        return;
    if (engine::GameObject* row = RewardParent.Get())
        slot->SetParent(row, false);
    slot->GetTransform()->SetLocalScale(glm::vec3(kRewardSlotScale));
    // A slot with fewer children stays in the row without icon and amount, and still counts when
    // the row's spacing is chosen.
    if (slot->ChildCount() < 2)
        return;
    engine::GameObject* icon = slot->GetChild(0);
    if (engine::Image* image = icon->GetComponent<engine::Image>()) {
        const ItemData* item =
            GameBalance::itemData ? GameBalance::itemData->GetItem(itemCode) : nullptr;
        image->sprite = GameFunction::LoadItemImage(item);
    }
    // This item's icon gets a tall frame, 115 by 150, and is raised by 25; other icons keep the
    // prefab's frame.
    if (itemCode == kTallItem)
        if (auto* rect = dynamic_cast<engine::RectTransform*>(icon->GetTransform())) {
            rect->SetLocalPosition({0.0f, 25.0f, 0.0f});
            rect->SetSizeDelta({115.0f, 150.0f});
        }
    if (engine::Text* text = slot->GetChild(1)->GetComponent<engine::Text>())
        text->text = Grouped(amount);
}

// --- Buttons ----------------------------------------------------------------------------------

void IngameResultPopup::OnClickOKBtn() {
    // Puts time back to normal speed before the lobby loads, whatever speed the battle left
    // behind.
    engine::Time::SetTimeScale(1.0f);
    GameData* data = GameData::GetInstance();
    const Mode mode = PlayedMode();
    // One report per battle: a video report, or an automatic report that went through, has
    // already told the server.
    if (!issawAD && !ReportSucceeded) {
        // The report is sent without a callback and the lobby loads without waiting for the reply.
        // A mode outside normal and daily sends none.
        if (mode == Mode::Normal)
            data->Send(StageRequests::UpdateADResult{
                .totalreward = StageGoldReward,
                .isAd = 0,
                .stagenum = BattleManager::GetInstance()->CurrentStageID});
        else if (IsDailyMode())
            data->Send(
                AdventureRequests::UpdateADResult_DailyDungeon{.totalReward = DailyRewardgold,
                                                               .isSawAD = 0,
                                                               .modeNum = static_cast<int>(mode),
                                                               .stage = DailyCounter()});
    }
    // Leaving a daily dungeon by OK ends its auto repeat like leaving by the pause.
    if (IsDailyMode())
        data->isDailyAuto = false;
    engine::SceneManager::LoadScene(kLobbySceneName);
}

void IngameResultPopup::OnClickReTry() {
    BattleManager::GetInstance()->Reset_BattleManager();
    Reload();
}

// Loads the running battle scene again with the normal deck selected. It does not reset the battle
// manager itself: each caller does that just before, and a new caller has to keep that order.
void IngameResultPopup::Reload() {
    PickingManager::GetInstance()->CurrentDeckIndex = static_cast<int>(ZUG::eDeckIndex::Normal);
    const engine::Scene& scene = engine::SceneManager::GetActiveScene();
    // A scene without a build index is reloaded by its name.
    if (scene.BuildIndex() >= 0)
        engine::SceneManager::LoadScene(scene.BuildIndex());
    else
        engine::SceneManager::LoadScene(scene.Name());
}

// Only starts the video. Reporting and locking the button wait for WatchADCompleted, so a video
// that is not finished leaves the popup's report state as it was.
void IngameResultPopup::OnClickADBtn() {
    if (!MaxSDKRewardedAds::GetInstance()->ShowAds())
        ShowNotice(kNoVideoNotice);
    // Stops the pending repeat, so that its timer cannot send the report without a video and
    // reload the scene while the video is playing.
    if (GameData::GetInstance()->isDailyAuto && AutoCoroutine) {
        StopCoroutine(AutoCoroutine);
        AutoCoroutine = {};
    }
}

// Reports the base gold with the video flag set, leaving out the pet and event bonuses, unlike the
// reports sent without a video. Both arguments are ignored, as the amounts come from the totals
// stored by the fill methods.
void IngameResultPopup::WatchADCompleted(const std::string&, const platform::AdReward&) {
    GameData* data = GameData::GetInstance();
    const Mode mode = PlayedMode();
    if (mode == Mode::Normal)
        data->Send(StageRequests::UpdateADResult{
            .totalreward = baseStageGoldReward,
            .isAd = 1,
            .stagenum = BattleManager::GetInstance()->CurrentStageID});
    else if (IsDailyMode())
        data->Send(
            AdventureRequests::UpdateADResult_DailyDungeon{.totalReward = baseDailyRwrardgold,
                                                           .isSawAD = 1,
                                                           .modeNum = static_cast<int>(mode),
                                                           .stage = DailyCounter()});
    ShowNotice(kVideoPaidNotice);
    if (engine::Button* video = ADBtn.Get())
        video->interactable = false;
    // From here OK sends no report of its own, and an AutoDailyScene still waiting ends without
    // sending one.
    issawAD = true;
    // The automatic repeat goes on after a video by this shorter routine, which only waits and
    // reloads because the report has been sent above.
    if (data->isDailyAuto)
        StartCoroutine("ReStartScene", ReStartScene());
}

void IngameResultPopup::WatchADFailed(const std::string&, const std::string&) {
    ShowNotice(kVideoFailedNotice);
}

void IngameResultPopup::OnCLickBattleInfo() {
    BattleInfoPopup::OpenFrom(battleInfoPopup, canvas.Get(), GetGameObject());
}

// Shows the text of a key in an OK-only popup on the canvas. The empty actions make OK just close
// it.
void IngameResultPopup::ShowNotice(const std::string& key) {
    IngamePopup* made = ConfirmPopupManager::GetInstance()->CreateConfirmPopup(
        StageUIController::kPopupPath, canvas.Get());
    ingamePopup = made;
    if (made != nullptr)
        made->ShowIngamePopup(LocalManager::GetStr(key), {}, {}, true);
}

// --- The automatic daily repeat ---------------------------------------------------------------

void IngameResultPopup::SetDailyCount(const WebRequestPtr&, bool parsed) {
    // A failed or unreadable reply keeps the daily info as it was and starts nothing: the repeat
    // must not run from a record that was not read.
    if (!parsed)
        return;
    GameData* data = GameData::GetInstance();
    const Mode mode = PlayedMode();
    if (GameBalance::dailystagedata) {
        int count = 0;
        try {
            count = GameBalance::dailystagedata->GetStageCount(static_cast<int>(mode));
        } catch (const std::exception&) {
            // A mode whose stage count cannot be read counts as having 0 stages, so a counter
            // above 0 ends the repeat below instead of running into a stage the table does not
            // know.
            count = 0;
        }
        // The counter may equal the number of stages but not pass it: with 20 stages, 20 still
        // repeats, while 21 switches the repeat off and hides its display.
        if (DailyCounter() > count) {
            data->isDailyAuto = false;
            if (StageUIController* hud =
                    StageUIController::Of(BattleManager::GetInstance()->UIController))
                SetActive(hud->AutoBattleUIParent, false);
        }
    }
    // Started even when the repeat is off, since the routine checks the flag itself after its
    // wait. The handle is kept so that OnClickADBtn can stop it.
    AutoCoroutine = StartCoroutine("AutoDailyScene", AutoDailyScene());
}

// Leaves the result up for three seconds, then sends the report without a video. It does not
// reload anything itself: the reload comes at the end of a chain through ResultCallBack and
// RestartCurrentScene, and a failure at either step leaves the popup up for the player.
engine::Routine IngameResultPopup::AutoDailyScene() {
    co_await engine::WaitForSeconds(3.0);
    GameData* data = GameData::GetInstance();
    // Checked after the wait and not before it, because a watched video or a cleared repeat flag
    // during those seconds must cancel the report.
    if (!data->isDailyAuto || issawAD || !IsDailyMode())
        co_return;
    data->Send(
        AdventureRequests::UpdateADResult_DailyDungeon{.totalReward = DailyRewardgold,
                                                       .isSawAD = 0,
                                                       .modeNum = static_cast<int>(PlayedMode()),
                                                       .stage = DailyCounter()},
        [self = engine::Ref<IngameResultPopup>(this)](const WebRequestPtr& www) {
            if (IngameResultPopup* popup = self.Get())
                popup->ResultCallBack(www);
        });
}

void IngameResultPopup::ResultCallBack(const WebRequestPtr& www) {
    if (!Succeeded(www))
        return;
    // Set before the money request goes out: if the player presses OK during that request, or
    // after it fails, the battle is not reported a second time.
    ReportSucceeded = true;
    // The money is read again before the reload, so the next battle starts only after the server
    // has answered with the new amounts.
    GameData::GetInstance()->GetMoneyInfoFromServer(
        [self = engine::Ref<IngameResultPopup>(this)](const WebRequestPtr& request, bool ok) {
            if (IngameResultPopup* popup = self.Get())
                popup->RestartCurrentScene(request, ok);
        });
}

// The last step of the automatic repeat. If the money refresh failed, nothing is reloaded and the
// popup's buttons remain the way out.
void IngameResultPopup::RestartCurrentScene(const WebRequestPtr&, bool isSuccess) {
    if (!isSuccess)
        return;
    BattleManager::GetInstance()->Reset_BattleManager();
    Reload();
}

// Used after a watched video. It waits three seconds and reloads without checking the repeat flag
// again or waiting for the reply to the video report.
engine::Routine IngameResultPopup::ReStartScene() {
    co_await engine::WaitForSeconds(3.0);
    BattleManager::GetInstance()->Reset_BattleManager();
    Reload();
}
