/*
 * Draws the player's guild from a server reply and lets its master edit the notice, join terms and
 * name. Enabling the panel binds the buttons and sends a request; InfoCallback stores a good reply
 * in _guildInfo, and SetUI draws from that copy. A notice edit or a renaming ends in a fresh
 * request, while the join-terms switch changes the stored copy and redraws. The callbacks hold a
 * Ref to the panel and test it first, because a reply can arrive after the panel is destroyed.
 */
#include "guild/GuildInformationUI.h"

#include <string>

#include "common_ui/LobbyHub.h"
#include "common_ui/OtherPlayerText.h"
#include "engine/core/Reflection.h"
#include "engine/io/Resources.h"
#include "guild/GuildNameChange.h"
#include "guild/GuildProfileImage.h"
#include "platform/WebRequest.h"
#include "state/GameData.h"
#include "state/GuildRequests.h"
#include "state/LocalManager.h"
#include "tables/BanwordData.h"
#include "tables/GameBalance.h"

ENGINE_REGISTER_COMPONENT(GuildInformationUI);

void GuildInformationUI::Reflect(engine::TypeBuilder<GuildInformationUI>& builder) {
    constexpr engine::ChildRule optional{.optional = true};
    builder.Child("_shortNameTxt", &GuildInformationUI::_shortNameTxt, "ShortName")
        .Child("_guildNameTxt", &GuildInformationUI::_guildNameTxt, "GuildName")
        .Child("_masterNameTxt", &GuildInformationUI::_masterNameTxt, "GuildMaster/Name")
        .Child("_memberCntTxt", &GuildInformationUI::_memberCntTxt, "GuildMember/Name")
        .Child("_autoTxt", &GuildInformationUI::_autoTxt, "GuildMember/Auto/Text")
        .Child("_autoImg", &GuildInformationUI::_autoImg, "GuildMember/Auto")
        .Child("_autoBtn", &GuildInformationUI::_autoBtn, "GuildMember/Auto")
        .Child("_masterFrame", &GuildInformationUI::_masterFrame, "GuildMaster/Frame")
        .Child("_masterIcon", &GuildInformationUI::_masterIcon, "GuildMaster/Image")
        .Child("_masterMark", &GuildInformationUI::_masterMark, "GuildMaster/Mark")
        .Child("_nameChangeBtn", &GuildInformationUI::_nameChangeBtn, "ChangeNameBtn")
        .Child("_rewardBtn", &GuildInformationUI::_rewardBtn, "RewardBtn")
        .Child("_noticeObj", &GuildInformationUI::_noticeObj, "GuildNotice", optional)
        .Child("_noticeTxt", &GuildInformationUI::_noticeTxt, "GuildNotice/Text", optional)
        .Child("_noticeChangeBtn", &GuildInformationUI::_noticeChangeBtn,
               "GuildNotice/ChnageNotice", optional)
        .Child("_noticeInput", &GuildInformationUI::_noticeInput, "GuildNotice/InputField",
               optional)
        .Field("_guildNameChangePopup", &GuildInformationUI::_guildNameChangePopup)
        .Field("_guildRewardUI", &GuildInformationUI::_guildRewardUI);
}

void GuildInformationUI::Awake() {
    engine::LinkChildren(*this);
    // The notice parts work only as a set. Without the group all three references are cleared, so
    // the later null tests skip the notice.
    if (!_noticeObj) {
        _noticeTxt = {};
        _noticeChangeBtn = {};
        _noticeInput = {};
    }
    if (_noticeInput)
        _noticeInput->GetGameObject()->SetActive(false);
    // Nothing stale shows before the first reply.
    for (engine::Text* text : {_shortNameTxt.Get(), _guildNameTxt.Get(), _masterNameTxt.Get(),
                               _memberCntTxt.Get(), _autoTxt.Get()}) {
        if (text)
            text->text.clear();
    }
    // The layout's own sprites are saved before a reply replaces them. SetUI hands these to
    // GuildProfileImage::Show on each refresh, so the previous master's picture is never passed in
    // their place.
    layoutFrame_ = _masterFrame ? _masterFrame->sprite : nullptr;
    layoutIcon_ = _masterIcon ? _masterIcon->sprite : nullptr;
    layoutMark_ = _masterMark ? _masterMark->sprite : nullptr;
    // Only the Image components are disabled, not their objects, so the button and label that
    // share GuildMember/Auto stay active. SetUI enables the images again once there is data.
    for (engine::Image* image :
         {_autoImg.Get(), _masterFrame.Get(), _masterIcon.Get(), _masterMark.Get()}) {
        if (image)
            image->SetEnabled(false);
    }
}

