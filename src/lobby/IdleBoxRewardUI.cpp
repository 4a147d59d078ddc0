/*
 * Drives the popup that shows what the idle chest holds and sends the request to collect it. SetUI
 * repaints it from GameData, so the popup keeps no amounts of its own. Both ways of collecting
 * meet in Collect: the open button calls it and hides the popup at once, while the video path
 * calls it from WatchADCompleted and leaves the popup up until the answer. That answer passes
 * through CollectIdleChestCallback, which refreshes the lobby and repaints the popup if it is
 * still shown. Hiding the popup restarts the chest object's fill check, which the opening tap had
 * stopped.
 */
#include "lobby/IdleBoxRewardUI.h"

#include "engine/core/Reflection.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "lobby/ChestVideo.h"
#include "lobby/IdleChestObject.h"
#include "lobby/UIManager.h"
#include "platform/Format.h"
#include "platform/WebRequest.h"
#include "services/SoundManager.h"
#include "state/EventRequests.h"
#include "state/GameData.h"
#include "state/LocalManager.h"

ENGINE_REGISTER_COMPONENT(IdleBoxRewardUI);

void IdleBoxRewardUI::Reflect(engine::TypeBuilder<IdleBoxRewardUI>& builder) {
    builder.Base<LobbyWindow>()
        .Child("_boxImage", &IdleBoxRewardUI::_boxImage, "BoxImage")
        .Child("_coinTimeText", &IdleBoxRewardUI::_coinTimeText, "DateBg/Text")
        .Child("_jewelCountText", &IdleBoxRewardUI::_jewelCountText, "RewardJewel/Text")
        .Child("_coinCountText", &IdleBoxRewardUI::_coinCountText, "RewardCoin/Text")
        .Child("_openBtn", &IdleBoxRewardUI::_openBtn, "OpenBtn")
        .Child("_commercialBtn", &IdleBoxRewardUI::_commercialBtn, "CommercialBtn")
        .Child("_clostBtn", &IdleBoxRewardUI::_clostBtn, "ExitBtn")
        .Child("_coinBonusObj", &IdleBoxRewardUI::_coinBonusObj, "GoldPetBonus")
        .Child("_jewelBonusObj", &IdleBoxRewardUI::_jewelBonusObj, "JewelPetBonus")
        .Child("_coinBonusText", &IdleBoxRewardUI::_coinBonusText, "GoldPetBonus/Text")
        .Child("_jewelBonusText", &IdleBoxRewardUI::_jewelBonusText, "JewelPetBonus/Text")
        .Child("_coinVIPObj", &IdleBoxRewardUI::_coinVIPObj, "GoldVIPBonus")
        .Child("_jewelVIPObj", &IdleBoxRewardUI::_jewelVIPObj, "JewelVIPBonus")
        .Child("_coinVIPText", &IdleBoxRewardUI::_coinVIPText, "GoldVIPBonus/Text")
        .Child("_jewelVIPText", &IdleBoxRewardUI::_jewelVIPText, "JewelVIPBonus/Text")
        .Field("_idleChest", &IdleBoxRewardUI::_idleChest);
}

void IdleBoxRewardUI::Awake() {
    engine::LinkChildren(*this);
    // Bonus groups start hidden; SetUI and PetBonus later show the ones that apply.
    for (auto* object : {&_coinBonusObj, &_jewelBonusObj, &_coinVIPObj, &_jewelVIPObj}) {
        if (*object)
            (*object)->SetActive(false);
    }
}

void IdleBoxRewardUI::OnEnable() {
    LobbyWindow::OnEnable();
    const std::pair<engine::Button*, void (IdleBoxRewardUI::*)()> buttons[] = {
        {_clostBtn.Get(), &IdleBoxRewardUI::ClickCloseBtn},
        {_openBtn.Get(), &IdleBoxRewardUI::ClickOpenBtn},
        {_commercialBtn.Get(), &IdleBoxRewardUI::ClickCommercialBtn},
    };
    // An unlinked button is skipped. The member pointer is copied into the lambda because the
    // local table is gone by the time a click arrives.
    for (const auto& [button, handler] : buttons) {
        if (button)
            BindWhileEnabled(button->onClick, [this, h = handler] { (this->*h)(); });
    }
    ChestVideo::Listen(*this);
}

void IdleBoxRewardUI::OnDisable() {
    LobbyWindow::OnDisable();
    // Ends the listening begun in OnEnable, so the two calls must stay paired.
    ChestVideo::Stop();
    // The tap that opened the popup stopped the chest's coroutine; without this restart the chest
    // would keep its old look.
    if (_idleChest)
        _idleChest->RestartRoutine();
}

