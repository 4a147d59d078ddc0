/*
 * Shows one applicant and sends the master's decision on the application. Both buttons first claim
 * the panel's single action with BeginAction, then send their request; the reply handlers report a
 * failure, announce a successful grant over chat and have the member tab rebuilt. The handlers are
 * static and work on captured values, so a reply is handled in full even when the row was
 * destroyed in the meantime.
 */
#include "guild/GuildJoinApplyItem.h"

#include "common_ui/LobbyHub.h"
#include "common_ui/OtherPlayerText.h"
#include "engine/core/Reflection.h"
#include "guild/GuildEventPacket.h"
#include "guild/GuildMemberUI.h"
#include "guild/GuildProfileImage.h"
#include "platform/WebRequest.h"
#include "state/GameData.h"
#include "state/GuildRequests.h"

ENGINE_REGISTER_COMPONENT(GuildJoinApplyItem);

void GuildJoinApplyItem::Reflect(engine::TypeBuilder<GuildJoinApplyItem>& builder) {
    builder.Child("_nameTxt", &GuildJoinApplyItem::_nameTxt, "NameText")
        .Child("_lastTimeTxt", &GuildJoinApplyItem::_lastTimeTxt, "LastTime")
        .Child("_applyBtn", &GuildJoinApplyItem::_applyBtn, "ApplyBtn")
        .Child("_refuseBtn", &GuildJoinApplyItem::_refuseBtn, "RefuseBtn")
        .Child("_frameImg", &GuildJoinApplyItem::_frameImg, "Frame")
        .Child("_iconImg", &GuildJoinApplyItem::_iconImg, "Icon");
}

void GuildJoinApplyItem::Awake() {
    engine::LinkChildren(*this);
}

void GuildJoinApplyItem::OnEnable() {
    if (_applyBtn)
        BindWhileEnabled(_applyBtn->onClick, [this] { ClickApplyBtn(); });
    if (_refuseBtn)
        BindWhileEnabled(_refuseBtn->onClick, [this] { ClickRefuseBtn(); });
}

void GuildJoinApplyItem::SetItem(const GuildApplicantInfo& memberInfo) {
    // The full record is kept because the buttons later need its guild and user numbers.
    _applyInfo = memberInfo;
    OtherPlayerText::Show(_nameTxt.Get(), memberInfo.nickname);
    // Show also receives the sprite the image holds at this moment, so a missing image is tested
    // before its sprite is read.
    GuildProfileImage::Show(_frameImg.Get(), memberInfo.profile_borderline,
                            _frameImg ? _frameImg->sprite : nullptr);
    GuildProfileImage::Show(_iconImg.Get(), memberInfo.profile_icon,
                            _iconImg ? _iconImg->sprite : nullptr);
}

void GuildJoinApplyItem::ClickApplyBtn() {
    // When the panel refuses because another action holds it, the press is ignored. A row without
    // a panel sends without this guard.
    if (_memberUI && !_memberUI->BeginAction())
        return;
    // Copied out of the row, as the reply needs the nickname and both numbers after the row may be
    // gone.
    const GuildApplicantInfo apply = _applyInfo;
    const engine::Ref<GuildMemberUI> panel = _memberUI;
    const bool sent = GameData::GetInstance()->Send(
        GuildRequests::RequestUpdateGuildJoinApply{.guildNum = apply.applied_guild_num,
                                                   .appliedUsn = apply.applied_usn},
        [apply, panel](const WebRequestPtr& r) { ResetMembers(r, apply, panel); });
    // An unsent request changed nothing on the server, so the action ends without a reload.
    if (!sent && panel)
        panel->EndAction();
}

void GuildJoinApplyItem::ClickRefuseBtn() {
    if (_memberUI && !_memberUI->BeginAction())
        return;
    // A rejection announces nothing, so the reply needs the panel but not the applicant's data.
    const engine::Ref<GuildMemberUI> panel = _memberUI;
    const bool sent = GameData::GetInstance()->Send(
        GuildRequests::RequestUpdateGuildJoinReject{.guildNum = _applyInfo.applied_guild_num,
                                                    .appliedUsn = _applyInfo.applied_usn},
        [panel](const WebRequestPtr& r) { ResetMembersReject(r, panel); });
    if (!sent && panel)
        panel->EndAction();
}

namespace {

// The tab is rebuilt after every grant or rejection, taken or not.
void RebuildAfterGuildApplication(const engine::Ref<GuildMemberUI>& panel) {
    // EndActionWithReload both frees the panel's action and rebuilds the tab. If the panel was
    // destroyed there is no action left to free, and the lobby hub resets the member tab instead.
    if (panel)
        panel->EndActionWithReload();
    else if (LobbyHub* hub = LobbyHub::Find())
        hub->ResetGuildMember();
}

// Tells whether the server accepted the decision, and shows the failure notice itself when it did
// not.
bool GuildApplicationTaken(const WebRequestPtr& request) {
    if (request && request->Succeeded() && GuildRequests::ReadJoined(request->Text()))
        return true;
    if (LobbyHub* hub = LobbyHub::Find())
        hub->OpenRequestFailedNotice("");
    return false;
}

}  // namespace

void GuildJoinApplyItem::ResetMembers(const WebRequestPtr& request, const GuildApplicantInfo& apply,
                                      const engine::Ref<GuildMemberUI>& panel) {
    // The event names the applicant, not the master who pressed the button, and goes out only
    // after the server accepted.
    if (GuildApplicationTaken(request))
        GuildEventPacket::SendAbout(apply.applied_usn, apply.nickname, "20475",
                                    apply.applied_guild_num);
    RebuildAfterGuildApplication(panel);
}

void GuildJoinApplyItem::ResetMembersReject(const WebRequestPtr& request,
                                            const engine::Ref<GuildMemberUI>& panel) {
    // The result is not needed; the call is made for its failure notice.
    GuildApplicationTaken(request);
    RebuildAfterGuildApplication(panel);
}
