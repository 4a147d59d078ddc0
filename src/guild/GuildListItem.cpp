/*
 * Shows one guild as a list row and leads the player through joining it. A press on the join
 * button runs the membership check, then asks for confirmation, and only a confirmed join is sent.
 * The reply goes to a static handler picked by the join terms, which sends the chat event and
 * opens a notice. joinLock_ is held from the sending of the request to its reply, and each delayed
 * step tests that the row still exists.
 */
#include "guild/GuildListItem.h"

#include <string>

#include "common_ui/LobbyHub.h"
#include "common_ui/OtherPlayerText.h"
#include "engine/core/Reflection.h"
#include "guild/GuildEventPacket.h"
#include "guild/GuildMembershipCheck.h"
#include "platform/Format.h"
#include "platform/WebRequest.h"
#include "state/GameData.h"
#include "state/GuildRequests.h"
#include "state/LocalManager.h"

ENGINE_REGISTER_COMPONENT(GuildListItem);

void GuildListItem::Reflect(engine::TypeBuilder<GuildListItem>& builder) {
    builder.Child("_shortNameTxt", &GuildListItem::_shortNameTxt, "RankOn/AbbText")
        .Child("_guildNameTxt", &GuildListItem::_guildNameTxt, "RankOn/NameText")
        .Child("_memberCntTxt", &GuildListItem::_memberCntTxt, "RankOn/PeopleCnt/Text")
        .Child("_autoTxt", &GuildListItem::_autoTxt, "RankOn/Auto/Text")
        .Child("_autoImg", &GuildListItem::_autoImg, "RankOn/Auto")
        .Child("_joinBtn", &GuildListItem::_joinBtn, "RankOn/JoinBtn")
        .Child("_isJoinImg", &GuildListItem::_isJoinImg, "RankOn/JoinPattern")
        .Field("_autoSpr", &GuildListItem::_autoSpr)
        .Field("_notAutoSpr", &GuildListItem::_notAutoSpr);
}

void GuildListItem::Awake() {
    engine::LinkChildren(*this);
}

void GuildListItem::OnEnable() {
    if (_joinBtn)
        BindWhileEnabled(_joinBtn->onClick, [this] { ClickJoinBtn(); });
}

void GuildListItem::SetItem(const GuildInfo& guild) {
    // SendJoin later takes the guild number and join terms from this copy.
    _guildInfo = guild;
    // A player in a guild sees the marker on every row; a guildless one on the guilds the
    // server marks with order 2.
    const bool marker = GuildMembershipCheck::HasGuild() || guild.guild_order == 2;
    // Exactly one of marker and button is shown. For a guildless player, guild_order 2 gives the
    // marker and any other order gives the button.
    if (_isJoinImg)
        _isJoinImg->SetActive(marker);
    if (_joinBtn)
        _joinBtn->GetGameObject()->SetActive(!marker);
    OtherPlayerText::Show(_shortNameTxt.Get(), guild.guild_short_name);
    OtherPlayerText::Show(_guildNameTxt.Get(), guild.guild_name);
    if (_memberCntTxt)
        _memberCntTxt->text =
            std::to_string(guild.guild_member_count) + "/" + std::to_string(guild.guild_member_max);
    // Any value other than 1 is drawn as automatic join, while SendJoin sends only for 0 and 1.
    const bool byApplication = guild.guild_join_terms == 1;
    if (_autoTxt)
        _autoTxt->text = LocalManager::GetStr(byApplication ? "20449" : "20450");
    if (_autoImg)
        _autoImg->sprite = byApplication ? _notAutoSpr : _autoSpr;
}

void GuildListItem::ClickJoinBtn() {
    // This only tests the lock. It is taken in SendJoin, so a player who cancels the popup leaves
    // nothing to release.
    if (joinLock_.Held())
        return;
    engine::Ref<GuildListItem> self(this);
    GuildMembershipCheck::Run(GuildMembershipCheck::User::JoinButton, [self] {
        LobbyHub* hub = LobbyHub::Find();
        // The list may have been rebuilt while the check ran, and without a hub there is no popup
        // to confirm in; in both cases the join ends here.
        if (!self || !hub)
            return;
        // The name is read from the label, so the question shows it in the same form as the row
        // does.
        const std::string name = self->_guildNameTxt ? self->_guildNameTxt->text : "";
        hub->OpenCheckPopup(
            platform::Format(LocalManager::GetStr("20604"), OtherPlayerText::Quoted(name)),
            LocalManager::GetStr("20546"), LocalManager::GetStr("20002"), [self] {
                // The row can also disappear while the popup waits for an answer.
                if (self)
                    self->SendJoin();
            });
    });
}

void GuildListItem::SendJoin() {
    // Captured for the reply, so the outcome is handled under the terms that were sent even if
    // SetItem gives the row another guild.
    const int terms = _guildInfo.guild_join_terms;
    if (terms != 0 && terms != 1)
        return;
    // Stops a second confirmation from sending again while the first join is pending.
    if (!joinLock_.Take(_joinBtn.Get()))
        return;
    engine::Ref<GuildListItem> self(this);
    // The reply is handled also when the row was rebuilt meanwhile: the join stands either way.
    const GuildInfo guild = _guildInfo;
    const bool sent = GameData::GetInstance()->Send(
        GuildRequests::RequestUpdateJoinGuild{.guildNum = guild.guild_num},
        [self, guild, terms](const WebRequestPtr& r) {
            // Only the lock belongs to the row; the rest of the reply works on the captured guild.
            if (self)
                self->joinLock_.Release();
            // Terms 0 lead to event 20475 and notice 20481, terms 1 to event and notice 20496.
            if (terms == 0)
                JoinGuildCallback(r, guild);
            else
                JoinGuildApplyCallback(r, guild);
        });
    // Without a sent request the reply handler cannot be relied on to release the lock.
    if (!sent)
        joinLock_.Release();
}

namespace {

// A join or application the server took: its packet, then its notice, whose button reads the
// user record again and lays the guild window out for it. Anything else is the failure notice.
void HandleGuildJoinReply(const WebRequestPtr& request, const GuildInfo& guild,
                          void (*sendPacket)(const GuildInfo&), const char* noticeKey) {
    LobbyHub* hub = LobbyHub::Find();
    // A null request, a failed one and a refusal by the server are treated alike: no packet and no
    // reload.
    if (!(request && request->Succeeded() && GuildRequests::ReadJoined(request->Text()))) {
        if (hub)
            hub->OpenRequestFailedNotice("");
        return;
    }
    // The packet does not depend on the hub. Without a hub the guild is still told, but the notice
    // and the reload behind its button are skipped.
    sendPacket(guild);
    if (hub)
        hub->OpenNopticePopup(LocalManager::GetStr(noticeKey), LocalManager::GetStr("20001"),
                              [] { GuildMembershipCheck::ReloadUserAndRefresh(); });
}

}  // namespace

void GuildListItem::JoinGuildCallback(const WebRequestPtr& request, const GuildInfo& guild) {
    HandleGuildJoinReply(request, guild, &GuildListItem::SendMessageToServer, "20481");
}

void GuildListItem::JoinGuildApplyCallback(const WebRequestPtr& request, const GuildInfo& guild) {
    HandleGuildJoinReply(request, guild, &GuildListItem::SendMessageToServerApply, "20496");
}

void GuildListItem::SendMessageToServer(const GuildInfo& guild) {
    GuildEventPacket::SendOwn("20475", guild.guild_num);
}

void GuildListItem::SendMessageToServerApply(const GuildInfo& guild) {
    GuildEventPacket::SendOwn("20496", guild.guild_num);
}
