/*
 * Runs the lobby's home panel: it draws the idle-chest gauge and mail badge, offers a rewarded
 * video and opens the panel's popups. Button handlers and server callbacks mostly change state or
 * raise flags, and Update turns those flags into redraws or a follow-up popup on a later frame.
 * Popups pass through ShowPopup, which first resets the view with HideAllPopup; that same reset
 * makes a queued popup due. Server and video callbacks hold a Ref to the panel and test it,
 * because an answer can outlive the panel. Currency changes are passed on to the lobby shell
 * through NeedUpdateUI.
 */
#include "lobby/HomeUIController.h"

#include "common_ui/PopupSimple.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "lobby/MainLobbyUIController.h"
#include "lobby/PopupUIMail.h"
#include "lobby/PopupUINewCharacter.h"
#include "platform/Format.h"
#include "platform/WebRequest.h"
#include "services/AdManager.h"
#include "services/ResourceManager.h"
#include "services/SoundManager.h"
#include "state/EventRequests.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/MailRequests.h"
#include "state/RewardChest.h"
#include "state/ShopRequests.h"
#include "state/UserRewardChest.h"

#include <utility>

ENGINE_REGISTER_COMPONENT(HomeUIController);

void HomeUIController::Reflect(engine::TypeBuilder<HomeUIController>& builder) {
    using H = HomeUIController;
    builder.Field("mainController", &H::mainController)
        .Child("homeUIDefault", &H::homeUIDefault, "Default")
        .Child("homeUIButtonBeginner", &H::homeUIButtonBeginner, "Default/BeginnerButton/Text")
        .Child("homeUIButtonPremium", &H::homeUIButtonPremium, "Default/PremiumButton/Text")
        .Child("homeUIEventButtonName", &H::homeUIEventButtonName, "Default/EventButton/Text")
        .Child("homeUIRankButtonName", &H::homeUIRankButtonName, "Default/RankButton/Text")
        .Child("homeUIMissionButtonName", &H::homeUIMissionButtonName, "Default/MissionButton/Text")
        .Child("homeUIIdleChestName", &H::homeUIIdleChestName, "Default/IdleChest/Name")
        .Child("homeUIIdleChestText", &H::homeUIIdleChestText, "Default/IdleChest/Text")
        .Child("homeUIIdleChestFrontBar", &H::homeUIIdleChestFrontBar,
               "Default/IdleChest/Gauge/Front")
        .Child("homeMailNumber", &H::homeMailNumber, "Default/MailButton/Badge")
        .Child("homeMailNumberText", &H::homeMailNumberText, "Default/MailButton/Badge/Text")
        .Child("popup", &H::popup, "PopupSimple")
        .Child("popupUICanvas", &H::popupUICanvas, "PopupCanvas")
        .Child("adUICanvas", &H::adUICanvas, "AdBalloon")
        .Child("adBallonImage", &H::adBallonImage, "AdBalloon")
        .Child("mailButton", &H::mailButton, "Default/MailButton")
        .Child("collectButton", &H::collectButton, "Default/IdleChest/CollectButton")
        .Child("eventButton", &H::eventButton, "Default/EventButton")
        .Child("rankButton", &H::rankButton, "Default/RankButton")
        .Child("missionButton", &H::missionButton, "Default/MissionButton")
        .Child("chestButton", &H::chestButton, "Default/ChestButton")
        .Child("chestOpenButton", &H::chestOpenButton, "Default/ChestOpenButton")
        .Child("balloonButton", &H::balloonButton, "AdBalloon")
        .Field("chestCode", &H::chestCode)
        .Field("isNeedUpdateChest", &H::isNeedUpdateChest)
        .Field("isNeedUpdateMail", &H::isNeedUpdateMail);
}

void HomeUIController::Awake() {
    engine::LinkChildren(*this);
}

