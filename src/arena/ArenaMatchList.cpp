#include "arena/ArenaMatchList.h"

#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "arena/ArenaBattleMatch.h"
#include "arena/ArenaMatchItem.h"
#include "arena/HeroArenaBattleMatch.h"
#include "arena/HeroArenaMatchItem.h"
#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "platform/DateTime.h"
#include "platform/WebRequest.h"
#include "state/ArenaRequests.h"
#include "state/GameData.h"
#include "tables/GameBalance.h"
#include "tables/PetData.h"

namespace {

constexpr float kMatchRefreshSeconds = 2.0f;

void HideTicketBadge(const engine::Ref<engine::GameObject>& badge) {
    if (badge)
        badge->SetActive(false);
}

// Places the child `name` of a badge at an anchored position.
void PlaceTicketBadgePart(const engine::Ref<engine::GameObject>& badge, const char* name,
                          glm::vec2 position) {
    engine::GameObject* part = badge ? badge->FindChild(name) : nullptr;
    if (auto* rect = part ? part->GetComponent<engine::RectTransform>() : nullptr)
        rect->SetAnchoredPosition(position);
}

}  // namespace

template <class Ladder>
void ArenaMatchList<Ladder>::ReflectList(
    engine::TypeBuilder<typename Ladder::BattleMatch>& builder) {
    using List = ArenaMatchList<Ladder>;
    builder.Child("_exitBtn", &List::_exitBtn, "ExitBtn")
        .Child("_refreshBtn", &List::_refreshBtn, "RefreshButton")
        .Child("_tryCount", &List::_tryCount, "TryCount/CountText")
        .Child("_petBonusTicketObj", &List::_petBonusTicketObj, "TicketPetBonus")
        .Child("_petBonusTicketText", &List::_petBonusTicketText, "TicketPetBonus/Bonus/Text")
        .Child("_vipBonusTicketObj", &List::_vipBonusTicketObj, "TicketVIPBonus")
        .Child("_vipBonusTicketText", &List::_vipBonusTicketText, "TicketVIPBonus/Bonus/Text")
        .Child("_eventBonusTicketObj", &List::_eventBonusTicketObj, "TicketEventBonus")
        .Child("_eventBonusTicketText", &List::_eventBonusTicketText,
               "TicketEventBonus/Bonus/Text");
}

template <class Ladder>
void ArenaMatchList<Ladder>::Awake() {
    engine::LinkChildren(*this);
    HideTicketBadge(_eventBonusTicketObj);
    HideTicketBadge(_vipBonusTicketObj);
    HideTicketBadge(_petBonusTicketObj);
    _matchItemList.clear();
    for (int i = 0; i < kRows; ++i) {
        engine::GameObject* row =
            GetGameObject()->FindChild("MatchList/MatchItem_" + std::to_string(i));
        _matchItemList.emplace_back(row ? row->GetComponent<typename Ladder::MatchItem>()
                                        : nullptr);
    }
}

template <class Ladder>
void ArenaMatchList<Ladder>::OnEnable() {
    if (_exitBtn)
        BindWhileEnabled(_exitBtn->onClick, [this] { OnClickExitBtn(); });
    if (_refreshBtn)
        BindWhileEnabled(_refreshBtn->onClick, [this] { OnClickRefreshBtn(); });
    flags_.RaisePopup();
}

template <class Ladder>
void ArenaMatchList<Ladder>::OnDisable() {
    flags_.Lower();
}

template <class Ladder>
void ArenaMatchList<Ladder>::OpenMatchList() {
    if (_tryCount)
        _tryCount->text =
            std::to_string(Ladder::Tickets()) + "/" + std::to_string(Ladder::kPlainMax);
    engine::Ref<ArenaMatchList<Ladder>> self(this);
    Ladder::RequestMatchList([self](const WebRequestPtr& www, bool ok) {
        if (self)
            self->SetMatchList(www, ok);
    });
}

