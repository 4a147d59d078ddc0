/*
 * Fills one row of the member list from a member record and runs the kick that starts on it.
 * SetItem stores the record, and the click handlers later read the member's number and nickname
 * from that copy. A kick goes from ClickBanBtn through a confirmation to BanCallBack, which takes
 * the owning panel's single action and sends the request; the static ResetMembers handles the
 * reply without the row. The panel sets _memberUI before the row can be clicked, so that the kick
 * runs under the panel's lock.
 */
#include "guild/GuildMemberItem.h"

#include <string>

#include "common_ui/AnotherPlayerInfoOpener.h"
#include "common_ui/LobbyHub.h"
#include "common_ui/OtherPlayerText.h"
#include "engine/core/Reflection.h"
#include "engine/io/Resources.h"
#include "guild/GuildEventPacket.h"
#include "guild/GuildMemberUI.h"
#include "guild/GuildProfileImage.h"
#include "platform/Format.h"
#include "platform/TimeSpan.h"
#include "platform/WebRequest.h"
#include "state/GameData.h"
#include "state/GuildRequests.h"
#include "state/LocalManager.h"
#include "state/ProfileUserInfo.h"
#include "state/ReplyText.h"
#include "state/UserRequests.h"

ENGINE_REGISTER_COMPONENT(GuildMemberItem);

void GuildMemberItem::Reflect(engine::TypeBuilder<GuildMemberItem>& builder) {
    builder.Child("_rankTxt", &GuildMemberItem::_rankTxt, "RankText")
        .Child("_nameTxt", &GuildMemberItem::_nameTxt, "NameText")
        .Child("_lastTimeTxt", &GuildMemberItem::_lastTimeTxt, "LastTime")
        .Child("_damageTxt", &GuildMemberItem::_damageTxt, "Damage/Text")
        .Child("_contributionTxt", &GuildMemberItem::_contributionTxt, "ContributionText")
        .Child("_infoBtn", &GuildMemberItem::_infoBtn, "Bg")
        .Child("_bgImg", &GuildMemberItem::_bgImg, "Bg")
        .Child("_banBtn", &GuildMemberItem::_banBtn, "MasterDetailBtn")
        .Child("_frameImg", &GuildMemberItem::_frameImg, "Frame")
        .Child("_iconImg", &GuildMemberItem::_iconImg, "Icon")
        .Child("_masterObj", &GuildMemberItem::_masterObj, "GuildIcon");
}

void GuildMemberItem::Awake() {
    engine::LinkChildren(*this);
}

void GuildMemberItem::OnEnable() {
    if (_banBtn)
        BindWhileEnabled(_banBtn->onClick, [this] { ClickBanBtn(); });
    if (_infoBtn)
        BindWhileEnabled(_infoBtn->onClick, [this] { ClickMemberInfo(); });
}