void GuildInformationUI::OnEnable() {
    const std::pair<engine::Button*, void (GuildInformationUI::*)()> handlers[] = {
        {_noticeChangeBtn.Get(), &GuildInformationUI::ClickNoticeChange},
        {_rewardBtn.Get(), &GuildInformationUI::ClickGuildRewardUI},
        {_autoBtn.Get(), &GuildInformationUI::ClickAutoChange},
        {_nameChangeBtn.Get(), &GuildInformationUI::ClickNameChange},
    };
    for (const auto& [button, handler] : handlers) {
        // The handler is copied into the closure, because a click comes long after this local
        // array is gone.
        if (button)
            BindWhileEnabled(button->onClick, [this, handler = handler] { (this->*handler)(); });
    }
    RequestInfo();
}

// A player without a guild record still sends the request, with guild number 0.
void GuildInformationUI::RequestInfo() {
    const auto& guild = GameData::GetInstance()->UserGuild();
    engine::Ref<GuildInformationUI> self(this);
    GameData::GetInstance()->Send(
        GuildRequests::GetGuildInformation{.guildNum = guild ? guild->guild_num : 0},
        [self](const WebRequestPtr& r) {
            if (self)
                self->InfoCallback(r);
        });
}

void GuildInformationUI::InfoCallback(const WebRequestPtr& www) {
    std::optional<GuildInfromation> info;
    // A null or failed request leaves info empty and so takes the failure path below.
    if (www && www->Succeeded())
        info = GuildRequests::ReadGuildInformation(www->Text());
    if (!info) {
        // The panel keeps what it showed.
        if (LobbyHub* hub = LobbyHub::Find())
            hub->OpenRequestFailedNotice("");
        return;
    }
    _guildInfo = std::move(info);
    SetUI();
}

// Redraws the whole panel from _guildInfo and can be called repeatedly; before the first good
// reply it does nothing.
void GuildInformationUI::SetUI() {
    if (!_guildInfo)
        return;
    const GuildInfromation& info = *_guildInfo;
    OtherPlayerText::Show(_shortNameTxt.Get(), info.guild_short_name);
    OtherPlayerText::Show(_guildNameTxt.Get(), info.guild_name);
    OtherPlayerText::Show(_masterNameTxt.Get(), info.master_nickname);
    // With 12 members of at most 30 the text is "12/30".
    if (_memberCntTxt)
        _memberCntTxt->text =
            std::to_string(info.guild_member_count) + "/" + std::to_string(info.guild_member_max);
    for (engine::Image* image :
         {_autoImg.Get(), _masterFrame.Get(), _masterIcon.Get(), _masterMark.Get()}) {
        if (image)
            image->SetEnabled(true);
    }
    GuildProfileImage::Show(_masterFrame.Get(), info.master_profile_borderline, layoutFrame_);
    GuildProfileImage::Show(_masterIcon.Get(), info.master_profile_icon, layoutIcon_);
    GuildProfileImage::Show(_masterMark.Get(), info.master_profile_mark, layoutMark_);
    // Only the value 1 counts as joining by application; anything else is drawn as automatic.
    // ClickAutoChange is stricter and acts on 0 and 1 alone.
    const bool byApplication = info.guild_join_terms == 1;
    if (_autoTxt)
        _autoTxt->text = LocalManager::GetStr(byApplication ? "20449" : "20450");
    if (_autoImg)
        _autoImg->sprite =
            engine::Resources::Load<engine::Sprite>(byApplication ? kManualSprite : kAutoSprite);
    OtherPlayerText::Show(_noticeTxt.Get(), info.guild_notice);
    // The master test reads the player's own membership record, not the guild reply. Without a
    // record the player counts as an ordinary member.
    const auto& own = GameData::GetInstance()->UserGuild();
    const bool master = own && own->is_master == 1;
    if (_nameChangeBtn)
        _nameChangeBtn->GetGameObject()->SetActive(master);
    // Ordinary members still need to see the join terms, so only the button component is turned
    // off here, while the rename and notice buttons are hidden with their objects.
    if (_autoBtn)
        _autoBtn->SetEnabled(master);
    if (_noticeChangeBtn)
        _noticeChangeBtn->GetGameObject()->SetActive(master);
}

