/*
 * Shows one battle of the record and starts a revenge from it. SetItem copies the battle into
 * _rival, looks up icon, sign and colour from attack flag and result, and decides whether the
 * revenge button is visible. A press goes through ClickRevengeBtn, which checks the tickets, takes
 * lock_ and asks the server; TicketChecked releases the lock and, if the ticket was granted, puts
 * the opponent into GameData and starts the battle. Both buttons work from the copy in _rival, so
 * they do nothing before the first SetItem.
 */
#include "arena/ArenaRevengeRow.h"

#include <string>

#include "arena/ArenaRevengeItem.h"
#include "arena/ArenaRowParts.h"
#include "arena/HeroArenaRevengeItem.h"
#include "common_ui/AnotherPlayerInfoOpener.h"
#include "common_ui/OtherPlayerText.h"
#include "common_ui/ProfilePicture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/io/Resources.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/PvpMatchRival.h"

namespace {

// How a battle's result reads in its row.
struct RevengeResultLook {
    const char* icon;
    char sign;  // '+', '-' or 0 for none
    bool win;   // the win colour (else the lose colour)
};

// The look of a battle: nullptr for a combination that changes nothing.
const RevengeResultLook* LookOfRevengeResult(int isAttack, float battleResult) {
    // The looks have static storage, so the address returned stays valid after the function ends.
    static constexpr RevengeResultLook kAttackWin{"Sprites/Arena/ArenaRecordBattle_AttackWin", '+',
                                                  true};
    static constexpr RevengeResultLook kAttackLose{"Sprites/Arena/ArenaRecordBattle_AttackLose",
                                                   '-', false};
    static constexpr RevengeResultLook kDefenseWin{"Sprites/Arena/ArenaRecordBattle_DefenseWin",
                                                   '+', true};
    static constexpr RevengeResultLook kDefenseLose{"Sprites/Arena/ArenaRecordBattle_DefenseLose",
                                                    '-', false};
    // Sign 0 makes SetItem write the bare number, and a draw uses the win colour.
    static constexpr RevengeResultLook kDraw{"Sprites/Arena/ArenaRecordBattle_DrawIcon", 0, true};
    // The result is the attacker's: a defence is won when the attacker lost.
    if (battleResult == 0.5f && (isAttack == 1 || isAttack == 0))
        return &kDraw;
    // With isAttack 0 and battleResult 1.0 the attacker won, so this player's defence was lost and
    // the look has a '-'. The values 0, 0.5 and 1 are exact in a float, which is why == is enough
    // here.
    if (isAttack == 1) {
        if (battleResult == 1.0f)
            return &kAttackWin;
        if (battleResult == 0.0f)
            return &kAttackLose;
    } else if (isAttack == 0) {
        if (battleResult == 0.0f)
            return &kDefenseWin;
        if (battleResult == 1.0f)
            return &kDefenseLose;
    }
    return nullptr;
}

}  // namespace

template <class Ladder>
void ArenaRevengeRow<Ladder>::ReflectRow(
    engine::TypeBuilder<typename Ladder::RevengeItem>& builder) {
    using Row = ArenaRevengeRow<Ladder>;
    // The two colours are registered with Field and not Child, since they are plain values with no
    // widget path.
    builder.Child("_portrait", &Row::_portrait, "Portrait")
        .Child("_frame", &Row::_frame, "Portrait/Frame")
        .Child("_resultImage", &Row::_resultImage, "ResultIcon")
        .Child("_name", &Row::_name, "Name")
        .Child("_gapScore", &Row::_gapScore, "GapScore")
        .Child("_score", &Row::_score, "Point/Text")
        .Child("_revengeBtn", &Row::_revengeBtn, "RevengeBtn")
        .Child("_infoBtn", &Row::_infoBtn, "Bg")
        .Child("_revengeBtnText", &Row::_revengeBtnText, "RevengeBtn/Text")
        .Field("_winColor", &Row::_winColor)
        .Field("_loseColor", &Row::_loseColor);
}

template <class Ladder>
void ArenaRevengeRow<Ladder>::Awake() {
    engine::LinkChildren(*this);
    // Keep has to run between LinkChildren, which supplies the widgets, and the first SetItem,
    // which overwrites their sprites.
    templates_.Keep(_portrait.Get(), _frame.Get());
}

template <class Ladder>
void ArenaRevengeRow<Ladder>::OnEnable() {
    if (_revengeBtn)
        BindWhileEnabled(_revengeBtn->onClick, [this] { ClickRevengeBtn(); });
    if (_infoBtn)
        BindWhileEnabled(_infoBtn->onClick, [this] { ClickInfoBtn(); });
}

