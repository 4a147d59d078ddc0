/*
 * Fills the boss raid window from a RaidInfo and takes the player from the start button to the
 * battle. SetUI writes the texts, rewards and bonus, lets LeftDayCal open or close the buttons by
 * the season's end, and then loads the boss model; the order of these steps matters. A coroutine
 * keeps the remaining time current. Starting needs a ticket in the local count and then a grant
 * from the server, with a lock held in between. The model and its effects last until the next load
 * or until the window is hidden.
 */
#include "events/BossRaidUI.h"

#include "arena/BossRaidRankUI.h"
#include "battle/PickingManager.h"
#include "common_ui/GeneralRewardItem.h"
#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "engine/scene/SphereCollider.h"
#include "engine/ui/RectTransform.h"
#include "enums/ModeEnums.h"
#include "platform/Format.h"
#include "platform/WebRequest.h"
#include "services/ResourceManager.h"
#include "services/SoundManager.h"
#include "state/AdventureRequests.h"
#include "state/BonusEventData.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/ModeManager.h"
#include "state/RaidInfo.h"
#include "tables/BossRewardData.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"
#include "tables/ItemDatas.h"

ENGINE_REGISTER_COMPONENT(BossRaidUI);

void BossRaidUI::Reflect(engine::TypeBuilder<BossRaidUI>& builder) {
    builder.Base<LobbyWindow>()
        .Child("_startBtn", &BossRaidUI::_startBtn, "StartBtn")
        .Child("_startBtnText", &BossRaidUI::_startBtnText, "StartBtn/Text")
        .Child("_ticketText", &BossRaidUI::_ticketText, "StartBtn/TicketText")
        .Child("_rankBtn", &BossRaidUI::_rankBtn, "RankBtn")
        .Child("_backBtn", &BossRaidUI::_backBtn, "BackBtn")
        .Child("_damageText", &BossRaidUI::_damageText, "Info/DamageText")
        .Child("_rankText", &BossRaidUI::_rankText, "Info/RankText")
        .Child("_guildRankText", &BossRaidUI::_guildRankText, "Info/GuildRankText")
        .Child("_bossNameText", &BossRaidUI::_bossNameText, "Boss/NameText")
        .Child("_bossLevelText", &BossRaidUI::_bossLevelText, "Boss/LevelText")
        .Child("_elementIcon", &BossRaidUI::_elementIcon, "Boss/Elemental")
        .Child("_timeText", &BossRaidUI::_timeText, "Time/Text")
        .Child("_bonusObj", &BossRaidUI::_bonusObj, "Bonus")
        .Child("_bonusText", &BossRaidUI::_bonusText, "Bonus/Text")
        .Child("_reward1", &BossRaidUI::_reward1, "Rewards/Reward_1")
        .Child("_reward2", &BossRaidUI::_reward2, "Rewards/Reward_2")
        .Field("_bossRaidRankUI", &BossRaidUI::_bossRaidRankUI)
        .Field("_modelCamera", &BossRaidUI::_modelCamera)
        .Field("_modelAnchor", &BossRaidUI::_modelAnchor);
}

namespace {

constexpr const char* kBossStartOnSprite = "Sprites/AdventureUI/BossRaid_BattleButton";
constexpr const char* kBossStartOffSprite = "Sprites/AdventureUI/BossRaid_BattleButtonDisable";
constexpr const char* kBossRankOnSprite = "Sprites/Common/Post_BlueButton";
constexpr const char* kBossRankOffSprite = "Sprites/Common/DisableButton";
constexpr const char* kBossNoSeasonTime = "0d 0h 0m";
constexpr int kRaidBossUnitType = 3;

// Sets the interactable flag and the sprite together, so that a button that takes no press also
// looks disabled.
void SetBossButtonLook(engine::Button* button, bool on, const char* sprite) {
    if (!button)
        return;
    button->interactable = on;
    if (auto* image = button->GetGameObject()->GetComponent<engine::Image>())
        image->sprite = engine::Resources::Load<engine::Sprite>(sprite);
}

void SetBossText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text)
        text->text = value;
}

