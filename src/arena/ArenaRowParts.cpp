/*
 * Keeps the pictures of a ladder row's template and carries its fight around the ticket check.
 * Granted reads the reply, StartBattle hands mode and deck to the shared managers, and
 * OpenNoTicketNotice covers the refusal.
 */
#include "arena/ArenaRowParts.h"

#include "battle/PickingManager.h"
#include "common_ui/LobbyHub.h"
#include "engine/core/SceneManager.h"
#include "platform/WebRequest.h"
#include "state/ArenaRequests.h"
#include "state/LocalManager.h"
#include "state/ModeManager.h"

void ArenaRowPictures::Keep(const engine::Image* portraitImage, const engine::Image* frameImage) {
    // The sprite is held by shared ownership, so it outlives the image's change to another
    // picture.
    if (portraitImage)
        portrait = portraitImage->sprite;
    if (frameImage)
        frame = frameImage->sprite;
}

template <class Ladder>
void ArenaRowFight<Ladder>::OpenNoTicketNotice() {
    if (LobbyHub* hub = LobbyHub::Find())
        hub->OpenNopticePopup(LocalManager::GetStr("20382"), LocalManager::GetStr("20001"),
                              nullptr);
}

template <class Ladder>
bool ArenaRowFight<Ladder>::Granted(const WebRequestPtr& www) {
    // A missing reply or a failed request ends the test before the text is read.
    return www && www->Result() == platform::WebRequestResult::Success &&
           ArenaRequests::ReadTicketGranted(www->Text());
}

template <class Ladder>
void ArenaRowFight<Ladder>::StartBattle() {
    ModeManager::GetInstance()->ModeType = Ladder::kBattleMode;
    PickingManager::GetInstance()->CurrentDeckIndex = static_cast<int>(Ladder::kBattleDeck);
    engine::SceneManager::LoadScene("StageScene");
}

template class ArenaRowFight<ArenaLadder>;
template class ArenaRowFight<HeroArenaLadder>;
