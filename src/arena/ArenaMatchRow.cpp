#include "arena/ArenaMatchRow.h"

#include "arena/ArenaMatchItem.h"
#include "arena/HeroArenaMatchItem.h"
#include "battle/PickingManager.h"
#include "common_ui/AnotherPlayerInfoOpener.h"
#include "common_ui/LobbyHub.h"
#include "common_ui/ProfilePicture.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "platform/Format.h"
#include "platform/WebRequest.h"
#include "state/ArenaRequests.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/ModeManager.h"

namespace {

void OpenNoTicketNotice() {
    if (LobbyHub* hub = LobbyHub::Find())
        hub->OpenNopticePopup(LocalManager::GetStr("20382"), LocalManager::GetStr("20001"),
                              nullptr);
}

}  // namespace

template <class Ladder>
void ArenaMatchRow<Ladder>::ReflectRow(engine::TypeBuilder<typename Ladder::MatchItem>& builder) {
    using Row = ArenaMatchRow<Ladder>;
    builder.Child("_portrait", &Row::_portrait, "Portrait")
        .Child("_frame", &Row::_frame, "Portrait/Frame")
        .Child("_name", &Row::_name, "Name")
        .Child("_battlePower", &Row::_battlePower, "Power/Text")
        .Child("_score", &Row::_score, "Point/Text")
        .Child("_matchBtnText", &Row::_matchBtnText, "StartBtn/Text")
        .Child("_matchBtn", &Row::_matchBtn, "StartBtn")
        .Child("_infoBtn", &Row::_infoBtn, "Bg");
}

template <class Ladder>
void ArenaMatchRow<Ladder>::Awake() {
    engine::LinkChildren(*this);
    if (_portrait)
        templatePortrait_ = _portrait->sprite;
    if (_frame)
        templateFrame_ = _frame->sprite;
}

template <class Ladder>
void ArenaMatchRow<Ladder>::OnEnable() {
    if (_matchBtn)
        BindWhileEnabled(_matchBtn->onClick, [this] { ClickMatchBtn(); });
    if (_infoBtn)
        _infoBtn->interactable = false;
}

template <class Ladder>
void ArenaMatchRow<Ladder>::SetItem(const PvpMatchRival& rival) {
    _rival = rival;
    if (_name) {
        // Another player's text: shown as written, never as markup.
        _name->supportRichText = false;
        _name->text = rival.nickname;
    }
    if (_battlePower)
        _battlePower->text = platform::Format("{0:#,0}", rival.power);
    if (_score)
        _score->text = std::to_string(rival.score);
    if (_matchBtnText)
        _matchBtnText->text = LocalManager::GetStr("20244");
    if (_portrait) {
        auto sprite = ProfilePicture::Of(rival.icon);
        _portrait->sprite = sprite ? sprite : templatePortrait_;
    }
    if (_frame) {
        auto sprite = ProfilePicture::Of(rival.borderline);
        _frame->sprite = sprite ? sprite : templateFrame_;
    }
}

template <class Ladder>
void ArenaMatchRow<Ladder>::ClickMatchBtn() {
    if (checking_ || !_rival)
        return;
    if (Ladder::Tickets() <= 0) {
        OpenNoTicketNotice();
        return;
    }
    checking_ = true;
    engine::Ref<ArenaMatchRow<Ladder>> self(this);
    const bool sent = Ladder::RequestTicketCheck([self](const WebRequestPtr& www) {
        if (self)
            self->TicketChecked(www);
    });
    if (!sent)
        checking_ = false;
}

template <class Ladder>
void ArenaMatchRow<Ladder>::TicketChecked(const WebRequestPtr& www) {
    checking_ = false;
    const bool granted = www && www->Result() == platform::WebRequestResult::Success &&
                         ArenaRequests::ReadTicketGranted(www->Text());
    if (!granted || !_rival) {
        OpenNoTicketNotice();
        return;
    }
    // The battle side reads these three when the scene loads, in this order of setting.
    GameData::GetInstance()->SetCurrentMatchRival(*_rival);
    ModeManager::GetInstance()->ModeType = Ladder::kBattleMode;
    PickingManager::GetInstance()->CurrentDeckIndex = static_cast<int>(Ladder::kBattleDeck);
    engine::SceneManager::LoadScene("StageScene");
}

template <class Ladder>
void ArenaMatchRow<Ladder>::ClickInfoBtn() {
    if (_rival)
        AnotherPlayerInfoOpener::Open(_rival->usn);
}

template class ArenaMatchRow<ArenaLadder>;
template class ArenaMatchRow<HeroArenaLadder>;
