/*
 * Runs the home screen's shell: bars, currency labels, opening message, scene fade and exit
 * confirmation. Awake binds the children and checks that the game data is ready. Start then sets
 * music, sound switches and fade, and revives army units outside the deck. From there Update does
 * the work each frame, redrawing the currency only when a flag asks for it and turning the back
 * key into opening or closing the confirmation. ExitPopup and IsAppExitPopupActive together
 * describe that popup, and Quitcancle resets both.
 */
#include "lobby/MainLobbyUIController.h"

#include "common_ui/FadeIn.h"
#include "common_ui/FadeOut.h"
#include "common_ui/PopupSimple.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "lobby/HomeUIController.h"
#include "platform/Format.h"
#include "services/ResourceManager.h"
#include "services/SoundManager.h"
#include "state/GameData.h"
#include "state/LocalManager.h"

#include <set>
#include <vector>

ENGINE_REGISTER_COMPONENT(MainLobbyUIController);

void MainLobbyUIController::Reflect(engine::TypeBuilder<MainLobbyUIController>& builder) {
    // Child entries carry the path of the object to bind below this one; Field entries have no
    // path and keep what the scene assigned.
    builder.Child("TopUI", &MainLobbyUIController::TopUI, "TopUI")
        .Child("BottomUI", &MainLobbyUIController::BottomUI, "BottomUI")
        .Child("popup", &MainLobbyUIController::popup, "PopupSimple")
        .Child("MoveScene", &MainLobbyUIController::MoveScene, "MoveScene")
        .Field("popupUICanvas", &MainLobbyUIController::popupUICanvas)
        .Field("CenterUIStore", &MainLobbyUIController::CenterUIStore)
        .Field("CenterUIArmy", &MainLobbyUIController::CenterUIArmy)
        .Field("CenterUIHome", &MainLobbyUIController::CenterUIHome)
        .Field("CenterUIChallenge", &MainLobbyUIController::CenterUIChallenge)
        .Field("CenterUIArena", &MainLobbyUIController::CenterUIArena)
        .Child("textCoin", &MainLobbyUIController::textCoin, "TopUI/Coin/Text")
        .Child("textCash", &MainLobbyUIController::textCash, "TopUI/Cash/Text")
        .Field("IsAppExitPopupActive", &MainLobbyUIController::IsAppExitPopupActive)
        .Field("isNeedUpdateTopUI", &MainLobbyUIController::isNeedUpdateTopUI);
}

void MainLobbyUIController::Awake() {
    // Comes first because the bars and the popup used below are bound by path, and each use skips
    // a null reference.
    engine::LinkChildren(*this);
    ShowTopBottomUI();
    if (popup)
        popup->HideMessageBox();
    GameData* data = GameData::GetInstance();
    // InitData also answers false when the login already initialised the data, which is the
    // normal way into this screen; only an initialisation that did not happen is a failure.
    if (!data->InitData() && !data->isInitialized && popup)
        popup->ShowMessageBox(LocalManager::GetStr("20025"), LocalManager::GetStr("20001"),
                              nullptr);
}

void MainLobbyUIController::Start() {
    SoundManager::GetInstance()->PlayBGM("BGM_Main");
    if (GameData::myArmy) {
        // The listing hands out copies: the units it names are revived in the army itself.
        std::set<int> notInDeck;
        // Indices are collected first, then matched against armyDatas by armyIndex. A dead unit
        // the listing leaves out, such as one in the deck, stays dead.
        for (const ArmyData& unit : GameData::myArmy->GetArmyDeckData(
                 ArmyListType::OnlyNotTargetDeck, ArmyListSortType::DefaultRecent, 3))
            notInDeck.insert(unit.armyIndex);
        for (ArmyData& unit : GameData::myArmy->armyDatas) {
            if (notInDeck.contains(unit.armyIndex))
                unit.isDead = false;
        }
    }
    if (MoveScene) {
        if (auto* fade = MoveScene->GetComponent<FadeOut>())
            fade->ResetAnim(nullptr);
    }
    // Without setting data the sound manager keeps its current switches.
    if (GameData::mySettingData) {
        SoundManager::GetInstance()->BGMSoundSwitch(GameData::mySettingData->GetBGM());
        SoundManager::GetInstance()->EffectSoundSwitch(GameData::mySettingData->GetEffect());
    }
}

