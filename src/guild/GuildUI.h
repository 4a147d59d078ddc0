#pragma once

#include "common_ui/GeneralTabUI.h"
#include "common_ui/LobbyWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "state/RequestCallback.h"

class GuildChat;
class GuildListUI;
class GuildMemberUI;

/// The guild window of the adventure hub: five tabs (the guild's information, guild chat, the
/// members, the guild raid ranking and the guild list). A player in a guild sees every tab and
/// starts on the information; a guildless player sees only the list. The window holds no guild
/// data: each tab's panel loads what it shows when it becomes active, and every tab switch first
/// asks the server whether the player is in a guild (GuildMembershipCheck). Which panel is active
/// is the only record of the current tab.
class GuildUI : public LobbyWindow {
    ENGINE_COMPONENT(GuildUI)
public:
    static void Reflect(engine::TypeBuilder<GuildUI>& builder);

    /// The tabs.
    enum class GuildUIState {
        GuildMain = 0,
        GuildChatting = 1,
        GuildMember = 2,
        GuildRanking = 3,
        GuildList = 4
    };

    /// The list button's local x for a guildless player and for a member.
    static constexpr float kListTabXGuildless = -240.0f;
    static constexpr float kListTabXMember = 240.0f;

    engine::Ref<engine::Button> _backBtn;  ///< "BackBtn"
    /// The tab buttons "GuildListTab", "GuildRankTab", "GuildMainTab", "GuildChattingTab",
    /// "GuildMemberTab", and their looks on the same objects.
    engine::Ref<engine::Button> _guildListBtn, _guildRankBtn, _guildMainBtn, _guildChatBtn,
        _guildMemberBtn;
    engine::Ref<GeneralTabUI> _guildListTab, _guildRankTab, _guildMainTab, _guildChatTab,
        _guildMemberTab;
    /// The panels (set in the layout).
    engine::Ref<GuildListUI> _guildListUI;
    /// The guild raid ranking panel: one scene object that loads its data itself when shown.
    engine::Ref<engine::GameObject> _guildRankUI;
    engine::Ref<GuildMemberUI> _guildMemberUI;
    engine::Ref<GuildChat> _guildChatUI;
    /// The main tab's object, holding the information panel.
    engine::Ref<engine::GameObject> _guildMainObj;

    /// Lays the window out for the player's guild record and opens its first tab: guildless,
    /// only the list button (at x = -240) and the list tab; with a guild, after the server agrees,
    /// all five buttons (the list at x = 240) and the main tab.
    void CheckGotGuild();
    void ClickGuildMainTab();
    void ClickGuildChatTab();
    void ClickGuildMemberTab();
    void ClickGuildRankTab();
    void ClickGuildListTab();
    /// The full guild list's reply: the list tab shows it from its first row.
    void SetGuildList(const WebRequestPtr& request);
    /// Makes the member panel load its members and applications again.
    void ResetGuildMember();
    /// Hides the window.
    void ClickBackBtn();

protected:
    void OnEnable() override;

private:
    /// The switch after the server agreed: the sound, the looks, then only `tab`'s panel active.
    void SwitchTab(GuildUIState tab);
    /// Runs the check of the tab buttons (the list tab's rule for the list) and switches.
    void PressTab(GuildUIState tab);
    void ShowMemberButtons(bool shown);
    void MoveListButton(float x);
};
