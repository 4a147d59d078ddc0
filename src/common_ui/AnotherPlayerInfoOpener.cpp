/*
 * Requests another player's profile and, when the reply arrives, shows either the profile popup or
 * the failure notice through the lobby hub.
 */
#include "common_ui/AnotherPlayerInfoOpener.h"

#include <optional>

#include "common_ui/LobbyHub.h"
#include "platform/WebRequest.h"
#include "state/GameData.h"
#include "state/UserRequests.h"

void AnotherPlayerInfoOpener::Open(int usn) {
    GameData::GetInstance()->Send(UserRequests::RequestGetOtherUserProfileInfo{.targetUsn = usn},
                                  [](const WebRequestPtr& www) { OpenPlayerInfo(www); });
}

void AnotherPlayerInfoOpener::OpenPlayerInfo(const WebRequestPtr& www) {
    // Looked up when the reply arrives, not when the request is sent, because the player may have
    // left the lobby in between.
    LobbyHub* hub = LobbyHub::Find();
    if (!hub) {
        return;
    }
    std::optional<ProfileUserInfo> profile;
    if (www && www->Result() == platform::WebRequestResult::Success) {
        profile = UserRequests::ReadProfile(www->Text());
    }
    // Empty both after a failed request and after a reply that does not read as a profile.
    if (!profile) {
        hub->OpenRequestFailedNotice();
        return;
    }
    hub->ShowAnotherPlayerInfo(*profile);
}
