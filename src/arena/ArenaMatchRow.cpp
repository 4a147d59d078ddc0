#include "arena/ArenaMatchRow.h"

#include "arena/ArenaMatchItem.h"
#include "arena/ArenaRowParts.h"
#include "arena/HeroArenaMatchItem.h"
#include "common_ui/AnotherPlayerInfoOpener.h"
#include "common_ui/ProfilePicture.h"
#include "engine/core/Reflection.h"
#include "platform/Format.h"
#include "state/GameData.h"
#include "state/LocalManager.h"

namespace {}  // namespace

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
    templates_.Keep(_portrait.Get(), _frame.Get());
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
        _portrait->sprite = sprite ? sprite : templates_.portrait;
    }
    if (_frame) {
        auto sprite = ProfilePicture::Of(rival.borderline);
        _frame->sprite = sprite ? sprite : templates_.frame;
    }
}

template <class Ladder>
void ArenaMatchRow<Ladder>::ClickMatchBtn() {
    if (checking_ || !_rival)
        return;
    if (Ladder::Tickets() <= 0) {
        ArenaRowFight<Ladder>::OpenNoTicketNotice();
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
    if (!ArenaRowFight<Ladder>::Granted(www) || !_rival) {
        ArenaRowFight<Ladder>::OpenNoTicketNotice();
        return;
    }
    // The battle side reads these three when the scene loads, in this order of setting.
    GameData::GetInstance()->SetCurrentMatchRival(*_rival);
    ArenaRowFight<Ladder>::StartBattle();
}

template <class Ladder>
void ArenaMatchRow<Ladder>::ClickInfoBtn() {
    if (_rival)
        AnotherPlayerInfoOpener::Open(_rival->usn);
}

template class ArenaMatchRow<ArenaLadder>;
template class ArenaMatchRow<HeroArenaLadder>;