template <class Ladder>
void ArenaMatchList<Ladder>::SetMatchList(const WebRequestPtr& www, bool ok) {
    std::optional<PvpMatchRivalData> list;
    if (ok && www)
        list = ArenaRequests::ReadMatchList(www->Text());
    if (!list) {
        if (LobbyHub* hub = LobbyHub::Find(); hub && GetGameObject()->ActiveInHierarchy())
            hub->OpenRequestFailedNotice();
        return;
    }
    // The reply's order is the rows' order; rows the reply has no opponent for are hidden
    // rather than left showing an earlier opponent.
    for (int i = 0; i < kRows && i < static_cast<int>(_matchItemList.size()); ++i) {
        typename Ladder::MatchItem* row = _matchItemList[i];
        if (!row)
            continue;
        const bool filled = i < static_cast<int>(list->_rivals.size());
        if (filled)
            row->SetItem(list->_rivals[i]);
        row->GetGameObject()->SetActive(filled);
    }
    Bonus();
}

template <class Ladder>
void ArenaMatchList<Ladder>::Bonus() {
    GameData* data = GameData::GetInstance();
    bool hasPet = false;
    int petPart = 0;
    if constexpr (Ladder::kTicketPets) {
        const PetData* pets = GameBalance::petData.get();
        if (pets && data->UserPet()) {
            // The last ticket pet of the owned list is the one that counts.
            for (const ::UserPet& owned : data->UserPet()->userPetList) {
                const Pet* row = pets->GetPetData(owned.pet_unit_group);
                if (row && row->content == "arenaticket") {
                    hasPet = true;
                    petPart = row->amount;
                }
            }
        }
    }
    bool hasEvent = false;
    int eventPart = 0;
    const auto& bonus = data->CurrentBonusEventData();
    if (bonus && bonus->_bonusEvent) {
        const platform::DateTime now = data->ServerTime();
        // The last running ticket event counts; its start is not looked at.
        for (const ::BonusEvent& row : *bonus->_bonusEvent) {
            if (row.bonus_mode_type != Ladder::kTicketEventMode)
                continue;
            const auto end = platform::DateTime::Parse(row.end_date);
            if (end && (*end - now).TotalSeconds() >= 0) {
                hasEvent = true;
                eventPart = row.bonus_value;
            }
        }
    }
    int maximum = data->IsPurchasedColloseum() ? Ladder::kPurchasedMax : Ladder::kPlainMax;
    if (hasPet)
        maximum += petPart;
    if (hasEvent)
        maximum += eventPart;

    if (hasPet && _petBonusTicketObj) {
        _petBonusTicketObj->SetActive(true);
        if (_petBonusTicketText)
            _petBonusTicketText->text = "MAX+" + std::to_string(petPart);
        PlaceTicketBadgePart(_petBonusTicketObj, "Image", {-300.0f, 26.8f});
        PlaceTicketBadgePart(_petBonusTicketObj, "Bonus", {0.0f, hasEvent ? 14.0f : 0.0f});
    }
    if (hasEvent && _eventBonusTicketObj) {
        _eventBonusTicketObj->SetActive(true);
        if (_eventBonusTicketText)
            _eventBonusTicketText->text = "MAX+" + std::to_string(eventPart);
        PlaceTicketBadgePart(_eventBonusTicketObj, "Bonus", {-3.0f, hasPet ? -26.0f : 0.0f});
    }
    if (maximum != Ladder::kPlainMax && _tryCount) {
        _tryCount->text = std::to_string(Ladder::Tickets()) + "/\u200B<color=#35DAFB>" +
                          std::to_string(maximum) + "</color>";
    }
}

template <class Ladder>
void ArenaMatchList<Ladder>::OnClickExitBtn() {
    GetGameObject()->SetActive(false);
}

template <class Ladder>
void ArenaMatchList<Ladder>::OnClickRefreshBtn() {
    LobbyHub* hub = LobbyHub::Find();
    if (!hub) {
        OpenMatchList();
        return;
    }
    engine::Ref<ArenaMatchList<Ladder>> self(this);
    hub->SetLoadingScreenWithAction(true, kMatchRefreshSeconds, [self] {
        if (self)
            self->OpenMatchList();
    });
}

template class ArenaMatchList<ArenaLadder>;
template class ArenaMatchList<HeroArenaLadder>;