// Buttons missing from the prefab are skipped. The bindings are made on each enable, to match
// BindWhileEnabled, so they must not be moved to Start, which would not renew them.
void HomeUIController::OnEnable() {
    const std::pair<engine::Button*, void (HomeUIController::*)()> buttons[] = {
        {mailButton.Get(), &HomeUIController::ShowMailPopup_Clicked},
        {eventButton.Get(), &HomeUIController::ShowAttendance},
        {rankButton.Get(), &HomeUIController::ShowRank},
        {missionButton.Get(), &HomeUIController::ShowMission},
        {balloonButton.Get(), &HomeUIController::OnAdballonClick},
    };
    for (const auto& [button, handler] : buttons) {
        if (button)
            BindWhileEnabled(button->onClick, [this, h = handler] { (this->*h)(); });
    }
    if (collectButton)
        BindWhileEnabled(collectButton->onClick, [this] { CollectIdleChest_Clicked(false); });
    // Chest() is called inside the handler, so each click looks up the chest for the current
    // chestCode instead of one remembered from binding time.
    if (chestButton)
        BindWhileEnabled(chestButton->onClick, [this] { OpenRewardChestPopup(Chest()); });
    if (chestOpenButton)
        BindWhileEnabled(chestOpenButton->onClick, [this] { RewardChestOpenOnReceive(Chest()); });
}

// InitUI has to come before the balloon routine: it hides the balloon, which the routine may show
// as soon as it starts. The requests sent here answer later through their own callbacks.
void HomeUIController::Start() {
    InitUI();
    if (popup)
        popup->HideMessageBox();
    CheckAttendance();
    ShowImageNotices(0, 0, 0, 128, 5000);
    RefreshUIs();
    StartCoroutine("ShowAdBalloon", ShowAdBalloon());
}

void HomeUIController::Update() {
    // Restarting the routine whenever none is waiting gives the gauge its one-second rhythm. The
    // flags below serve redraws that should not wait for it, and each is cleared before its
    // drawing.
    if (!isWaitingChestTIme)
        StartCoroutine("WaitChestTime", WaitChestTime());
    if (isNeedUpdateChest) {
        isNeedUpdateChest = false;
        DrawChestGauge();
    }
    if (isNeedUpdateMail) {
        isNeedUpdateMail = false;
        DrawMailBadge();
    }
    if (isShowNextPopup) {
        // nextPopup is emptied before ShowPopup runs, because ShowPopup calls HideAllPopup, which
        // raises isShowNextPopup again while a popup is still queued. Without the exchange the
        // mail popup would be rebuilt every frame.
        const HidePopupNextUI next = std::exchange(nextPopup, HidePopupNextUI::None);
        isShowNextPopup = false;
        if (next == HidePopupNextUI::MailPopup)
            ShowPopup(HomeUIPopup::Mail);
    }
}

// The flag goes up before the wait, so Update starts no second timer meanwhile, and comes down
// only after the redraw.
engine::Routine HomeUIController::WaitChestTime() {
    isWaitingChestTIme = true;
    co_await engine::WaitForSeconds(1.0);
    DrawChestGauge();
    isWaitingChestTIme = false;
}

void HomeUIController::InitUI() {
    const std::pair<engine::Text*, const char*> labels[] = {
        {homeUIButtonBeginner.Get(), "20020"},    {homeUIButtonPremium.Get(), "20021"},
        {homeUIEventButtonName.Get(), "20154"},   {homeUIRankButtonName.Get(), "20155"},
        {homeUIMissionButtonName.Get(), "20035"},
    };
    for (const auto& [label, key] : labels) {
        if (label)
            label->text = LocalManager::GetStr(key);
    }
    if (adUICanvas)
        adUICanvas->SetActive(false);
    // Passing false matters: HideAllPopup(true) calls InitUI, so true here would recurse without
    // end.
    HideAllPopup(false);
    DrawChestGauge();
    InitChestUI();
    DrawMailBadge();
    isWaitingChestTIme = false;
}

void HomeUIController::InitChestUI() {
    if (homeUIIdleChestName)
        homeUIIdleChestName->text = LocalManager::GetStr("20108");
}

// A full day, 1440 minutes, fills the gauge. The bar is scaled about its centre and then shifted
// left by half the missing width, so its left end stays put. At 720 minutes f is 0.5: the text
// reads "500 / 1000", the bar is 90 wide and sits at x = -45, spanning -90 to 0. The bar stays
// inside its frame for minutes from 0 to 1440.
void HomeUIController::DrawChestGauge() {
    const float f = static_cast<float>(GameData::GetInstance()->GetIdleChestMinute()) / 1440.0f;
    if (homeUIIdleChestText)
        homeUIIdleChestText->text = platform::Format("{0:0} / 1000", f * 1000.0f);
    if (homeUIIdleChestFrontBar) {
        homeUIIdleChestFrontBar->SetLocalScale({f, 1, 1});
        homeUIIdleChestFrontBar->SetLocalPosition({(1 - f) * kGaugeWidth * -0.5f, 0, 0});
    }
}

