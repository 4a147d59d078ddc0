/*
 * Switches the guild window between its five tabs and fetches the guild list when the list tab is
 * chosen. A tab press goes from its click handler to PressTab, through GuildMembershipCheck::Run,
 * and on to SwitchTab in the callback, where the tab looks and the panels change together. Opening
 * the window takes the same route: OnEnable binds the buttons and calls CheckGotGuild, which sets
 * the button layout and then presses the first tab itself. The list tab goes one step further,
 * with a request whose reply SetGuildList hands to the list panel.
 */
#include "guild/GuildUI.h"

#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "guild/GuildChat.h"
#include "guild/GuildListUI.h"
#include "guild/GuildMemberUI.h"
#include "guild/GuildMembershipCheck.h"
#include "platform/WebRequest.h"
#include "services/SoundManager.h"
#include "state/GameData.h"
#include "state/GuildRequests.h"

ENGINE_REGISTER_COMPONENT(GuildUI);

void GuildUI::Reflect(engine::TypeBuilder<GuildUI>& builder) {
    builder.Base<LobbyWindow>()
        .Child("_backBtn", &GuildUI::_backBtn, "BackBtn")
        .Child("_guildListBtn", &GuildUI::_guildListBtn, "GuildListTab")
        .Child("_guildRankBtn", &GuildUI::_guildRankBtn, "GuildRankTab")
        .Child("_guildMainBtn", &GuildUI::_guildMainBtn, "GuildMainTab")
        .Child("_guildChatBtn", &GuildUI::_guildChatBtn, "GuildChattingTab")
        .Child("_guildMemberBtn", &GuildUI::_guildMemberBtn, "GuildMemberTab")
        .Child("_guildListTab", &GuildUI::_guildListTab, "GuildListTab")
        .Child("_guildRankTab", &GuildUI::_guildRankTab, "GuildRankTab")
        .Child("_guildMainTab", &GuildUI::_guildMainTab, "GuildMainTab")
        .Child("_guildChatTab", &GuildUI::_guildChatTab, "GuildChattingTab")
        .Child("_guildMemberTab", &GuildUI::_guildMemberTab, "GuildMemberTab")
        .Field("_guildListUI", &GuildUI::_guildListUI)
        .Field("_guildRankUI", &GuildUI::_guildRankUI)
        .Field("_guildMemberUI", &GuildUI::_guildMemberUI)
        .Field("_guildChatUI", &GuildUI::_guildChatUI)
        .Field("_guildMainObj", &GuildUI::_guildMainObj);
}

void GuildUI::OnEnable() {
    LobbyWindow::OnEnable();
    // Pairing buttons with member function pointers lets one loop bind them; an unset button is
    // skipped.
    const std::pair<engine::Button*, void (GuildUI::*)()> handlers[] = {
        {_backBtn.Get(), &GuildUI::ClickBackBtn},
        {_guildMainBtn.Get(), &GuildUI::ClickGuildMainTab},
        {_guildChatBtn.Get(), &GuildUI::ClickGuildChatTab},
        {_guildMemberBtn.Get(), &GuildUI::ClickGuildMemberTab},
        {_guildRankBtn.Get(), &GuildUI::ClickGuildRankTab},
        {_guildListBtn.Get(), &GuildUI::ClickGuildListTab},
    };
    for (const auto& [button, handler] : handlers) {
        if (button)
            BindWhileEnabled(button->onClick, [this, handler = handler] { (this->*handler)(); });
    }
    // Runs at each showing, so the window starts on the first tab for the player's current record
    // and not on the tab left open last time.
    CheckGotGuild();
}

// The list button is left out because it stays visible with or without a guild; CheckGotGuild
// moves it instead.
void GuildUI::ShowMemberButtons(bool shown) {
    for (engine::Button* button :
         {_guildMainBtn.Get(), _guildMemberBtn.Get(), _guildChatBtn.Get(), _guildRankBtn.Get()}) {
        if (button)
            button->GetGameObject()->SetActive(shown);
    }
}

void GuildUI::MoveListButton(float x) {
    if (!_guildListBtn)
        return;
    engine::Transform* transform = _guildListBtn->GetGameObject()->GetTransform();
    const glm::vec3 position = transform->LocalPosition();
    // The two layouts differ in x alone, so y is taken from the present position; z is set to 0.
    transform->SetLocalPosition({x, position.y, 0.0f});
}

void GuildUI::CheckGotGuild() {
    // The local record decides first. Without a guild the layout is set at once, and the check
    // comes afterwards, through ClickGuildListTab.
    if (!GuildMembershipCheck::HasGuild()) {
        ShowMemberButtons(false);
        MoveListButton(kListTabXGuildless);
        ClickGuildListTab();
        return;
    }
    engine::Ref<GuildUI> self(this);
    // With a guild the layout waits for the check's callback; until then the buttons keep the
    // state they had. ClickGuildMainTab then goes through PressTab, so setting up for a member
    // passes two checks: WindowSetUp here, then GuildTab.
    GuildMembershipCheck::Run(GuildMembershipCheck::User::WindowSetUp, [self] {
        if (!self)
            return;
        self->ShowMemberButtons(true);
        self->MoveListButton(kListTabXMember);
        self->ClickGuildMainTab();
    });
}