template <class Ladder>
void ArenaRevengeRow<Ladder>::SetItem(const PvpRevengeRival& rival) {
    // A copy is kept because the buttons are pressed long after this call, when the caller's
    // object may be gone.
    _rival = rival;
    OtherPlayerText::Show(_name.Get(), rival.rivalNick);
    if (_score)
        _score->text = std::to_string(rival.rivalScore);
    if (_revengeBtnText)
        _revengeBtnText->text = LocalManager::GetStr("20395");

    if (const RevengeResultLook* look = LookOfRevengeResult(rival.isAttack, rival.battleResult)) {
        if (_resultImage)
            _resultImage->sprite = engine::Resources::Load<engine::Sprite>(look->icon);
        if (_gapScore) {
            const std::string number = std::to_string(rival.scoreGap);
            // A gap of 12 reads "-12" after a lost attack, "+12" after a won defence and "12"
            // after a draw.
            _gapScore->text = look->sign ? std::string(1, look->sign) + number : number;
            _gapScore->color = look->win ? _winColor : _loseColor;
        }
    }
    // Only a lost defence can be avenged, and only while the server says it is open; any
    // attack hides the button.
    if (_revengeBtn) {
        if (rival.isAttack == 1)
            _revengeBtn->GetGameObject()->SetActive(false);
        else if (rival.isAttack == 0 && rival.battleResult == 1.0f)
            _revengeBtn->GetGameObject()->SetActive(rival.isAbleRevenge == 1);
        else if (rival.isAttack == 0 && (rival.battleResult == 0.0f || rival.battleResult == 0.5f))
            _revengeBtn->GetGameObject()->SetActive(false);
    }
    // A row shows the pictures of this opponent only: without one of its own it falls back to
    // the template's, never to the previous opponent's.
    if (_portrait) {
        // An id of 0 or below counts as no picture and skips the lookup; an id without a picture
        // ends at the same template fallback.
        auto sprite = rival.icon > 0 ? ProfilePicture::Of(rival.icon) : nullptr;
        _portrait->sprite = sprite ? sprite : templates_.portrait;
    }
    if (_frame) {
        auto sprite = rival.borderline > 0 ? ProfilePicture::Of(rival.borderline) : nullptr;
        _frame->sprite = sprite ? sprite : templates_.frame;
    }
}

template <class Ladder>
void ArenaRevengeRow<Ladder>::ClickRevengeBtn() {
    // A press is dropped while an earlier ticket check is still open, so one row cannot have two
    // checks running.
    if (!_rival || lock_.Held())
        return;
    // With no tickets left the notice opens at once, without a request and before the lock is
    // taken.
    if (Ladder::Tickets() == 0) {
        ArenaRowFight<Ladder>::OpenNoTicketNotice();
        return;
    }
    // The lock is taken before the request goes out and is normally released in TicketChecked.
    if (!lock_.Take(_revengeBtn.Get()))
        return;
    engine::Ref<ArenaRevengeRow<Ladder>> self(this);
    const bool sent = Ladder::RequestTicketCheck([self](const WebRequestPtr& www) {
        if (self)
            self->TicketChecked(www);
    });
    // If the request was not sent, the lock is given back here; otherwise the button would stay
    // locked.
    if (!sent)
        lock_.Release();
}

template <class Ladder>
void ArenaRevengeRow<Ladder>::TicketChecked(const WebRequestPtr& www) {
    // Released before the answer is judged, so that a refusal also leaves the button usable.
    lock_.Release();
    if (!ArenaRowFight<Ladder>::Granted(www) || !_rival) {
        ArenaRowFight<Ladder>::OpenNoTicketNotice();
        return;
    }
    // The battle side reads these when the scene loads, and reports the revenge afterwards.
    PvpMatchRival rival;
    rival.usn = _rival->rivalUsn;
    rival.nickname = _rival->rivalNick;
    rival.score = _rival->rivalScore;
    GameData* data = GameData::GetInstance();
    data->SetIsRevenge(true);
    data->SetPvPBattleIndex(_rival->idx);
    // The rival is moved away here and must not be read afterwards. All three values have to be in
    // GameData before StartBattle, which leads to the scene that reads them.
    data->SetCurrentMatchRival(std::move(rival));
    ArenaRowFight<Ladder>::StartBattle();
}

template <class Ladder>
void ArenaRevengeRow<Ladder>::ClickInfoBtn() {
    if (_rival)
        AnotherPlayerInfoOpener::Open(_rival->rivalUsn);
}

// The header declares these two instantiations extern; their code is created here, where the
// member bodies are visible.
template class ArenaRevengeRow<ArenaLadder>;
template class ArenaRevengeRow<HeroArenaLadder>;
