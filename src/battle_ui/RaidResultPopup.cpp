/*
 * Shows how a boss raid ended and leads out of it. InitBossRaidPopup takes the result and total
 * damage from BattleManager and the reward from its arguments, and the buttons then load the
 * lobby, reload the active scene or open the battle info. Awake has to link the children before
 * the filling, which reads those references. Start adds the listeners that suit any result, while
 * retry gets its listener during the filling, and only after a defeat.
 */
#include "battle_ui/RaidResultPopup.h"

#include "battle/BattleManager.h"
#include "battle/PickingManager.h"
#include "battle_ui/BattleInfoPopup.h"
#include "battle_ui/IngameResultPopup.h"
#include "battle_ui/StageUIController.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "platform/Format.h"
#include "services/ResourceManager.h"
#include "services/SoundManager.h"
#include "state/LocalManager.h"
#include "state/ModeManager.h"
#include "tables/GameBalance.h"
#include "tables/GameFunction.h"
#include "tables/ItemDatas.h"

ENGINE_REGISTER_COMPONENT(RaidResultPopup);

void RaidResultPopup::Reflect(engine::TypeBuilder<RaidResultPopup>& b) {
    b.Child("VictoryParent", &RaidResultPopup::VictoryParent, "VictoryParent")
        .Child("DefeatedParent", &RaidResultPopup::DefeatedParent, "DefeatedParent")
        .Child("RewarParent", &RaidResultPopup::RewarParent, "RewardParent")
        .Child("OKBtn", &RaidResultPopup::OKBtn, "OKBtn")
        .Child("RetryBtn", &RaidResultPopup::RetryBtn, "DefeatedParent/ReTryBtn")
        .Child("BattleInfoBtn", &RaidResultPopup::BattleInfoBtn, "BattleInfoBtn")
        .Child("RewardIcon", &RaidResultPopup::RewardIcon,
               "RewardParent/IngameResultRewardUnit/RewardIcon")
        .Child("RewardCountText", &RaidResultPopup::RewardCountText,
               "RewardParent/IngameResultRewardUnit/RewardText")
        .Child("DamageCount", &RaidResultPopup::DamageCount, "ResultMain/DamageCount")
        .Child("DamageText", &RaidResultPopup::DamageText, "ResultMain/DamageBack/Text")
        .Child("BattleInfoText", &RaidResultPopup::BattleInfoText, "BattleInfoBtn/Text")
        .Child("OKBtnText", &RaidResultPopup::OKBtnText, "OKBtn/BtnText")
        .Child("RetryBtnText", &RaidResultPopup::RetryBtnText, "DefeatedParent/ReTryBtn/BtnText");
}

void RaidResultPopup::Awake() {
    engine::LinkChildren(*this);
    canvas = engine::GameObject::Find("Canvas");
    // Half size from the moment it exists, so the grow-in started by the filling runs from 0.5.
    GetTransform()->SetLocalScale(glm::vec3(0.5f));
}

void RaidResultPopup::Start() {
    if (engine::Button* info = BattleInfoBtn.Get())
        info->onClick.AddListener([this] { OnCLickBattleInfo(); });
    if (engine::Button* ok = OKBtn.Get())
        ok->onClick.AddListener([this] { OnClickOKBtn(); });
    if (engine::Text* ok = OKBtnText.Get())
        ok->text = LocalManager::GetStr(kOkKey);
    if (engine::Text* retry = RetryBtnText.Get())
        retry->text = LocalManager::GetStr(kRetryKey);
    if (engine::Text* info = BattleInfoText.Get())
        info->text = LocalManager::GetStr(BattleInfoPopup::kTitleKey);
}

