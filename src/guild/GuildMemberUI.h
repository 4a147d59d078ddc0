#pragma once

#include <vector>

#include "common_ui/PressLock.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "state/GuildApplicantInfoData.h"
#include "state/GuildMemberInfoData.h"
#include "state/RequestCallback.h"

class GuildJoinApplyItem;
class GuildMemberItem;

/// The guild window's member tab: the members of the player's guild (the master first), and for
/// the master the pending applications below them, then the withdraw button. Each time it is
/// shown, and after each kick, grant or rejection, both lists are read again and every row is
/// made anew from the templates. One guild action of the tab (a kick, a grant, a rejection, a
/// withdrawal) runs at a time: the others wait until its request and the reloads it starts have
/// answered.
class GuildMemberUI : public engine::Component {
    ENGINE_COMPONENT(GuildMemberUI)
public:
    static void Reflect(engine::TypeBuilder<GuildMemberUI>& builder);

    /// Set in the layout: the list's content, the two hidden row templates and the withdraw
    /// button (a child of the content).
    engine::Ref<engine::Transform> _guildTrans;
    engine::Ref<GuildMemberItem> _memberItem;
    engine::Ref<GuildJoinApplyItem> _joinItem;
    engine::Ref<engine::Button> _guildDrawBtn;

    GuildMemberInfoData _guildInfoData;
    GuildApplicantInfoData _guildJoinInfoData;
    std::vector<engine::Ref<GuildMemberItem>> _memberItemList;
    std::vector<engine::Ref<GuildJoinApplyItem>> _joinItemList;
    /// The guild a withdrawal was sent for.
    int _drawGuildNum = 0;

    /// Reads the members, then the applications, then rebuilds the rows.
    void SetGuildMember();
    void GuildMemberCallBack(const WebRequestPtr& www);
    void GuildJoinCallBack(const WebRequestPtr& www);
    /// Destroys every row.
    void ResetUI();
    /// Builds the rows from the two lists.
    void SetUI();
    /// The withdraw button: a confirmation, then GuildDraw.
    void OnClickDrawBtn();
    /// Asks the server that the player is still a member, then withdraws.
    void GuildDraw();
    void DrawGuildCallback(const WebRequestPtr& www);
    /// The left guild-event packet, for `_drawGuildNum`.
    void SendMessageToServer();

    /// Takes the tab's one guild action; false while another waits.
    bool BeginAction();
    /// The action's request answered: the member tab is rebuilt, and the action ends when that
    /// reload has answered.
    void EndActionWithReload();
    /// The action ends now.
    void EndAction();

protected:
    void OnEnable() override;

private:
    /// The load chain ended, whichever way.
    void LoadEnded();
    PressLock actionLock_;
    bool endActionOnLoad_ = false;
    int loadsStarted_ = 0;
};
