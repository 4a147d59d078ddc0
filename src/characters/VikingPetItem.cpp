/*
 * Fills a pet card and, for a rental with a readable end, runs a coroutine that redraws the time
 * left once a second. The countdown only raises a flag; Update picks it up and requests the pet
 * list if VikingListUI grants a reload for that pet group. The reply is passed to the lobby hub
 * rather than to this card, because rebuilding the pet tab destroys its cards.
 */
#include "characters/VikingPetItem.h"

#include <algorithm>

#include "characters/CharacterLooks.h"
#include "characters/VikingListUI.h"
#include "common_ui/LobbyHub.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "platform/Format.h"
#include "services/SoundManager.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/UserRequests.h"
#include "tables/PetData.h"

ENGINE_REGISTER_COMPONENT(VikingPetItem);

void VikingPetItem::Reflect(engine::TypeBuilder<VikingPetItem>& builder) {
    builder.Child("_bgImage", &VikingPetItem::_bgImage, "Bg")
        .Child("_unitFrameImage", &VikingPetItem::_unitFrameImage, "UnitFrame")
        .Child("_heorFrameImage", &VikingPetItem::_heorFrameImage, "HeroFrame")
        .Child("_characterImage", &VikingPetItem::_characterImage, "Character")
        .Child("_classImg", &VikingPetItem::_classImg, "Class")
        .Child("_nameText", &VikingPetItem::_nameText, "Name")
        .Child("_remainTimeObj", &VikingPetItem::_remainTimeObj, "RemainTime")
        .Child("_remainTimeText", &VikingPetItem::_remainTimeText, "RemainTime/Text");
}

void VikingPetItem::Awake() {
    engine::LinkChildren(*this);
}

void VikingPetItem::SetPetUI(const Pet* pData, bool isHave) {
    if (_characterImage)
        _characterImage->onClick.AddListener([this] { OnDetail(); });
    _petData = pData;
    _isHave = isHave;
    // With a null pet the card keeps its previous looks, but _petData is already null, so a tap
    // opens nothing and no reload is requested.
    if (!pData)
        return;
    if (_unitFrameImage)
        _unitFrameImage->GetGameObject()->SetActive(true);
    if (_heorFrameImage)
        _heorFrameImage->GetGameObject()->SetActive(false);
    CharacterLooks::SetSprite(_unitFrameImage.Get(), CharacterLooks::UnitFrame(pData->rarity));
    CharacterLooks::SetSprite(_bgImage.Get(), CharacterLooks::Background(pData->rarity));

    // Cleared first so that a refilled card cannot count down to the end of the rental it showed
    // before.
    _expireDate.reset();
    if (isHave) {
        auto& pets = GameData::GetInstance()->_userPetData;
        const UserPet* rental = pets ? pets->GetUserPet(pData->unitGroup) : nullptr;
        if (rental)
            _expireDate = platform::DateTime::Parse(rental->expire_date);
    }
    // A rental without a readable end counts nothing down and never asks for a reload.
    if (_remainTimeObj)
        _remainTimeObj->SetActive(_expireDate.has_value());
    if (_expireDate)
        StartCoroutine("LeftTImeCalRoutine", LeftTImeCalRoutine());

    if (_classImg)
        _classImg->GetGameObject()->SetActive(false);
    if (_nameText)
        _nameText->text = LocalManager::GetStr(pData->stringIndex);
    if (_characterImage) {
        auto* portrait = _characterImage->GetGameObject()->GetComponent<engine::Image>();
        CharacterLooks::SetSprite(portrait, CharacterLooks::Portrait(pData->thumbnail));
    }
}

std::string VikingPetItem::RemainText(platform::TimeSpan left) {
    // Clamping at zero keeps a negative part out of the text. With 2 days, 5 hours, 9 minutes and
    // 40 seconds left it reads "02d 05h 09m": seconds are dropped, so the last minute already
    // shows all zeros.
    const platform::TimeSpan shown = std::max(left, platform::TimeSpan::Zero());
    const auto days = shown.Ticks() / platform::TimeSpan::TicksPerDay;
    return platform::Format("{0:D2}d {1:D2}h {2:D2}m", days, shown.Hours(), shown.Minutes());
}

void VikingPetItem::DrawRemainTime() {
    if (!_expireDate)
        return;
    const platform::TimeSpan left = *_expireDate - GameData::GetInstance()->ServerTime();
    // The end is noted only once the server time is past it, not at exactly zero. _isPetEndOn
    // stops later ticks from raising the flag again.
    if (left < platform::TimeSpan::Zero() && !_isPetEndOn)
        _isPetEnd = true;
    if (_remainTimeText)
        _remainTimeText->text = RemainText(left);
}

engine::Routine VikingPetItem::LeftTImeCalRoutine() {
    for (;;) {
        DrawRemainTime();
        co_await engine::WaitForSeconds(1.0);
    }
}

void VikingPetItem::Update() {
    if (!_isPetEnd)
        return;
    // Both flags change before the checks below, so a card whose reload is refused does not ask
    // again every frame.
    _isPetEnd = false;
    _isPetEndOn = true;
    // One reload per pet and showing of the pet tab: a rebuilt card whose rental is still listed
    // (the reload failed, or the server still lists it) waits for the next showing instead of
    // asking again at once.
    LobbyHub* hub = LobbyHub::Find();
    VikingListUI* list = hub ? hub->GetVikingListUI() : nullptr;
    if (!list || !_petData || !list->TakePetReload(_petData->unitGroup))
        return;
    // The callback captures nothing and finds the hub again, since this card or the lobby may be
    // gone when the reply arrives. It ignores the result, so a failed request also leads to a
    // refresh.
    GameData::GetInstance()->Send(UserRequests::RequestGetPetList{}, [](const WebRequestPtr&) {
        if (LobbyHub* found = LobbyHub::Find())
            found->RefreshPetScroll();
    });
}

void VikingPetItem::OnDetail() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    LobbyHub* hub = LobbyHub::Find();
    if (hub && _petData)
        hub->OnPetInfoUI(*_petData, _isHave);
}
