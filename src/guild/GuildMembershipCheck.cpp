/*
 * Asks the server whether the player is in a guild and compares the answer with what the calling
 * screen expects. Run gets that expectation from RuleOf; on agreement it runs the action,
 * otherwise it reloads the user record, lays the guild window out again and shows the rule's
 * notice. guildLayoutAfterReload keeps checks sent during that layout from starting another
 * reload. ReloadUserAndRefresh does the reload and layout alone, for callers that already know the
 * record has changed.
 */
#include "guild/GuildMembershipCheck.h"

#include "common_ui/LobbyHub.h"
#include "platform/WebRequest.h"
#include "state/GameData.h"
#include "state/GuildRequests.h"
#include "state/LocalManager.h"
#include "state/UserRequests.h"

#include <utility>

namespace {

// True while the guild window is being laid out after a disagreement's reload: the checks sent
// meanwhile do not reload again.
bool guildLayoutAfterReload = false;

void ReloadAfterDisagreement(std::optional<std::string> noticeKey, std::function<void()> done) {
    // Runs once the reload has answered or could not be sent. A rule with a key shows its notice
    // either way; without one, only a failed reload is reported. `done` comes last on each path,
    // since callers end their action in it.
    const auto finish = [noticeKey, done](bool reloaded) {
        LobbyHub* hub = LobbyHub::Find();
        if (!hub) {
            if (done)
                done();
            return;
        }
        if (reloaded) {
            // The destructor clears the flag on leaving the block, so only checks sent during
            // RefreshGuildUI see it set.
            struct LayoutScope {
                LayoutScope() { guildLayoutAfterReload = true; }
                ~LayoutScope() { guildLayoutAfterReload = false; }
            } scope;
            hub->RefreshGuildUI();
        }
        if (noticeKey)
            hub->OpenNopticePopup(LocalManager::GetStr(*noticeKey), LocalManager::GetStr("20001"),
                                  nullptr);
        else if (!reloaded)
            hub->OpenRequestFailedNotice("");
        if (done)
            done();
    };
    if (!GameData::GetInstance()->Send(UserRequests::GetUserInfoFromServer{},
                                       [finish](const WebRequestPtr&, bool ok) { finish(ok); }))
        finish(false);
}

}  // namespace

bool GuildMembershipCheck::HasGuild() {
    const auto& guild = GameData::GetInstance()->UserGuild();
    return guild && guild->guild_num != 0;
}

GuildMembershipCheck::Rule GuildMembershipCheck::RuleOf(User user) {
    switch (user) {
        case User::WindowSetUp:
        case User::GuildTab:
        case User::ChatWindow:
        case User::GuildChatSend:
            return {true, "20477"};
        // The list tab expects whatever the local record says, so the check fails exactly when
        // client and server differ.
        case User::ListTab:
            return HasGuild() ? Rule{true, "20477"} : Rule{false, "20481"};
        case User::JoinButton:
        case User::CreateButton:
            return {false, "20481"};
        case User::WithdrawButton:
            return {true, std::nullopt};
    }
    return {};
}

bool GuildMembershipCheck::ReplyMeansMember(const std::string* replyText) {
    return replyText && GuildRequests::ReadJoined(*replyText);
}

void GuildMembershipCheck::Run(User user, std::function<void()> action,
                               std::function<void()> afterDisagreement) {
    Rule rule = RuleOf(user);
    // Read when the check is sent, because the flag is cleared again before a later reply arrives.
    // Without it, layout, check and reload could follow each other endlessly.
    const bool mayReload = !guildLayoutAfterReload;
    GameData::GetInstance()->Send(
        GuildRequests::RequestGetGuildJoinedCheck{},
        [rule = std::move(rule), mayReload, action = std::move(action),
         after = std::move(afterDisagreement)](const WebRequestPtr& r) {
            // A failed request passes null and therefore counts as "not a member".
            const bool member = ReplyMeansMember(r && r->Succeeded() ? &r->Text() : nullptr);
            if (member == rule.expectMember) {
                if (action)
                    action();
                return;
            }
            if (mayReload)
                ReloadAfterDisagreement(rule.noticeKey, after);
            else if (after)
                after();
        });
}

void GuildMembershipCheck::ReloadUserAndRefresh(std::function<void()> done) {
    const auto finish = [done](bool reloaded) {
        if (LobbyHub* hub = LobbyHub::Find()) {
            if (reloaded)
                hub->RefreshGuildUI();
            else
                hub->OpenRequestFailedNotice("");
        }
        if (done)
            done();
    };
    // An unsent request is treated like a failed reload, so `done` still runs and a waiting action
    // ends.
    if (!GameData::GetInstance()->Send(UserRequests::GetUserInfoFromServer{},
                                       [finish](const WebRequestPtr&, bool ok) { finish(ok); }))
        finish(false);
}