// Integer division drops the remainder, so values are cut and not rounded: 1000 gives "1,000",
// 1001 and 1999 both give "1K", 99,999,999 gives "99,999K", 100,000,000 gives "100M" and
// 100,000,000,000 gives "100B". K and M run up to five digits before the next unit takes over.
std::string GuildMemberItem::DamageText(std::int64_t damage) {
    if (damage < 1001)
        return platform::Format("{0:#,0}", damage);
    if (damage < 100'000'000)
        return platform::Format("{0:#,0}", damage / 1000) + "K";
    if (damage < 100'000'000'000)
        return platform::Format("{0:#,0}", damage / 1'000'000) + "M";
    return platform::Format("{0:#,0}", damage / 1'000'000'000) + "B";
}

void GuildMemberItem::SetItem(const GuildMemberInfo& memberInfo, int rank) {
    _memberInfo = memberInfo;
    const std::string& userId = GameData::GetInstance()->userId.value_or("");
    // The record holds the number and the game data holds the id as text, so the two are compared
    // as text.
    if (_bgImg && std::to_string(memberInfo.usn) == userId)
        _bgImg->sprite = engine::Resources::Load<engine::Sprite>(kOwnRowSprite);
    if (_damageTxt)
        _damageTxt->text = DamageText(memberInfo.totalDamage);
    OtherPlayerText::Show(_nameTxt.Get(), memberInfo.nickname);
    // A fresh row from the template: its pictures are the template's until these load.
    GuildProfileImage::Show(_frameImg.Get(), memberInfo.borderline,
                            _frameImg ? _frameImg->sprite : nullptr);
    GuildProfileImage::Show(_iconImg.Get(), memberInfo.icon, _iconImg ? _iconImg->sprite : nullptr);
    const bool master = memberInfo.isMaster == 1;
    if (_masterObj)
        _masterObj->SetActive(master);
    // The master's row shows the marker in place of a rank, so the rank passed in for a master is
    // never displayed.
    if (_rankTxt) {
        _rankTxt->GetGameObject()->SetActive(!master);
        if (!master)
            _rankTxt->text = std::to_string(rank);
    }
    const auto& own = GameData::GetInstance()->UserGuild();
    // The kick button needs a viewer who is master and a row that is not the master's, so an
    // ordinary member sees none and the master can't kick themselves.
    if (_banBtn)
        _banBtn->GetGameObject()->SetActive(!master && own && own->is_master == 1);
    // A date that can't be parsed clears the text, since the row would otherwise keep the
    // template's.
    if (auto login = platform::DateTime::Parse(memberInfo.lastLoginDate))
        SetLastLoginTime(*login);
    else if (_lastTimeTxt)
        _lastTimeTxt->text.clear();
}

void GuildMemberItem::SetLastLoginTime(platform::DateTime dTime) {
    if (!_lastTimeTxt)
        return;
    // The largest unit that reaches 1 wins and the rest is dropped: 1 day 5 hours shows 1 with
    // "20494", 3 hours 20 minutes shows 3 with "20493", and 40 seconds shows 0 with "20492".
    const platform::TimeSpan elapsed = GameData::GetInstance()->ServerTime() - dTime;
    if (elapsed.Days() >= 1)
        _lastTimeTxt->text = platform::Format(LocalManager::GetStr("20494"), elapsed.Days());
    else if (elapsed.Hours() >= 1)
        _lastTimeTxt->text = platform::Format(LocalManager::GetStr("20493"), elapsed.Hours());
    else  // A login after the server clock counts as just now.
        _lastTimeTxt->text =
            platform::Format(LocalManager::GetStr("20492"), std::max(0, elapsed.Minutes()));
}

void GuildMemberItem::SetContribution(int num) {
    if (_contributionTxt)
        _contributionTxt->text = platform::Format(LocalManager::GetStr("26032"), num);
}

void GuildMemberItem::ClickBanBtn() {
    LobbyHub* hub = LobbyHub::Find();
    if (!hub)
        return;
    // The confirmation can outlive this row, because a reload destroys the rows; the reference is
    // tested before the kick goes on.
    engine::Ref<GuildMemberItem> self(this);
    hub->OpenCheckPopup(platform::Format(LocalManager::GetStr("20489"),
                                         OtherPlayerText::Quoted(_memberInfo.nickname)),
                        LocalManager::GetStr("20001"), LocalManager::GetStr("20002"), [self] {
                            if (self)
                                self->BanCallBack();
                        });
}

void GuildMemberItem::BanCallBack() {
    // The action is taken after the confirmation, not at the button press, so a cancelled popup
    // leaves nothing to release. If another action of the tab began meanwhile, the confirmed kick
    // is dropped.
    if (_memberUI && !_memberUI->BeginAction())
        return;
    const auto& own = GameData::GetInstance()->UserGuild();
    // Read once and carried along with the request, so the later packet names the guild the kick
    // was sent for even if the user record has changed by then.
    const int guildNum = own ? own->guild_num : 0;
    // The reply is handled also when this row was rebuilt meanwhile.
    const GuildMemberInfo member = _memberInfo;
    const engine::Ref<GuildMemberUI> panel = _memberUI;
    const bool sent = GameData::GetInstance()->Send(
        GuildRequests::RequestKickGuildMember{.guildNum = guildNum, .kickUsn = member.usn},
        [member, guildNum, panel](const WebRequestPtr& r) {
            ResetMembers(r, member, guildNum, panel);
        });
    // No reply will end an action whose request was not sent, so it ends here.
    if (!sent && panel)
        panel->EndAction();
}

void GuildMemberItem::ResetMembers(const WebRequestPtr& request, const GuildMemberInfo& member,
                                   int guildNum, const engine::Ref<GuildMemberUI>& panel) {
    // A missing or failed request stops the test before its text is read; a reply that ReadJoined
    // turns down also counts as a failed kick.
    if (request && request->Succeeded() && GuildRequests::ReadJoined(request->Text())) {
        GuildEventPacket::SendAbout(member.usn, member.nickname, "20477", guildNum);
    } else if (LobbyHub* hub = LobbyHub::Find()) {
        hub->OpenRequestFailedNotice("");
    }
    // The list is reloaded after a failure too. Through the panel, the action ends once the reload
    // has answered; if the panel is gone there is no action left to end and the hub is asked
    // directly.
    if (panel)
        panel->EndActionWithReload();
    else if (LobbyHub* hub = LobbyHub::Find())
        hub->ResetGuildMember();
}

void GuildMemberItem::ClickMemberInfo() {
    // The one way every row opens another player's profile.
    AnotherPlayerInfoOpener::Open(_memberInfo.usn);
}
