#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/DateTime.h"
#include "state/GuildMemberInfo.h"
#include "state/RequestCallback.h"

class GuildMemberUI;

/// One member row of the member tab: rank (or the master's marker), nickname, last login,
/// boss-raid damage and contribution place, portrait and frame; the master's kick button; a tap
/// on the row opens the member's profile.
class GuildMemberItem : public engine::Component {
    ENGINE_COMPONENT(GuildMemberItem)
public:
    static void Reflect(engine::TypeBuilder<GuildMemberItem>& builder);

    /// The background of the player's own row.
    static constexpr const char* kOwnRowSprite = "Sprites/Arena/Arena_UserList";

    engine::Ref<engine::Text> _rankTxt;          ///< "RankText"
    engine::Ref<engine::Text> _nameTxt;          ///< "NameText"
    engine::Ref<engine::Text> _lastTimeTxt;      ///< "LastTime"
    engine::Ref<engine::Text> _damageTxt;        ///< "Damage/Text"
    engine::Ref<engine::Text> _contributionTxt;  ///< "ContributionText"
    engine::Ref<engine::Button> _infoBtn;        ///< "Bg", the profile button
    engine::Ref<engine::Image> _bgImg;           ///< "Bg"
    engine::Ref<engine::Button> _banBtn;         ///< "MasterDetailBtn"
    engine::Ref<engine::Image> _frameImg;        ///< "Frame"
    engine::Ref<engine::Image> _iconImg;         ///< "Icon"
    engine::Ref<engine::GameObject> _masterObj;  ///< "GuildIcon"
    /// The panel whose one guild action a kick takes (set when the row is built).
    engine::Ref<GuildMemberUI> _memberUI;

    const GuildMemberInfo& MemberInfo() const { return _memberInfo; }

    /// Fills the row; `rank` is shown for an ordinary member.
    void SetItem(const GuildMemberInfo& memberInfo, int rank);
    /// The last-login text for a login at `dTime`: days, else hours, else minutes since then by
    /// the server clock, never below 0.
    void SetLastLoginTime(platform::DateTime dTime);
    /// The contribution place, with key "26032".
    void SetContribution(int num);
    /// The damage text: plain to 1000, then K, M and B, each truncated with thousands groups.
    static std::string DamageText(std::int64_t damage);

    /// The master's kick: a confirmation, then BanCallBack.
    void ClickBanBtn();
    void BanCallBack();
    /// The kick's reply: the kicked packet when the server kicked, then the tab is rebuilt.
    static void ResetMembers(const WebRequestPtr& request, const GuildMemberInfo& member,
                             int guildNum, const engine::Ref<GuildMemberUI>& panel);
    /// Opens the member's profile.
    void ClickMemberInfo();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    GuildMemberInfo _memberInfo;
};
