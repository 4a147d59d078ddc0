#include "guild/GuildNameChange.h"

#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "guild/GuildMembershipCheck.h"
#include "guild/GuildNameRules.h"
#include "platform/WebRequest.h"
#include "state/GameData.h"
#include "state/GuildRequests.h"
#include "state/LocalManager.h"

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

void GuildNameChange::OnEnable() {
    if (_noticeObj)
        _noticeObj->SetActive(false);
    if (_makeBtn)
        BindWhileEnabled(_makeBtn->onClick, [this] { ClickNameChange(); });
    if (_backBtn)
        BindWhileEnabled(_backBtn->onClick, [this] { ClickExitBtn(); });
}

namespace {

void OpenGuildRenameNotice(const char* key) {
    if (LobbyHub* hub = LobbyHub::Find())
        hub->OpenNopticePopup(LocalManager::GetStr(key), LocalManager::GetStr("20001"), nullptr);
}

}  // namespace

void GuildNameChange::ClickNameChange() {
    if (renameLock_.Held())
        return;
    const std::string name = _guildNameInput ? _guildNameInput->GetText() : "";
    const std::string shortName = _guildShortInput ? _guildShortInput->GetText() : "";
    GameData* data = GameData::GetInstance();
    if (auto refusal = GuildNameRules::Check(name, shortName, data->Cash())) {
        if (!refusal->inlineNotice) {
            OpenGuildRenameNotice(refusal->key.c_str());
        } else {
            if (_noticeObj)
                _noticeObj->SetActive(true);
            if (_noticeText)
                _noticeText->text = LocalManager::GetStr(refusal->key);
        }
        return;
    }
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
    if (!sent)
        renameLock_.Release();
}

void GuildNameChange::JoinGuildCallback(const WebRequestPtr& request) {
    LobbyHub* hub = LobbyHub::Find();
    if (!request || !request->Succeeded()) {
        renameLock_.Release();
        if (hub)
            hub->OpenRequestFailedNotice("");
        return;
    }
    const std::string& reply = request->Text();
    if (reply == "-1" || reply == "-3" || reply == "-2") {
        renameLock_.Release();
        OpenGuildRenameNotice(reply == "-2" ? "20463" : "20166");
        return;
    }
    // Every other answer renamed the guild.
    if (hub)
        hub->OpenNopticePopup(kRenamedText, kRenamedButton,
                              [] { GuildMembershipCheck::ReloadUserAndRefresh(); });
    engine::Ref<GuildNameChange> self(this);
    const bool reread =
        GameData::GetInstance()->GetMoneyInfoFromServer([self](const WebRequestPtr& www, bool ok) {
            if (LobbyHub* found = LobbyHub::Find())
                found->ResetTopUI(www, ok);
            if (self)
                self->renameLock_.Release();
        });
    if (!reread)
        renameLock_.Release();
    if (_callback)
        _callback();
    GetGameObject()->SetActive(false);
}

void GuildNameChange::ClickExitBtn() {
    GetGameObject()->SetActive(false);
}