// Fills the localized pattern with the tickets held and then `cap`, which BonusEvent raises while
// a bonus is active.
std::string BossTicketText(int cap) {
    return platform::Format(LocalManager::GetStr("20433"), GameData::GetInstance()->RaidTicket(),
                            cap);
}

}  // namespace

void BossRaidUI::Awake() {
    LobbyWindow::Awake();
    if (_bonusObj)
        _bonusObj->SetActive(false);
    // Remembered before SetUI first replaces the sprite, as the icon for a boss without a known
    // element.
    if (_elementIcon)
        _elementTemplate = _elementIcon->sprite;
}

void BossRaidUI::OnEnable() {
    LobbyWindow::OnEnable();
    if (_startBtn)
        BindWhileEnabled(_startBtn->onClick, [this] { ClickStartBtn(); });
    if (_rankBtn)
        BindWhileEnabled(_rankBtn->onClick, [this] { ClickBossRank(); });
    if (_backBtn)
        BindWhileEnabled(_backBtn->onClick, [this] { ClickBackBtn(); });
}

void BossRaidUI::OnDisable() {
    // OnEnable does not bring the model back: after a hide it takes another SetUI call to load it.
    ModelOff();
    LobbyWindow::OnDisable();
}

// Shortens the damage by whole division, which drops the rest: 1,999 gives 1K. The larger units
// start only at a hundred of themselves, so 99,999,999 is still 99,999K while 100,000,000 becomes
// 100M, and 100,000,000,000 becomes 100B. Up to 1,000 the number is written out.
std::string BossRaidUI::DamageText(std::int64_t damage) {
    if (damage >= 100'000'000'000)
        return platform::Format("{0:#,0}", damage / 1'000'000'000) + "B";
    if (damage >= 100'000'000)
        return platform::Format("{0:#,0}", damage / 1'000'000) + "M";
    if (damage >= 1'001)
        return platform::Format("{0:#,0}", damage / 1'000) + "K";
    return platform::Format("{0:#,0}", damage);
}

void BossRaidUI::SetUI(const RaidInfo& info) {
    SetBossText(_damageText, DamageText(info.damage));
    SetBossText(_ticketText, BossTicketText(kTicketCap));
    // A rank of 0 stands for no rank and is shown as a dash.
    SetBossText(_rankText, info.rank == 0 ? std::string("-") : std::to_string(info.rank));
    SetBossText(_guildRankText, "-");
    SetBossText(_bossLevelText, std::to_string(info.bossLevel));

    const CharacterDatas* characters = GameBalance::characterData.get();
    // bossCount serves as a key here: it picks the character row, and SetReward uses the same
    // value to find the reward row.
    const CharacterData* boss = characters ? characters->GetCharacter(info.bossCount) : nullptr;
    // Kept for ModelLoad, which is called at the end and chooses the effects from this row.
    _bossCharData = boss;
    SetBossText(_bossNameText, boss ? LocalManager::GetStr(boss->stringIndex) : std::string());
    if (_elementIcon) {
        static constexpr const char* kElements[] = {
            "Sprites/CharacterInfo/Elemental_Light", "Sprites/CharacterInfo/Elemental_Fire",
            "Sprites/CharacterInfo/Elemental_Water", "Sprites/CharacterInfo/Elemental_Wood"};
        // The value indexes kElements, so the order of that array must not change. A missing boss
        // gives -1, which like any value outside 0 to 3 leads to the sprite saved in Awake.
        const int element = boss ? boss->specification : -1;
        _elementIcon->sprite = element >= 0 && element < 4
                                   ? engine::Resources::Load<engine::Sprite>(kElements[element])
                                   : _elementTemplate;
    }
    SetBossText(_startBtnText, LocalManager::GetStr("20431"));

    SetReward(info.bossCount);
    // Writes the ticket text again, so it has to come after the plain one above.
    BonusEvent();
    LeftDayCal(info);

    // The last boss of its group has nobody after it to fight; a boss without a row cannot be
    // fought at all.
    if (!boss || boss->tier >= characters->GetCharacterMaxLevel(boss->unitGroup)) {
        // Has to follow LeftDayCal, which switches the start button on for a running season and
        // would undo this. The rank button is left alone, so the ranking can still be opened.
        SetStartEnabled(false);
        if (boss)
            SetBossText(_startBtnText, LocalManager::GetStr("20500"));
    }
    ModelLoad(boss ? boss->model : std::string());
}

// Collects the boss's gold, gem and item in that order, skipping those that are zero, and lays
// them out in the two slots. A boss without a reward row leaves the list empty, which hides both
// slots.
void BossRaidUI::SetReward(int bossId) {
    struct Reward {
        int itemCode;
        int amount;
    };
    std::vector<Reward> rewards;
    const BossRewardData* table = GameBalance::bossRewardData.get();
    const ItemDatas* items = GameBalance::itemData.get();
    if (const BossReward* row = table ? table->GetBossRewardData(bossId) : nullptr) {
        if (row->addGold != 0)
            rewards.push_back({2010006, row->addGold});
        if (row->addGem != 0)
            rewards.push_back({2020007, row->addGem});
        if (row->rewardItem != 0)
            rewards.push_back({row->rewardItem, row->itemCount});
    }
    // A reward whose item the table lacks has no icon or name to show: it is left out.
    std::erase_if(rewards,
                  [items](const Reward& r) { return !items || !items->GetItem(r.itemCode); });
    GeneralRewardItem* slots[] = {_reward1.Get(), _reward2.Get()};
    // The lookups are dereferenced without a test: the erase above leaves only rewards whose item
    // exists, and none at all when the table is missing.
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        GeneralRewardItem* slot = slots[i == 0 ? 0 : 1];
        if (slot)
            slot->SetItem(*items->GetItem(rewards[i].itemCode),
                          platform::Format("{0:#,0}", rewards[i].amount));
    }
    // A single reward stands at x = 15, close to the midpoint of the places -28 and 56 that a pair
    // takes.
    const bool two = rewards.size() >= 2;
    if (GeneralRewardItem* slot = slots[0]) {
        slot->GetGameObject()->SetActive(!rewards.empty());
        if (auto* rect = dynamic_cast<engine::RectTransform*>(slot->GetTransform()))
            rect->SetAnchoredPosition(two ? glm::vec2(-28, -19) : glm::vec2(15, -19));
    }
    if (GeneralRewardItem* slot = slots[1]) {
        slot->GetGameObject()->SetActive(two);
        if (auto* rect = dynamic_cast<engine::RectTransform*>(slot->GetTransform()))
            rect->SetAnchoredPosition({56, -19});
    }
}

void BossRaidUI::BonusEvent() {
    const ::BonusEvent* active = nullptr;
    const auto& bonus = GameData::GetInstance()->CurrentBonusEventData();
    if (bonus && bonus->_bonusEvent) {
        // Measured by the server's time, as the season countdown is, so the device clock does not
        // decide whether a bonus runs.
        const platform::DateTime now = GameData::GetInstance()->ServerTime();
        // The loop does not stop at the first match: when several rows are active, the last one in
        // the list counts.
        for (const ::BonusEvent& row : *bonus->_bonusEvent) {
            if (row.bonus_mode_type == kTicketBonusMode && row.IsActiveAt(now))
                active = &row;
        }
    }
    if (_bonusObj)
        _bonusObj->SetActive(active != nullptr);
    if (!active) {
        SetBossText(_ticketText, BossTicketText(kTicketCap));
        return;
    }
    SetBossText(_bonusText,
                "+" + std::to_string(active->bonus_value) + (active->bonus_type == 2 ? "%" : ""));
    // Raises only the cap in the text, for example by 2 for a bonus_value of 2; the tickets held
    // stay the same.
    SetBossText(_ticketText, BossTicketText(kTicketCap + active->bonus_value));
}

void BossRaidUI::LeftDayCal(const RaidInfo& info) {
    // Comes before the early return: without a new end date, the routine of a former SetUI would
    // otherwise go on writing its time over the text of SeasonOver.
    StopCoroutine("LeftTImeCalRoutine");
    const auto end = info.endDate.empty() ? std::nullopt : platform::DateTime::Parse(info.endDate);
    // No season, or an end that does not read as a date: nothing can be fought or ranked.
    if (!end) {
        SeasonOver();
        return;
    }
    SetStartEnabled(true);
    // Set before the routine starts, as the routine reads the end from this member on every round.
    _endTime = *end;
    SetRankEnabled(true);
    StartCoroutine("LeftTImeCalRoutine", LeftTImeCalRoutine());
}

// Works out the time left from the server's time on every round instead of counting down, so
// delays do not add up. It does not leave the loop when the season ends: each later round sets the
// closed state again until the routine is stopped.
engine::Routine BossRaidUI::LeftTImeCalRoutine() {
    while (true) {
        const platform::TimeSpan left = _endTime - GameData::GetInstance()->ServerTime();
        if (left.TotalSeconds() < 0) {
            SeasonOver();
        } else {
            SetBossText(_timeText, std::to_string(left.Days()) + "d " +
                                       std::to_string(left.Hours()) + "h " +
                                       std::to_string(left.Minutes()) + "m");
        }
        // Also bounds how late the end is noticed: the buttons can stay enabled for about five
        // seconds past it.
        co_await engine::WaitForSeconds(5.0);
    }
}

// Shared by a raid without a readable end date and by the countdown once it has run out.
void BossRaidUI::SeasonOver() {
    SetBossText(_timeText, kBossNoSeasonTime);
    SetStartEnabled(false);
    SetRankEnabled(false);
}

void BossRaidUI::SetStartEnabled(bool on) {
    SetBossButtonLook(_startBtn.Get(), on, on ? kBossStartOnSprite : kBossStartOffSprite);
}

void BossRaidUI::SetRankEnabled(bool on) {
    SetBossButtonLook(_rankBtn.Get(), on, on ? kBossRankOnSprite : kBossRankOffSprite);
}

void BossRaidUI::ModelLoad(const std::string& model) {
    // The old model goes first, even when the new name is empty, so at most one is held and a boss
    // without a row shows none, with the camera off.
    ModelOff();
    if (model.empty())
        return;
    if (_modelCamera)
        _modelCamera->SetActive(true);
    engine::GameObject* made = ResourceManager::GetInstance()->Instantiate(model);
    if (!made)
        return;
    // Parented before the transform is set, so that the local values below are relative to the
    // anchor.
    if (_modelAnchor)
        made->SetParent(_modelAnchor.Get(), false);
    made->GetTransform()->SetLocalPosition({0, 0, 0});
    // glm takes w first, so this is the identity: no rotation.
    made->GetTransform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
    made->GetTransform()->SetLocalScale({0.2f, 0.2f, 0.2f});
    // The model is only looked at: it takes no taps meant for the lobby.
    if (auto* collider = made->GetComponent<engine::SphereCollider>())
        collider->SetEnabled(false);
    // Held so that ModelOff can destroy it; the animator is kept for the rank window.
    _model = made;
    _modelAnim = made->GetComponent<engine::Animator>();

    const CharacterData* boss = _bossCharData;
    // The model is complete at this point. Only the effects depend on the row, and without a
    // matching one _bossEffects stays empty.
    if (!boss || boss->unitType != kRaidBossUnitType)
        return;
    struct Effect {
        const char* path;
        glm::vec3 position;
        float scale;
    };
    std::vector<Effect> effects;
    // Effects are chosen by unit group; a group not named here gets none.
    if (boss->unitGroup == 1016) {
        effects = {{"FX/Prefabs/Boss_Fafnir_Effect", {0, 0, 0}, 1.0f},
                   {"FX/Prefabs/Boss_Fafnir_MouthEffects", {0, 6.5f, 4}, 0.4f}};
    } else if (boss->unitGroup == 1017) {
        effects = {{"FX/Prefabs/Boss_Fenrir_Effect", {0, 0, 0}, 1.0f}};
    }
    for (const Effect& effect : effects) {
        engine::GameObject* fx = ResourceManager::GetInstance()->Instantiate(effect.path);
        if (!fx)
            continue;
        // As a child of the model the effect moves and scales with it: a scale of 0.4 under the
        // model's 0.2 comes to 0.08 relative to the anchor.
        fx->SetParent(made, false);
        fx->GetTransform()->SetLocalPosition(effect.position);
        fx->GetTransform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
        fx->GetTransform()->SetLocalScale({effect.scale, effect.scale, effect.scale});
        _bossEffects.emplace_back(fx);
    }
}

// Can be called with nothing loaded, as ModelLoad does on first use and OnDisable may do.
void BossRaidUI::ModelOff() {
    if (_model)
        engine::Object::Destroy(_model.Get());
    _model = nullptr;
    _modelAnim = nullptr;
    if (_modelCamera)
        _modelCamera->SetActive(false);
    // Only the references are dropped here, since the effects are children of the model destroyed
    // above.
    _bossEffects.clear();
}

// Asks the server to confirm a ticket; the battle itself is started by CallbackTicketCheck. Both
// an empty local count and a request that could not be sent end in the same notice.
void BossRaidUI::ClickStartBtn() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    LobbyHub* hub = LobbyHub::Find();
    auto refuse = [hub] {
        if (hub)
            hub->OpenNopticePopup(LocalManager::GetStr("20246"), LocalManager::GetStr("20001"),
                                  nullptr);
    };
    // Tested before the lock is taken, so this return has nothing to release.
    if (GameData::GetInstance()->RaidTicket() <= 0) {
        refuse();
        return;
    }
    // Until the reply arrives, further presses are dropped and one press sends one request.
    if (!_startLock.Take())
        return;
    engine::Ref<BossRaidUI> self(this);
    const bool sent = GameData::GetInstance()->Send(AdventureRequests::RequestGetRaidTicketCheck{},
                                                    [self](const WebRequestPtr& www) {
                                                        if (self)
                                                            self->CallbackTicketCheck(www);
                                                    });
    // No reply will release the lock in this case, so it is done here and the button works again.
    if (!sent) {
        _startLock.Release();
        refuse();
    }
}

void BossRaidUI::CallbackTicketCheck(const WebRequestPtr& www) {
    // A missing reply, a failed request and a refusal by the server all count as not granted.
    const bool granted =
        www && www->Succeeded() && AdventureRequests::ReadTicketGranted(www->Text());
    if (!granted) {
        _startLock.Release();
        if (LobbyHub* hub = LobbyHub::Find())
            hub->OpenNopticePopup(LocalManager::GetStr("20246"), LocalManager::GetStr("20001"),
                                  nullptr);
        return;
    }
    // The lock stays taken: the battle scene replaces this one.
    ModeManager::GetInstance()->ModeType = ZUG::eIngameModeType::BossRaid;
    // The mode and the deck are set before LoadScene, so that the battle scene finds the raid's
    // values when it starts.
    PickingManager::GetInstance()->CurrentDeckIndex = static_cast<int>(ZUG::eDeckIndex::Raid);
    GameData* data = GameData::GetInstance();
    // Taken off the local count only after the grant; a refused or failed check costs no ticket
    // here.
    data->SetRaidTicket(data->RaidTicket() - 1);
    engine::SceneManager::LoadScene("StageScene");
}

void BossRaidUI::ClickBossRank() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    if (!_bossRaidRankUI)
        return;
    _bossRaidRankUI->GetGameObject()->SetActive(true);
    std::vector<engine::GameObject*> effects;
    // The list holds references that may have lost their object, so only live effects are handed
    // on.
    for (const auto& effect : _bossEffects) {
        if (effect)
            effects.push_back(effect.Get());
    }
    // The animator is null when no model is loaded, and the list is then empty.
    _bossRaidRankUI->SetAnim(_modelAnim.Get(), effects);
}

void BossRaidUI::ClickBackBtn() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    // Hiding the window leads to OnDisable, which also removes the model.
    GetGameObject()->SetActive(false);
}

// Goes through the button's handler, so the key gives the same sound and the same way out.
void BossRaidUI::OnBackKey() {
    ClickBackBtn();
}