void GuildInformationUI::ClickNoticeChange() {
    if (!_noticeInput || !_noticeTxt)
        return;
    // The first press only swaps the notice for the input and sends nothing. _noticeFix makes the
    // next press the one that saves.
    if (!_noticeFix) {
        _noticeInput->GetGameObject()->SetActive(true);
        _noticeTxt->GetGameObject()->SetActive(false);
        _noticeFix = true;
        return;
    }
    // The masked text is written back into the input because the request below reads it from
    // there. Without a word table the text is sent as typed.
    if (const BanwordData* banwords = GameBalance::banwordData.get())
        _noticeInput->SetText(banwords->IsFobiddenChat(_noticeInput->GetText()));
    engine::Ref<GuildInformationUI> self(this);
    GameData::GetInstance()->Send(
        GuildRequests::UpdateGuildNotice{.guildNum = _guildInfo ? _guildInfo->guild_num : 0,
                                         .newNotice = _noticeInput->GetText()},
        [self](const WebRequestPtr& r) {
            if (self)
                self->NoticeChangeCallback(r);
        });
    // The input may be cleared only after the request has taken its text. The editor closes
    // without waiting for the reply, so the old notice is visible until NoticeChangeCallback
    // requests the information again.
    _noticeInput->SetText("");
    _noticeInput->GetGameObject()->SetActive(false);
    _noticeTxt->GetGameObject()->SetActive(true);
    _noticeFix = false;
}

void GuildInformationUI::NoticeChangeCallback(const WebRequestPtr& www) {
    if (!(www && www->Succeeded() && GuildRequests::ReadJoined(www->Text()))) {
        if (LobbyHub* hub = LobbyHub::Find())
            hub->OpenRequestFailedNotice("");
    }
    // Whatever the reply, the panel shows the notice the server now holds.
    RequestInfo();
}

void GuildInformationUI::ClickAutoChange() {
    // A second press during a pending switch would overwrite _tmpTerm, which the waiting callback
    // still has to read.
    if (!_guildInfo || termsLock_.Held())
        return;
    const int terms = _guildInfo->guild_join_terms;
    if (terms != 0 && terms != 1)
        return;
    // 1 becomes 0 and 0 becomes 1. The stored terms stay unchanged until the server accepts the
    // new value.
    _tmpTerm = terms == 1 ? 0 : 1;
    termsLock_.Take(_autoBtn.Get());
    engine::Ref<GuildInformationUI> self(this);
    const bool sent = GameData::GetInstance()->Send(
        GuildRequests::RequestUpdateGuildJoinAutoChange{.guildNum = _guildInfo->guild_num,
                                                        .guildJoinTerms = _tmpTerm},
        [self](const WebRequestPtr& r) {
            if (self)
                self->AutoChangeCallback(r);
        });
    // The lock is otherwise released only in AutoChangeCallback, so a request that was not sent
    // has to release it here or the switch would stay blocked.
    if (!sent)
        termsLock_.Release();
}

void GuildInformationUI::AutoChangeCallback(const WebRequestPtr& www) {
    // Released before the result is examined, so a failed switch also leaves the button usable.
    termsLock_.Release();
    if (!(www && www->Succeeded() && GuildRequests::ReadJoined(www->Text()))) {
        // The terms stay as the server had them.
        if (LobbyHub* hub = LobbyHub::Find())
            hub->OpenRequestFailedNotice("");
        return;
    }
    // No new request is needed, since only this value changed. After a switch from 1 to 0, SetUI
    // shows string 20450 and kAutoSprite.
    if (_guildInfo)
        _guildInfo->guild_join_terms = _tmpTerm;
    SetUI();
}

void GuildInformationUI::ClickNameChange() {
    if (!_guildNameChangePopup)
        return;
    _guildNameChangePopup->GetGameObject()->SetActive(true);
    engine::Ref<GuildInformationUI> self(this);
    // The popup may outlive this panel, so its callback tests the reference before requesting.
    _guildNameChangePopup->SetCallback([self] {
        if (self)
            self->RequestInfo();
    });
}

void GuildInformationUI::ClickGuildRewardUI() {
    if (_guildRewardUI)
        _guildRewardUI->SetActive(true);
}