void MainLobbyUIController::Update() {
    // The flag starts true, so the first frame fills the labels. Later changes in cash or coin
    // stay undrawn until the flag is raised again.
    if (isNeedUpdateTopUI) {
        GameData* data = GameData::GetInstance();
        if (textCash)
            textCash->text = platform::Format("{0:N0}", data->Cash());
        if (textCoin)
            textCoin->text = platform::Format("{0:N0}", data->Coin());
        isNeedUpdateTopUI = false;
    }
    // The headless build stands in for the handheld one, where the back key exists.
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape))
        return;
    if (!IsAppExitPopupActive) {
        ShowExitPopup();
        // The flag follows the popup, not the key press: if the popup could not be made it stays
        // false, and the next press tries again instead of cancelling.
        if (ExitPopup)
            IsAppExitPopupActive = true;
    } else {
        Quitcancle();
    }
}

void MainLobbyUIController::ShowExitPopup() {
    if (ExitPopup)
        return;
    engine::GameObject* made = ResourceManager::GetInstance()->Instantiate("prefab/popupSimple");
    PopupSimple* box = made ? made->GetComponent<PopupSimple>() : nullptr;
    // An instance lacking the PopupSimple component is destroyed, so no stray object is left in
    // the scene.
    if (!box) {
        if (made)
            engine::Object::Destroy(made);
        return;
    }
    if (engine::GameObject* canvas = engine::GameObject::Find("Canvas"))
        made->SetParent(canvas, false);
    // Set after parenting, since local values are relative to the parent: this centres the popup
    // on the canvas origin at normal scale.
    made->GetTransform()->SetLocalPosition({0, 0, 0});
    made->GetTransform()->SetLocalScale({1, 1, 1});
    ExitPopup = box;
    box->ShowMessageBoxYesNoTwoButton(
        LocalManager::GetStr("20257"), [this] { Quit(); }, [this] { Quitcancle(); });
}

void MainLobbyUIController::Quit() {
    engine::Application::Quit();
}

// Reached from the popup's second button and from a second back press. The reference must be
// cleared too, because ShowExitPopup does nothing while it is set.
void MainLobbyUIController::Quitcancle() {
    if (ExitPopup)
        engine::Object::Destroy(ExitPopup->GetGameObject());
    ExitPopup = nullptr;
    IsAppExitPopupActive = false;
}

void MainLobbyUIController::ShowTopUI() {
    if (TopUI)
        TopUI->SetActive(true);
}
void MainLobbyUIController::HideTopUI() {
    if (TopUI)
        TopUI->SetActive(false);
}
void MainLobbyUIController::ShowBottomUI() {
    if (BottomUI)
        BottomUI->SetActive(true);
}
void MainLobbyUIController::HideBottomUI() {
    if (BottomUI)
        BottomUI->SetActive(false);
}
void MainLobbyUIController::ShowTopBottomUI() {
    ShowTopUI();
    ShowBottomUI();
}
void MainLobbyUIController::HideTopBottomUI() {
    HideTopUI();
    HideBottomUI();
}

// Only marks the labels, so several calls before the next Update cost one redraw. Other types are
// ignored.
void MainLobbyUIController::NeedUpdateUI(UpdateUIType type) {
    if (type == UpdateUIType::TopUI)
        isNeedUpdateTopUI = true;
}

void MainLobbyUIController::StartLobbyFadeIn() {
    if (!MoveScene)
        return;
    if (auto* fade = MoveScene->GetComponent<FadeIn>())
        fade->ResetAnim(nullptr, false);
}

void MainLobbyUIController::StartLobbyFadeOut() {
    if (!MoveScene)
        return;
    if (auto* fade = MoveScene->GetComponent<FadeOut>())
        fade->ResetAnim(nullptr);
}
