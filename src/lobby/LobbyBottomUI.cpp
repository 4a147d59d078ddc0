/*
 * Runs the bottom tab bar. A tab click asks the hub to change screens, settles the tab's badge
 * where it has one, and ends in AfterSwitch, which raises the button and swaps the selected looks.
 * The badges come from the notice flags shared through GameData: Start turns them into visible
 * marks, and the Adventure and Arena clicks clear and save them. An Arena click below the unlock
 * stage stops early and leaves the current tab as it was. The back key uses the same path as a
 * click on Home.
 */
#include "lobby/LobbyBottomUI.h"

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "lobby/UIManager.h"
#include "platform/Format.h"
#include "services/SoundManager.h"
#include "state/GameData.h"
#include "state/LocalManager.h"

ENGINE_REGISTER_COMPONENT(LobbyBottomUI);

void LobbyBottomUI::Reflect(engine::TypeBuilder<LobbyBottomUI>& builder) {
    builder.Child("_shopBtn", &LobbyBottomUI::_shopBtn, "Buttons/ShopButton")
        .Child("_vikingBtn", &LobbyBottomUI::_vikingBtn, "Buttons/VikingButton")
        .Child("_homeBtn", &LobbyBottomUI::_homeBtn, "Buttons/HomeButton")
        .Child("_adventureBtn", &LobbyBottomUI::_adventureBtn, "Buttons/AdventureButton")
        .Child("_arenaBtn", &LobbyBottomUI::_arenaBtn, "Buttons/ArenaButton")
        .Field("_shopEnable", &LobbyBottomUI::_shopEnable)
        .Field("_vikingEnable", &LobbyBottomUI::_vikingEnable)
        .Field("_homeEnable", &LobbyBottomUI::_homeEnable)
        .Field("_adventureEnable", &LobbyBottomUI::_adventureEnable)
        .Field("_arenaEnable", &LobbyBottomUI::_arenaEnable)
        .Field("_shipObj", &LobbyBottomUI::_shipObj)
        .Field("iconPosY", &LobbyBottomUI::iconPosY);
}

void LobbyBottomUI::Awake() {
    engine::LinkChildren(*this);
}

void LobbyBottomUI::OnEnable() {
    const std::pair<engine::Button*, void (LobbyBottomUI::*)()> buttons[] = {
        {_shopBtn.Get(), &LobbyBottomUI::ClickShopBtn},
        {_vikingBtn.Get(), &LobbyBottomUI::ClickVikingBtn},
        {_homeBtn.Get(), &LobbyBottomUI::ClickHomeBtn},
        {_adventureBtn.Get(), &LobbyBottomUI::ClickAdventureBtn},
        {_arenaBtn.Get(), &LobbyBottomUI::ClickArenaBtn},
    };
    for (const auto& [button, handler] : buttons) {
        if (button)
            BindWhileEnabled(button->onClick, [this, h = handler] { (this->*h)(); });
    }
    SetTextLocal();
}

void LobbyBottomUI::Start() {
    SetLabel(_shopBtn.Get(), "20031");
    SetLabel(_homeBtn.Get(), "20033");
    TutorialBadges();
}