void IdleBoxRewardUI::SetUI() {
    GameData* data = GameData::GetInstance();
    if (_coinCountText)
        _coinCountText->text =
            platform::Format("x{0:#,###0}", data->GetIdleChestCoin(false, true, true));
    if (_jewelCountText)
        _jewelCountText->text =
            platform::Format("x{0:#,###0}", data->GetIdleChestCash(false, true, true));
    // The buttons are judged by amounts fetched with all three flags false, while the labels above
    // pass true for the last two. The calls are not interchangeable.
    const bool any = data->GetIdleChestCoin(false, false, false) != 0 ||
                     data->GetIdleChestCash(false, false, false) != 0;
    const std::pair<engine::Button*, const char*> looks[] = {
        {_openBtn.Get(), any ? "Sprites/Common/Post_YellowButton" : "Sprites/Common/DisableButton"},
        {_commercialBtn.Get(),
         any ? "Sprites/Popup/PopUp_BlueLineButton" : "Sprites/Popup/Popup_GrayLineButton"},
    };
    for (const auto& [button, sprite] : looks) {
        if (!button)
            continue;
        // This also lifts the lock set in WatchADCompleted: the repaint after the answer enables
        // the buttons again if the chest still holds something.
        button->interactable = any;
        if (auto* image = button->GetGameObject()->GetComponent<engine::Image>())
            image->sprite = engine::Resources::Load<engine::Sprite>(sprite);
    }
    const platform::TimeSpan span = data->GetIdleChestTime();
    std::string time;
    // The largest unit present decides the form, and smaller units are kept even at zero. Days 1,
    // Hours 0, Minutes 5 gives "1d 0h 5m"; no days, Hours 3, Minutes 7 gives "3h 7m"; an empty
    // span gives "0m".
    if (span.Days() > 0) {
        time = platform::Format("{0}{1} {2}{3} {4}{5}", span.Days(), "d", span.Hours(), "h",
                                span.Minutes(), "m");
    } else if (span.Hours() > 0) {
        time = platform::Format("{0}{1} {2}{3}", span.Hours(), "h", span.Minutes(), "m");
    } else {
        time = platform::Format("{0}{1}", span.Minutes(), "m");
    }
    if (_coinTimeText)
        _coinTimeText->text = time;
    PetBonus();
    const bool vip = data->is_purchased_vip;
    if (_coinVIPObj)
        _coinVIPObj->SetActive(vip);
    if (_jewelVIPObj)
        _jewelVIPObj->SetActive(vip);
    if (vip) {
        if (_coinVIPText)
            _coinVIPText->text = "+" + std::to_string(data->GetIdleCoinVIPBonus());
        if (_jewelVIPText)
            _jewelVIPText->text = "+" + std::to_string(data->GetIdleCashVIPBonus());
    }
}

// Hides both pet groups before showing those that apply, so a repaint also drops a bonus that no
// longer holds. Pet argument 2 goes with the coin group and 1 with the jewel group.
void IdleBoxRewardUI::PetBonus() {
    GameData* data = GameData::GetInstance();
    if (_coinBonusObj)
        _coinBonusObj->SetActive(false);
    if (_jewelBonusObj)
        _jewelBonusObj->SetActive(false);
    if (data->HasIdleChestPet(2) && _coinBonusObj) {
        _coinBonusObj->SetActive(true);
        if (_coinBonusText)
            _coinBonusText->text = "+" + std::to_string(data->GetIdleCoinPetBonus());
    }
    if (data->HasIdleChestPet(1) && _jewelBonusObj) {
        _jewelBonusObj->SetActive(true);
        if (_jewelBonusText)
            _jewelBonusText->text = "+" + std::to_string(data->GetIdleCashPetBonus());
    }
}

void IdleBoxRewardUI::Collect(bool isAdWatched) {
    // Only the answer clears this flag, so a second call before then sends no request, asks for no
    // missions and plays no sound.
    if (collecting_)
        return;
    collecting_ = true;
    GameData* data = GameData::GetInstance();
    // The answer may come after the popup is destroyed, so the callbacks hold a Ref and test it
    // before touching any member.
    engine::Ref<IdleBoxRewardUI> self(this);
    data->CollectIdleChest(
        [self, isAdWatched](const WebRequestPtr& request) {
            if (!self)
                return;
            self->collecting_ = false;
            self->CollectIdleChestCallback(request);
            // Only the video path goes on to the notice; after a plain collection ClickOpenBtn has
            // already hidden the popup.
            if (!isAdWatched || !request || !request->Succeeded())
                return;
            if (UIManager* hub = UIManager::FindInScene())
                hub->OpenNopticePopup(LocalManager::GetStr("20120"), LocalManager::GetStr("20003"),
                                      [self] {
                                          if (self)
                                              self->ClickCloseBtn();
                                      });
        },
        isAdWatched);
    // The mission request and the sound follow the sending of the collection and do not wait for
    // its callback.
    data->Send(EventRequests::RequestGetMissionIdleBox{}, &GameData::EmptyCallback);
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_boxopen");
}

// The popup hides without waiting for the server. It still exists while hidden, so the answer
// reaches it, clears the flag and refreshes the lobby.
void IdleBoxRewardUI::ClickOpenBtn() {
    Collect(false);
    ClickCloseBtn();
}

void IdleBoxRewardUI::ClickCommercialBtn() {
    ChestVideo::Show();
}

void IdleBoxRewardUI::WatchADCompleted(const std::string&, const platform::AdReward&) {
    // The popup stays open until the server's answer; meanwhile the chest it shows is not
    // collected a second time.
    for (engine::Button* button : {_openBtn.Get(), _commercialBtn.Get()}) {
        if (button)
            button->interactable = false;
    }
    Collect(true);
}

void IdleBoxRewardUI::WatchADFailed(const std::string&, const std::string&) {
    ChestVideo::NoticeFailed();
}

void IdleBoxRewardUI::CollectIdleChestCallback(const WebRequestPtr& request) {
    UIManager* hub = UIManager::FindInScene();
    // A null request counts as a failure and is reported with an empty error text.
    if (!request || !request->Succeeded()) {
        if (hub)
            hub->OpenRequestFailedNotice(request ? request->Error() : std::string());
    } else if (hub) {
        // The money and the chest changed with the server's answer: the bars and badges follow.
        hub->EventReceivableCheck();
        hub->ResetMainLobbyCurrency();
    }
    // After a plain collection the popup is normally hidden by now, and the repaint is skipped.
    if (IsShown())
        SetUI();
}

// Deactivating the object runs OnDisable, which does the cleanup, so closing needs no other step.
void IdleBoxRewardUI::ClickCloseBtn() {
    GetGameObject()->SetActive(false);
}