void GuildUI::PressTab(GuildUIState tab) {
    const auto user = tab == GuildUIState::GuildList ? GuildMembershipCheck::User::ListTab
                                                     : GuildMembershipCheck::User::GuildTab;
    // The check may call back after the window is gone, so the callback tests a Ref before using
    // it. Nothing changes on screen before that call.
    engine::Ref<GuildUI> self(this);
    GuildMembershipCheck::Run(user, [self, tab] {
        if (self)
            self->SwitchTab(tab);
    });
}

void GuildUI::ClickGuildMainTab() {
    PressTab(GuildUIState::GuildMain);
}

void GuildUI::ClickGuildChatTab() {
    PressTab(GuildUIState::GuildChatting);
}

void GuildUI::ClickGuildMemberTab() {
    PressTab(GuildUIState::GuildMember);
}

void GuildUI::ClickGuildRankTab() {
    PressTab(GuildUIState::GuildRanking);
}

void GuildUI::ClickGuildListTab() {
    PressTab(GuildUIState::GuildList);
}

namespace {

void ShowGuildPanel(engine::GameObject* panel, bool shown) {
    if (panel)
        panel->SetActive(shown);
}

// Turns a panel's component into the object to show or hide, passing an unset panel on as null,
// which ShowGuildPanel skips. The main and ranking panels are held as objects already.
template <class T>
engine::GameObject* GuildPanelObject(const engine::Ref<T>& panel) {
    return panel ? panel->GetGameObject() : nullptr;
}

}  // namespace

void GuildUI::SwitchTab(GuildUIState tab) {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    const std::pair<GuildUIState, GeneralTabUI*> looks[] = {
        {GuildUIState::GuildMain, _guildMainTab.Get()},
        {GuildUIState::GuildChatting, _guildChatTab.Get()},
        {GuildUIState::GuildMember, _guildMemberTab.Get()},
        {GuildUIState::GuildRanking, _guildRankTab.Get()},
        {GuildUIState::GuildList, _guildListTab.Get()},
    };
    for (const auto& [state, look] : looks) {
        if (!look)
            continue;
        if (state == tab)
            look->TabEnable();
        else
            look->TabDisable();
    }
    // Each panel is compared with `tab` on its own, so the result does not depend on what was
    // active before. For GuildMember, the fourth call passes true and the other four pass false.
    ShowGuildPanel(_guildMainObj.Get(), tab == GuildUIState::GuildMain);
    ShowGuildPanel(GuildPanelObject(_guildListUI), tab == GuildUIState::GuildList);
    ShowGuildPanel(_guildRankUI.Get(), tab == GuildUIState::GuildRanking);
    ShowGuildPanel(GuildPanelObject(_guildMemberUI), tab == GuildUIState::GuildMember);
    ShowGuildPanel(GuildPanelObject(_guildChatUI), tab == GuildUIState::GuildChatting);
    // The other panels load their own data; the list is requested from here, again at each switch
    // to its tab, even if that tab is already open.
    if (tab != GuildUIState::GuildList)
        return;
    engine::Ref<GuildUI> self(this);
    GameData::GetInstance()->Send(GuildRequests::GetGuildList{}, [self](const WebRequestPtr& r) {
        if (self)
            self->SetGuildList(r);
    });
}

void GuildUI::SetGuildList(const WebRequestPtr& request) {
    LobbyHub* hub = LobbyHub::Find();
    std::optional<GuildInfoData> list;
    if (request && request->Succeeded())
        list = GuildRequests::ReadGuildList(request->Text());
    // A null request, a failed one and a reply that ReadGuildList cannot read all leave `list`
    // empty and end here.
    if (!list) {
        // The rows stay as they were; the player learns that the list did not come.
        if (hub) {
            hub->SetLoadingScreen(false);
            hub->OpenRequestFailedNotice("");
        }
        return;
    }
    if (_guildListUI) {
        _guildListUI->GetGameObject()->SetActive(true);
        // The reset and the first step come before SetList, so the new rows do not continue from
        // the step reached in the old list.
        _guildListUI->ResetGuildItem();
        _guildListUI->_currentStep = 1;
        _guildListUI->SetList(std::move(*list));
    }
    // The loading screen is taken down on both ways out of this method; a new early return must do
    // the same.
    if (hub)
        hub->SetLoadingScreen(false);
}

void GuildUI::ResetGuildMember() {
    if (_guildMemberUI)
        _guildMemberUI->SetGuildMember();
}

void GuildUI::ClickBackBtn() {
    GetGameObject()->SetActive(false);
}