// Draws the count already held in GameData and asks the server for nothing; RefreshUIs does that.
// At zero the badge is hidden and its old text left in place.
void HomeUIController::DrawMailBadge() {
    const int count = GameData::GetInstance()->mailCount;
    if (!homeMailNumber)
        return;
    homeMailNumber->SetActive(count > 0);
    if (count > 0 && homeMailNumberText)
        homeMailNumberText->text = platform::Format("{0}", count);
}

void HomeUIController::RefreshUIs() {
    engine::Ref<HomeUIController> self(this);
    GameData::GetInstance()->Send(MailRequests::GetMailCountFromServer{},
                                  [self](const WebRequestPtr&, bool ok) {
                                      if (self && ok)
                                          self->DrawMailBadge();
                                  });
}

// Attendance data already in GameData means no request and no popup, so the check acts only while
// that data is absent.
void HomeUIController::CheckAttendance() {
    GameData* data = GameData::GetInstance();
    if (data->myAttendance)
        return;
    engine::Ref<HomeUIController> self(this);
    data->Send(EventRequests::GetAttendanceInfoFromServer{},
               [self](const WebRequestPtr& www, bool ok) {
                   if (self)
                       self->AttendanceInfoCallback(www, ok);
               });
}

// Only the first userInfo entry is looked at. A failed request, or an answer without entries, ends
// silently.
void HomeUIController::AttendanceInfoCallback(const WebRequestPtr&, bool isSuccess) {
    const auto& attendance = GameData::GetInstance()->myAttendance;
    if (!isSuccess || !attendance || !attendance->userInfo || attendance->userInfo->empty())
        return;
    if (attendance->userInfo->front().isTakeReward != 1)
        ShowPopup(HomeUIPopup::Attendance);
}

void HomeUIController::ShowImageNotices(float, float, float, float, long) {}

// Polls once a second until a video is ready, then shows the balloon once. After the wait the
// changed status ends the loop, as does a reward already credited, so the routine never runs on
// beside a visible balloon.
engine::Routine HomeUIController::ShowAdBalloon() {
    GameData* data = GameData::GetInstance();
    while (true) {
        if (AdManager::Instance().isServiceAdReady && adBallonStatus == AdBallonShow::NotShow &&
            !data->isAdBallonWatched) {
            if (adUICanvas)
                adUICanvas->SetActive(true);
            adBallonStatus = AdBallonShow::Showing;
        }
        co_await engine::WaitForSeconds(1.0);
        if (adBallonStatus != AdBallonShow::NotShow || data->isAdBallonWatched)
            break;
    }
}

void HomeUIController::OnAdballonClick() {
    if (!popup)
        return;
    popup->ShowMessageBoxYesNoTwoButton(
        platform::Format(LocalManager::GetStr("20330"), kAdBalloonCash),
        [this] { ShowAdballonAD(); }, nullptr);
}

void HomeUIController::ShowAdballonAD() {
    engine::Ref<HomeUIController> self(this);
    AdManager& ads = AdManager::Instance();
    // Both callbacks are set before the video is requested, so its outcome finds them in place
    // however early it comes.
    ads.successCallback = [self] {
        if (self)
            self->WatchADCompleted();
    };
    ads.failureCallback = [self](const std::string& error) {
        if (self)
            self->WatchADFailed(error);
    };
    // The balloon stays while no video can be shown, so the offer is not lost.
    if (!ads.isShowServiceAd || !ads.ShowVideoADService()) {
        ShowNotice(LocalManager::GetStr("20118"));
        return;
    }
    if (adUICanvas)
        adUICanvas->SetActive(false);
    // Set as soon as the video is accepted, not when it finishes, so a video that fails later does
    // not bring the balloon back.
    adBallonStatus = AdBallonShow::AlreadyWatched;
}

