#include "guild/GuildMakePopup.h"

#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "guild/GuildMembershipCheck.h"
#include "guild/GuildNameRules.h"
#include "platform/WebRequest.h"
#include "state/GameData.h"
#include "state/GuildRequests.h"
#include "state/LocalManager.h"

ENGINE_REGISTER_COMPONENT(GuildMakePopup);

void GuildMakePopup::Reflect(engine::TypeBuilder<GuildMakePopup>& builder) {
    builder.Child("_guildNameInput", &GuildMakePopup::_guildNameInput, "GuildName/InputField")
        .Child("_guildShortInput", &GuildMakePopup::_guildShortInput, "ShortName/InputField")
        .Child("_guildNamePlaceholder", &GuildMakePopup::_guildNamePlaceholder,
               "GuildName/InputField/Placeholder")
        .Child("_guildShortPlaceholder", &GuildMakePopup::_guildShortPlaceholder,
               "ShortName/InputField/Placeholder")
        .Child("_makeBtn", &GuildMakePopup::_makeBtn, "MakeBtn")
        .Child("_noticeObj", &GuildMakePopup::_noticeObj, "Notice")
        .Child("_backBtn", &GuildMakePopup::_backBtn, "BackBtn")
        .Child("_noticeText", &GuildMakePopup::_noticeText, "Notice/Text");
}

void GuildMakePopup::Awake() {
    engine::LinkChildren(*this);
}

void GuildMakePopup::OnEnable() {
    if (_noticeObj)
        _noticeObj->SetActive(false);
    if (_makeBtn)
        BindWhileEnabled(_makeBtn->onClick, [this] { ClickGuildMakeBtn(); });
    if (_backBtn)
        BindWhileEnabled(_backBtn->onClick, [this] { ClickExitBtn(); });
    for (engine::Text* placeholder : {_guildNamePlaceholder.Get(), _guildShortPlaceholder.Get()}) {
        if (placeholder)
            placeholder->text = LocalManager::GetStr("20464");
    }
}

namespace {

void OpenGuildMakeNotice(const char* key) {
    if (LobbyHub* hub = LobbyHub::Find())
        hub->OpenNopticePopup(LocalManager::GetStr(key), LocalManager::GetStr("20001"), nullptr);
}

}  // namespace

void GuildMakePopup::ClickGuildMakeBtn() {
    if (makeLock_.Held())
        return;
    const std::string name = _guildNameInput ? _guildNameInput->GetText() : "";
    const std::string shortName = _guildShortInput ? _guildShortInput->GetText() : "";
    if (auto refusal = GuildNameRules::Check(name, shortName, GameData::GetInstance()->Cash())) {
        if (!refusal->inlineNotice) {
            OpenGuildMakeNotice(refusal->key.c_str());
        } else {
            if (_noticeObj)
                _noticeObj->SetActive(true);
            if (_noticeText)
                _noticeText->text = LocalManager::GetStr(refusal->key);
        }
        return;
    }
    makeLock_.Take(_makeBtn.Get());
    engine::Ref<GuildMakePopup> self(this);
    const bool sent = GameData::GetInstance()->Send(
        GuildRequests::RequestUpdateCreateGuild{
            .guildName = name, .guildShortName = shortName, .termsOfJoin = 0},
        [self](const WebRequestPtr& r) {
            if (self)
                self->JoinGuildCallback(r);
        });
    if (!sent)
        makeLock_.Release();
}

void GuildMakePopup::JoinGuildCallback(const WebRequestPtr& request) {
    LobbyHub* hub = LobbyHub::Find();
    if (!request || !request->Succeeded()) {
        makeLock_.Release();
        if (hub)
            hub->OpenRequestFailedNotice("");
        return;
    }
    const std::string& reply = request->Text();
    if (reply == "-3" || reply == "-1") {
        makeLock_.Release();
        OpenGuildMakeNotice(reply == "-3" ? "20166" : "20463");
        return;
    }
    // Every other answer founded the guild.
    if (hub)
        hub->OpenNopticePopup(LocalManager::GetStr("20648"), LocalManager::GetStr("20001"),
                              [] { GuildMembershipCheck::ReloadUserAndRefresh(); });
    engine::Ref<GuildMakePopup> self(this);
    const bool reread =
        GameData::GetInstance()->GetMoneyInfoFromServer([self](const WebRequestPtr& www, bool ok) {
            if (LobbyHub* found = LobbyHub::Find())
                found->ResetTopUI(www, ok);
            if (self)
                self->makeLock_.Release();
        });
    if (!reread)
        makeLock_.Release();
    GetGameObject()->SetActive(false);
}

void GuildMakePopup::ClickExitBtn() {
    GetGameObject()->SetActive(false);
}