void RaidResultPopup::InitBossRaidPopup(int rewarditem, int itemcount, int ticketcount) {
    BattleManager* battle = BattleManager::GetInstance();
    if (StageUIController* hud = StageUIController::Of(battle->UIController))
        hud->StageResultBg();
    // OutBounce touches the full size and falls back a few times within the 1.5 seconds, without
    // growing past 1.
    engine::Tweens::Scale(GetTransform(), glm::vec3(1.0f), 1.5f).SetEase(engine::Ease::OutBounce);
    SoundManager* sound = SoundManager::GetInstance();
    // Any result other than these two leaves both groups as they were and plays no sound.
    if (battle->BattleResult == ZUG::eBattleResult::Victory) {
        if (engine::GameObject* v = VictoryParent.Get())
            v->SetActive(true);
        if (engine::GameObject* d = DefeatedParent.Get())
            d->SetActive(false);
        sound->PlayEffectSound("INGAME_Victory");
    } else if (battle->BattleResult == ZUG::eBattleResult::Defeated) {
        if (engine::GameObject* v = VictoryParent.Get())
            v->SetActive(false);
        if (engine::GameObject* d = DefeatedParent.Get())
            d->SetActive(true);
        // Only x changes, to 50; the current y is read back so the button keeps its height in the
        // layout.
        if (engine::Button* ok = OKBtn.Get())
            if (auto* rect = dynamic_cast<engine::RectTransform*>(ok->GetTransform()))
                rect->SetAnchoredPosition({50.0f, rect->AnchoredPosition().y});
        if (engine::Button* retry = RetryBtn.Get()) {
            // Each call adds another listener, so filling the popup once keeps it at one retry per
            // press. With no tickets left the button stays visible but cannot be pressed.
            retry->onClick.AddListener([this] { OnClickRetry(); });
            if (ticketcount <= 0)
                retry->interactable = false;
        }
        sound->PlayEffectSound("INGAME_lose");
    }
    if (engine::Text* damage = DamageCount.Get())
        damage->text = platform::Format("{0:#,##0}", battle->BattleTotalDamage);
    engine::GameObject* row = RewarParent.Get();
    // Item id 0 means no reward: the row is hidden and the return skips both the slot and the
    // linked icon below.
    if (rewarditem == 0) {
        if (row)
            row->SetActive(false);
        return;
    }
    if (row)
        row->SetActive(true);
    // Null when the item table is not loaded; LoadItemImage is still called with it.
    const ItemData* item =
        GameBalance::itemData ? GameBalance::itemData->GetItem(rewarditem) : nullptr;
    const std::string amount = platform::Format("{0:#,##0}", itemcount);
    // The reward is written twice, into a slot created here and into the icon and text linked from
    // the prefab, so a failed creation still leaves the linked pair filled.
    if (engine::GameObject* slot =
            ResourceManager::GetInstance()->Instantiate(IngameResultPopup::kRewardSlotPath)) {
        if (row)
            slot->SetParent(row, false);
        // Set after the parenting, so attaching the slot cannot alter the 0.8.
        slot->GetTransform()->SetLocalScale(glm::vec3(0.8f));
        // Children are taken by position, the icon at 0 and the amount at 1, so both must exist
        // before either is touched.
        if (slot->ChildCount() >= 2) {
            engine::GameObject* icon = slot->GetChild(0);
            // This one item gets a taller frame, 115 by 150, and sits 25 units up.
            if (rewarditem == IngameResultPopup::kTallItem)
                if (auto* rect = dynamic_cast<engine::RectTransform*>(icon->GetTransform())) {
                    rect->SetLocalPosition({0.0f, 25.0f, 0.0f});
                    rect->SetSizeDelta({115.0f, 150.0f});
                }
            if (engine::Image* image = icon->GetComponent<engine::Image>())
                image->sprite = GameFunction::LoadItemImage(item);
            if (engine::Text* text = slot->GetChild(1)->GetComponent<engine::Text>())
                text->text = amount;
        }
    }
    if (engine::Image* icon = RewardIcon.Get()) {
        icon->sprite = GameFunction::LoadItemImage(item);
        // The linked icon keeps its position and only changes size, to a width three quarters of
        // its height.
        if (rewarditem == IngameResultPopup::kTallItem)
            if (auto* rect = dynamic_cast<engine::RectTransform*>(icon->GetTransform()))
                rect->SetSizeDelta({96.465f, 128.62f});
    }
    if (engine::Text* count = RewardCountText.Get())
        count->text = amount;
}

void RaidResultPopup::OnClickOKBtn() {
    // The time scale is global, so it is put back to 1 before leaving; a changed battle speed
    // would otherwise reach the lobby.
    engine::Time::SetTimeScale(1.0f);
    engine::SceneManager::LoadScene("LobbyScene");
}

void RaidResultPopup::OnClickRetry() {
    // The reset comes first, then the raid deck and mode are chosen, and the load comes last so
    // that the reloaded scene starts with those choices in place.
    BattleManager::GetInstance()->Reset_BattleManager();
    PickingManager::GetInstance()->CurrentDeckIndex = static_cast<int>(ZUG::eDeckIndex::Raid);
    ModeManager::GetInstance()->ModeType = ZUG::eIngameModeType::BossRaid;
    const engine::Scene& scene = engine::SceneManager::GetActiveScene();
    // A negative index means the scene has no place in the build list, so it is loaded by name
    // instead.
    if (scene.BuildIndex() >= 0)
        engine::SceneManager::LoadScene(scene.BuildIndex());
    else
        engine::SceneManager::LoadScene(scene.Name());
}

void RaidResultPopup::OnCLickBattleInfo() {
    // The parent canvas is the one Awake looked up by name, and is null if none was found.
    BattleInfoPopup::OpenFrom(battleInfoPopup, canvas.Get(), GetGameObject());
}
