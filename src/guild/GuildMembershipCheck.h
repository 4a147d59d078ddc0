#pragma once

#include <functional>
#include <optional>
#include <string>

/// The server's word on the player's guild membership, asked before every guild action. The
/// client's copy (GameData's guild record) goes stale whenever the player is accepted, kicked or
/// removed by someone else, so an action runs only when the server agrees with what its caller
/// expects; when it disagrees the user record is read again, the guild window is laid out again
/// for the record now held, and the caller's notice opens.
///
/// The check stops after one reload: a failed reload shows the notice (the failure notice for a
/// caller without one) and lays nothing out, and the checks that the window's new layout sends
/// while it is being laid out for a disagreement never reload again, so a user record that still
/// disagrees with the server's answer costs one reload and one notice.
class GuildMembershipCheck {
public:
    /// Who asks, each with the state it expects and the notice it shows on a disagreement.
    enum class User {
        WindowSetUp,    ///< the guild window laid out for a player with a guild: member, "20477"
        GuildTab,       ///< the main, chat, member and rank tab buttons: member, "20477"
        ListTab,        ///< the list tab: the client's state at the press; "20477" or "20481"
        ChatWindow,     ///< the chat window shown to a player with a guild: member, "20477"
        GuildChatSend,  ///< the guild chat's send button: member, "20477"
        JoinButton,     ///< a guild list row's join button: guildless, "20481"
        CreateButton,   ///< the list tab's create button for a guildless player: guildless, "20481"
        WithdrawButton  ///< the member tab's withdraw button: member, no notice
    };
    /// What a user expects and tells.
    struct Rule {
        bool expectMember = false;
        std::optional<std::string> noticeKey;
    };

    /// The rule of `user` for the client's guild record as it is now.
    static Rule RuleOf(User user);
    /// The client's record names a guild (guild_num not 0); false without a record.
    static bool HasGuild();
    /// The server's state from the check's reply: member exactly when the reply text is "1";
    /// anything else, a failed request included, is guildless.
    static bool ReplyMeansMember(const std::string* replyText);

    /// Sends GET "guild/isMember/"{userId} and runs `action` in the reply's frame when the server
    /// agrees with `user`'s rule; otherwise takes the disagreement path above and then runs
    /// `afterDisagreement` (may be empty). Nothing on screen changes while the answer is awaited.
    static void Run(User user, std::function<void()> action,
                    std::function<void()> afterDisagreement = {});

    /// After a change of the player's guild: reads the user record again and, when that read
    /// succeeded, lays the guild window out again for the record now held; a failed read shows
    /// the failure notice and lays nothing out. `done` runs after either (may be empty).
    static void ReloadUserAndRefresh(std::function<void()> done = {});
};
