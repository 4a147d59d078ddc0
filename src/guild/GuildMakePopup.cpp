/*
 * Takes a guild name and a short name from two input fields, sends a founding request and hides
 * itself once the guild is founded. A press must pass the lock test and GuildNameForm's name test
 * before anything is sent, and the reply comes back to JoinGuildCallback. makeLock_ is taken just
 * before sending and released here on a refusal or a failed send; reading the reply and the
 * success step are handed the lock through GuildNameForm.
 */
#include "guild/GuildMakePopup.h"

#include "engine/core/Reflection.h"
#include "guild/GuildNameForm.h"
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

void GuildMakePopup::ClickGuildMakeBtn() {
    if (makeLock_.Held())
        return;
    // A missing input field counts as an empty name and goes through the same test as typed text.
    const std::string name = _guildNameInput ? _guildNameInput->GetText() : "";
    const std::string shortName = _guildShortInput ? _guildShortInput->GetText() : "";
    if (GuildNameForm::Refused(name, shortName, _noticeObj.Get(), _noticeText.Get()))
        return;
    // Taken only after the names passed, so a name refused on the client never holds the lock.
    makeLock_.Take(_makeBtn.Get());
    engine::Ref<GuildMakePopup> self(this);
    const bool sent = GameData::GetInstance()->Send(
        GuildRequests::RequestUpdateCreateGuild{
            .guildName = name, .guildShortName = shortName, .termsOfJoin = 0},
        [self](const WebRequestPtr& r) {
            if (self)
                self->JoinGuildCallback(r);
        });
    // With nothing sent, a lock still held would make later presses return at the first test.
    if (!sent)
        makeLock_.Release();
}

void GuildMakePopup::JoinGuildCallback(const WebRequestPtr& request) {
    // ReadReply gets the lock along with the request; when it yields no answer, this method leaves
    // the popup as it is.
    const auto reply = GuildNameForm::ReadReply(request, makeLock_);
    if (!reply)
        return;
    if (*reply == "-3" || *reply == "-1") {
        // The popup stays open after a refusal, so the lock is released for another attempt with a
        // different name.
        makeLock_.Release();
        GuildNameForm::OpenNotice(*reply == "-3" ? "20166" : "20463");
        return;
    }
    // Every other answer founded the guild.
    GuildNameForm::Took(LocalManager::GetStr("20648"), LocalManager::GetStr("20001"),
                        engine::Ref<GuildMakePopup>(this), makeLock_);
    GetGameObject()->SetActive(false);
}

void GuildMakePopup::ClickExitBtn() {
    GetGameObject()->SetActive(false);
}