void HomeUIController::WatchADCompleted() {
    engine::Ref<HomeUIController> self(this);
    // The jewels count once the server took them: a refusal books nothing.
    GameData::GetInstance()->UpdateEarnCurrency(
        [self](const WebRequestPtr& request) {
            const bool taken = request && request->Succeeded();
            if (taken) {
                // Booked before the panel is tested: the server has already taken the jewels into
                // account, so the local balance must follow even if the panel is gone. Only the
                // notices and the shell's redraw need the panel.
                GameData* data = GameData::GetInstance();
                data->EarnCash(kAdBalloonCash);
                data->isAdBallonWatched = true;
            }
            if (!self)
                return;
            if (!taken) {
                self->ShowNotice(LocalManager::GetStr("20036") + (request ? request->Error() : ""));
                return;
            }
            self->ShowNotice(LocalManager::GetStr("20120"));
            if (self->mainController)
                self->mainController->NeedUpdateUI(UpdateUIType::TopUI);
        },
        0, kAdBalloonCash);
}

void HomeUIController::WatchADFailed(const std::string& errorMessage) {
    ShowNotice(platform::Format("{0}\n(Error:{1})", LocalManager::GetStr("20119"), errorMessage));
}

// Without the message box the message is dropped, so callers need no check of their own.
void HomeUIController::ShowNotice(const std::string& message) {
    if (popup)
        popup->ShowMessageBox(message, LocalManager::GetStr("20001"), nullptr);
}

void HomeUIController::CollectIdleChest_Clicked(bool isAdWatched) {
    engine::Ref<HomeUIController> self(this);
    GameData::GetInstance()->CollectIdleChest(
        [self](const WebRequestPtr& request) {
            if (!self)
                return;
            if (!request || !request->Succeeded()) {
                self->ShowNotice(LocalManager::GetStr("20026") + (request ? request->Error() : ""));
                return;
            }
            // The money and the collection time change when the server took the collection.
            self->isNeedUpdateChest = true;
            if (self->mainController)
                self->mainController->NeedUpdateUI(UpdateUIType::TopUI);
        },
        isAdWatched);
    // Runs without waiting for the server's answer: the view is reset at once, and the callback
    // asks for another redraw when the collection has succeeded.
    HideAllPopup(false);
    if (mainController)
        mainController->NeedUpdateUI(UpdateUIType::TopUI);
    isNeedUpdateChest = true;
}

// Null while no chest data is loaded, so the callers have to accept a null chest.
RewardChest* HomeUIController::Chest() const {
    return GameData::myRewardChest ? GameData::myRewardChest->GetRewardChest(chestCode) : nullptr;
}

void HomeUIController::OpenRewardChestPopup(const RewardChest* targetChest) {
    if (!targetChest || targetChest->count <= 0) {
        ShowNotice(LocalManager::GetStr("20143"));
        return;
    }
    ShowPopup(targetChest->pkgCode == RewardChest::kNormalChest ? HomeUIPopup::ChestBoxBasic
                                                                : HomeUIPopup::ChestBoxEpic);
}

void HomeUIController::RewardChestOpenOnReceive(const RewardChest* targetChest) {
    // A null chest counts as price 0, so targetChest is known to be non-null wherever it is read
    // below. The cash test comes first and spares a request the player cannot pay for; the request
    // also needs a server time, and without one only a notice appears.
    const int price = targetChest ? targetChest->GetPaidOpenCashPrice() : 0;
    GameData* data = GameData::GetInstance();
    if (price > 0) {
        const auto time = data->ServerTime().ToFileTime();
        if (data->Cash() < price) {
            ShowNotice(LocalManager::GetStr("20016"));
        } else if (!time) {
            ShowNotice(LocalManager::GetStr("20036"));
        } else {
            engine::Ref<HomeUIController> self(this);
            data->Send(
                ShopRequests::UpdateOpenGachaBox{
                    .pkgCode = targetChest->pkgCode, .slotTimeLong = *time, .currency = price},
                [self](const WebRequestPtr& request) {
                    if (!self)
                        return;
                    if (!request || !request->Succeeded()) {
                        self->ShowNotice(LocalManager::GetStr("20036") +
                                         (request ? request->Error() : ""));
                        return;
                    }
                    if (self->mainController)
                        self->mainController->NeedUpdateUI(UpdateUIType::TopUI);
                });
        }
    }
    InitChestUI();
}

