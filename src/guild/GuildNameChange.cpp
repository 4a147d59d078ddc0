/*
 * Takes the two names typed in the popup through local tests, one request and its reply. A press
 * that passes GuildNameForm's tests takes renameLock_ and sends the names with the player's guild
 * number; the reply then either opens a refusal notice and leaves the popup up, or hands over to
 * GuildNameForm::Took, runs the opener's callback and hides the popup. The lock spans the whole
 * exchange, so each way out of it has to give the lock back.
 */
#include "guild/GuildNameChange.h"

#include "engine/core/Reflection.h"
#include "guild/GuildNameForm.h"
#include "state/GameData.h"
#include "state/GuildRequests.h"

ENGINE_REGISTER_COMPONENT(GuildNameChange);

void GuildNameChange::Reflect(engine::TypeBuilder<GuildNameChange>& builder) {
    builder.Child("_guildNameInput", &GuildNameChange::_guildNameInput, "GuildName/InputField")
        .Child("_guildShortInput", &GuildNameChange::_guildShortInput, "ShortName/InputField")
        .Child("_makeBtn", &GuildNameChange::_makeBtn, "MakeBtn")
        .Child("_noticeObj", &GuildNameChange::_noticeObj, "Notice")
        .Child("_backBtn", &GuildNameChange::_backBtn, "BackBtn")
        .Child("_noticeText", &GuildNameChange::_noticeText, "Notice/Text");
}

void GuildNameChange::Awake() {
    engine::LinkChildren(*this);
}

// The inline notice may still be up from a refusal in an earlier showing, so it is hidden before
// the buttons are bound.
void GuildNameChange::OnEnable() {
    if (_noticeObj)
        _noticeObj->SetActive(false);
    if (_makeBtn)
        BindWhileEnabled(_makeBtn->onClick, [this] { ClickNameChange(); });
    if (_backBtn)
        BindWhileEnabled(_backBtn->onClick, [this] { ClickExitBtn(); });
}

// The lock is tested first but taken only once the names pass, so a local refusal leaves the
// button free for another try.
void GuildNameChange::ClickNameChange() {
    if (renameLock_.Held())
        return;
    const std::string name = _guildNameInput ? _guildNameInput->GetText() : "";
    const std::string shortName = _guildShortInput ? _guildShortInput->GetText() : "";
    if (GuildNameForm::Refused(name, shortName, _noticeObj.Get(), _noticeText.Get()))
        return;
    GameData* data = GameData::GetInstance();
    renameLock_.Take(_makeBtn.Get());
    const int guildNum = data->UserGuild() ? data->UserGuild()->guild_num : 0;
    engine::Ref<GuildNameChange> self(this);
    const bool sent = data->Send(
        GuildRequests::RequestUpdateGuildNameChange{
            .guildNum = guildNum, .newName = name, .newShortName = shortName},
        [self](const WebRequestPtr& r) {
            if (self)
                self->JoinGuildCallback(r);
        });
    // When nothing was sent no reply will come to give the lock back, so it is released here.
    if (!sent)
        renameLock_.Release();
}

// An empty result means that ReadReply has already released the lock and shown the failure notice.
void GuildNameChange::JoinGuildCallback(const WebRequestPtr& request) {
    const auto reply = GuildNameForm::ReadReply(request, renameLock_);
    if (!reply)
        return;
    // A refusal leaves the popup open with the typed names, and the lock is released so that they
    // can be corrected and sent again. "-1" and "-3" share the key "20166" with the local
    // banned-word rule.
    if (*reply == "-1" || *reply == "-3" || *reply == "-2") {
        renameLock_.Release();
        GuildNameForm::OpenNotice(*reply == "-2" ? "20463" : "20166");
        return;
    }
    // Every other answer renamed the guild.
    GuildNameForm::Took(kRenamedText, kRenamedButton, engine::Ref<GuildNameChange>(this),
                        renameLock_);
    // Runs right away, while the user record is read again only when the notice closes, so the
    // callback can still find the old name in the client's record.
    if (_callback)
        _callback();
    GetGameObject()->SetActive(false);
}

void GuildNameChange::ClickExitBtn() {
    GetGameObject()->SetActive(false);
}