// Raises the badge of a feature whose unlock stage was just reached, or else shows the notices
// already stored. With clearedStage 30 and the guild tutorial not cleared, it sets guildNotice and
// adventureNotice, puts badge and finger on the Adventure button, saves and returns.
void LobbyBottomUI::TutorialBadges() {
    auto& flags = GameData::myNoticeData;
    if (!flags)
        return;
    const int stage = GameData::GetInstance()->clearedStage;
    // `feature` points into the shared flags, so a matching row raises its own notice directly;
    // `adventure` tells whether the badge goes on the Adventure or the Arena button.
    struct Row {
        int stage;
        bool cleared;
        bool* feature;
        bool adventure;
    };
    const Row rows[] = {
        {10, flags->dailyTutorialClear, &flags->dailyNotice, true},
        {kArenaUnlockStage, flags->arenaTutorialClear, &flags->arenaNotice, false},
        {30, flags->guildTutorialClear, &flags->guildNotice, true},
        {35, flags->expeditionTutorialClear, &flags->expeditionNotice, true},
        {40, flags->bossTutorialClear, &flags->bossNotice, true},
    };
    for (const Row& row : rows) {
        // The stage must match exactly: at 31 the guild row no longer applies. The stages differ,
        // so at most one row can match.
        if (stage != row.stage || row.cleared)
            continue;
        *row.feature = true;
        if (row.adventure) {
            flags->adventureNotice = true;
            SetTutorialNoticeAdventure(true, true);
        } else {
            SetTutorialNoticeArena(true, true);
        }
        UIManager::SaveNoticeFlags();
        return;
    }
    // Reached when no row applied. Stored notices come back as a badge without the finger.
    if (flags->adventureNotice)
        SetTutorialNoticeAdventure(true, false);
    if (flags->arenaNotice)
        SetTutorialNoticeArena(true, false);
    if (flags->shopNotice)
        SetTutorialNoticeShop(true, false);
}

void LobbyBottomUI::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape))
        return;
    UIManager* hub = UIManager::FindInScene();
    if (!hub || !hub->BackKeyFree())
        return;
    if (hub->IsCurrentUIHome()) {
        hub->OpenCheckPopup(LocalManager::GetStr("20257"), LocalManager::GetStr("20152"),
                            LocalManager::GetStr("20153"), [] { engine::Application::Quit(); });
    } else {
        // Going through the click handler gives the back key the same switch, looks and sound as a
        // tap on Home.
        ClickHomeBtn();
    }
}

void LobbyBottomUI::AfterSwitch(Tab tab) {
    // Both arrays are indexed by Tab, so their order must follow the enum; a new tab needs an
    // entry in each and a higher loop limit.
    engine::Button* buttons[] = {_shopBtn.Get(), _vikingBtn.Get(), _homeBtn.Get(),
                                 _adventureBtn.Get(), _arenaBtn.Get()};
    engine::Button* own = buttons[static_cast<int>(tab)];
    // A missing button passes null, which matches no transform and so lowers all the buttons.
    SetIconPosY(own ? own->GetTransform() : nullptr);
    engine::GameObject* looks[] = {_shopEnable.Get(), _vikingEnable.Get(), _homeEnable.Get(),
                                   _adventureEnable.Get(), _arenaEnable.Get()};
    for (int i = 0; i < 5; ++i) {
        if (looks[i])
            looks[i]->SetActive(i == static_cast<int>(tab));
    }
    if (_shipObj)
        _shipObj->SetActive(tab == Tab::Home);
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_mainclick");
}

// As in the other tab handlers, a scene without a hub changes no screen, but the bar still shows
// the new tab.
void LobbyBottomUI::ClickShopBtn() {
    if (UIManager* hub = UIManager::FindInScene())
        hub->OnShop();
    AfterSwitch(Tab::Shop);
}

void LobbyBottomUI::ClickVikingBtn() {
    if (UIManager* hub = UIManager::FindInScene())
        hub->OnVikingLIst();
    AfterSwitch(Tab::Viking);
}

void LobbyBottomUI::ClickHomeBtn() {
    if (UIManager* hub = UIManager::FindInScene())
        hub->OnMainLobby();
    AfterSwitch(Tab::Home);
}

void LobbyBottomUI::ClickAdventureBtn() {
    if (UIManager* hub = UIManager::FindInScene())
        hub->OnAdventure();
    // Only the shared Adventure notice is cleared; the flags of the single features stay set.
    // Since no tutorial is marked cleared here, TutorialBadges raises the badge again at the next
    // Start if the stage still matches.
    if (auto& flags = GameData::myNoticeData; flags && flags->adventureNotice) {
        flags->adventureNotice = false;
        UIManager::SaveNoticeFlags();
    }
    SetTutorialNoticeAdventure(false, false);
    AfterSwitch(Tab::Adventure);
}