void HomeUIController::HideIdleChestPopup() {
    HideAllPopup(false);
    isNeedUpdateChest = true;
}

// Destroying the mail popup and clearing its ref makes the next opening build a new one, while the
// received-character popup is kept for reuse. A queued popup is only marked as due here; Update
// opens it, so closing one popup does not open another inside the same call.
void HomeUIController::HideAllPopup(bool isInitHomeUI) {
    if (homeUIDefault)
        homeUIDefault->SetActive(true);
    if (popupMail) {
        engine::Object::Destroy(popupMail->GetGameObject());
        popupMail = nullptr;
    }
    if (mainController) {
        mainController->isNeedUpdateTopUI = true;
        mainController->ShowTopBottomUI();
    }
    if (isInitHomeUI)
        InitUI();
    // Example: a character popup shown with MailPopup as `next` closes through its callback, which
    // lands here; the flag goes up, and the next Update opens the mail popup.
    if (nextPopup != HidePopupNextUI::None)
        isShowNextPopup = true;
}

namespace {

/// Puts a popup of the panel under its popup canvas and shows it.
void Place(engine::GameObject* object, engine::GameObject* canvas) {
    // Parenting comes first, then position and scale are reset relative to the new parent, and the
    // object is activated last so it appears already in place.
    if (canvas)
        object->SetParent(canvas, false);
    object->GetTransform()->SetLocalPosition({0, 0, 0});
    object->GetTransform()->SetLocalScale({1, 1, 1});
    object->SetActive(true);
}

}  // namespace

// Kinds other than NewCharacter and Mail have no branch, so for them the call only resets the
// view, which also closes an open mail popup. A prefab that lacks the expected component is
// destroyed again, so no stray object is left behind.
void HomeUIController::ShowPopup(HomeUIPopup kind, int characterIndex, bool isNewCharacter) {
    if (homeUIDefault)
        homeUIDefault->SetActive(false);
    HideAllPopup(false);
    engine::Ref<HomeUIController> self(this);
    if (kind == HomeUIPopup::NewCharacter) {
        if (!popupNewCharacter) {
            engine::GameObject* made = ResourceManager::GetInstance()->Instantiate(
                "prefab/LobbyUI/popup/NewCharacterPopup");
            popupNewCharacter = made ? made->GetComponent<PopupUINewCharacter>() : nullptr;
            if (!popupNewCharacter) {
                if (made)
                    engine::Object::Destroy(made);
                return;
            }
            // Inside the creation branch, so the sound plays when the popup is first built and not
            // when the kept one is shown again.
            SoundManager::GetInstance()->PlayEffectSound("UI_Gacha2");
        }
        popupNewCharacter->InitUI(
            [self](bool init) {
                if (self)
                    self->HideAllPopup(init);
            },
            characterIndex, isNewCharacter);
        Place(popupNewCharacter->GetGameObject(), popupUICanvas.Get());
    } else if (kind == HomeUIPopup::Mail) {
        if (!popupMail) {
            engine::GameObject* made =
                ResourceManager::GetInstance()->Instantiate("prefab/LobbyUI/popup/MailPopup");
            popupMail = made ? made->GetComponent<PopupUIMail>() : nullptr;
            if (!popupMail) {
                if (made)
                    engine::Object::Destroy(made);
                return;
            }
        }
        // InitUI may close the popup, which clears popupMail. The raw pointer is kept so that the
        // test below can tell whether the same popup is still open; it is compared before it is
        // used.
        PopupUIMail* mail = popupMail.Get();
        mail->InitUI(this);
        // Without a user id the popup closed itself again.
        if (popupMail.Get() == mail)
            Place(mail->GetGameObject(), popupUICanvas.Get());
    }
}

void HomeUIController::ShowNewCharacterPopup(int characterIndex, bool isNewCharacter,
                                             HidePopupNextUI next) {
    // The order matters: ShowPopup runs HideAllPopup, which could mark an earlier queued popup as
    // due. Lowering the flag and storing `next` afterwards makes the new one wait until this popup
    // is dismissed.
    ShowPopup(HomeUIPopup::NewCharacter, characterIndex, isNewCharacter);
    isShowNextPopup = false;
    nextPopup = next;
}

void HomeUIController::TestIngameScene() {
    engine::SceneManager::LoadScene("StageScene");
}