void LobbyBottomUI::ClickArenaBtn() {
    UIManager* hub = UIManager::FindInScene();
    // 19 cleared stages are refused and 20 pass. The return comes before AfterSwitch, so the bar
    // keeps its current tab.
    if (GameData::GetInstance()->clearedStage < kArenaUnlockStage) {
        if (hub) {
            // While this flag is set, the lobby chest ignores taps; the notice's callback clears
            // it again.
            hub->SetObjClickOff(true);
            hub->OpenNopticePopup(
                platform::Format(LocalManager::GetStr("20325"), kArenaUnlockStage),
                LocalManager::GetStr("20001"), [] {
                    // The hub is looked up afresh because the one found at the click may be gone
                    // when the notice closes.
                    if (UIManager* h = UIManager::FindInScene())
                        h->SetObjClickOff(false);
                });
        }
        return;
    }
    if (hub)
        hub->OnArena();
    if (auto& flags = GameData::myNoticeData; flags && flags->arenaNotice) {
        flags->arenaNotice = false;
        // Marking the tutorial cleared keeps the stage 20 row in TutorialBadges from raising the
        // badge again.
        flags->arenaTutorialClear = true;
        UIManager::SaveNoticeFlags();
    }
    SetTutorialNoticeArena(false, false);
    AfterSwitch(Tab::Arena);
}

void LobbyBottomUI::SetIconPosY(engine::Transform* trans) {
    for (engine::Button* button :
         {_shopBtn.Get(), _vikingBtn.Get(), _homeBtn.Get(), _adventureBtn.Get(), _arenaBtn.Get()}) {
        if (!button)
            continue;
        engine::Transform* t = button->GetTransform();
        // Only x is kept: with iconPosY at 38 the chosen button goes to y 38, the others to 0, and
        // z becomes 0 for all.
        const float y = t == trans ? static_cast<float>(iconPosY) : 0.0f;
        t->SetLocalPosition({t->LocalPosition().x, y, 0.0f});
    }
}

// Finds the marks by child name, so a button lacking "Notice" or "Finger" just goes without that
// mark.
void LobbyBottomUI::SetBadge(engine::Button* button, bool notice, bool finger) {
    if (!button)
        return;
    if (engine::GameObject* n = button->GetGameObject()->FindChild("Notice"))
        n->SetActive(notice);
    if (engine::GameObject* f = button->GetGameObject()->FindChild("Finger"))
        f->SetActive(finger);
}

void LobbyBottomUI::SetTutorialNoticeShop(bool notice, bool finger) {
    SetBadge(_shopBtn.Get(), notice, finger);
}

void LobbyBottomUI::SetTutorialNoticeArena(bool notice, bool finger) {
    SetBadge(_arenaBtn.Get(), notice, finger);
}

void LobbyBottomUI::SetTutorialNoticeAdventure(bool notice, bool finger) {
    SetBadge(_adventureBtn.Get(), notice, finger);
}

// Writes to the child named "Text"; a button without that child or its Text component is left
// alone.
void LobbyBottomUI::SetLabel(engine::Button* button, const char* key) {
    if (!button)
        return;
    if (engine::GameObject* t = button->GetGameObject()->FindChild("Text")) {
        if (auto* text = t->GetComponent<engine::Text>())
            text->text = LocalManager::GetStr(key);
    }
}

void LobbyBottomUI::SetTextLocal() {
    SetLabel(_shopBtn.Get(), "20533");
    SetLabel(_vikingBtn.Get(), "25063");
    SetLabel(_homeBtn.Get(), "20535");
    SetLabel(_adventureBtn.Get(), "20438");
    SetLabel(_arenaBtn.Get(), "20537");
}

// No method of this class enables the buttons again, so a caller that wants the bar back must set
// interactable itself.
void LobbyBottomUI::AllButtonDisalble() {
    for (engine::Button* button :
         {_shopBtn.Get(), _vikingBtn.Get(), _homeBtn.Get(), _adventureBtn.Get(), _arenaBtn.Get()}) {
        if (button)
            button->interactable = false;
    }
}
