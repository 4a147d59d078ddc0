#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/GuildApplicantInfo.h"
#include "state/RequestCallback.h"

class GuildMemberUI;

/// One pending application of the member tab (shown to the master): the applicant's nickname,
/// portrait and frame, and the grant and reject buttons.
class GuildJoinApplyItem : public engine::Component {
    ENGINE_COMPONENT(GuildJoinApplyItem)
public:
    static void Reflect(engine::TypeBuilder<GuildJoinApplyItem>& builder);

    engine::Ref<engine::Text> _nameTxt;      ///< "NameText"
    engine::Ref<engine::Text> _lastTimeTxt;  ///< "LastTime" (never filled)
    engine::Ref<engine::Button> _applyBtn;   ///< "ApplyBtn"
    engine::Ref<engine::Button> _refuseBtn;  ///< "RefuseBtn"
    engine::Ref<engine::Image> _frameImg;    ///< "Frame"
    engine::Ref<engine::Image> _iconImg;     ///< "Icon"
    /// The panel whose one guild action a grant or rejection takes (set when the row is built).
    engine::Ref<GuildMemberUI> _memberUI;

    void SetItem(const GuildApplicantInfo& memberInfo);
    const GuildApplicantInfo& ApplyInfo() const { return _applyInfo; }
    /// Grants the application.
    void ClickApplyBtn();
    /// Rejects the application.
    void ClickRefuseBtn();
    /// The grant's reply: the joined packet when the server granted, then the tab is rebuilt.
    static void ResetMembers(const WebRequestPtr& request, const GuildApplicantInfo& apply,
                             const engine::Ref<GuildMemberUI>& panel);
    /// The rejection's reply: the tab is rebuilt; no packet.
    static void ResetMembersReject(const WebRequestPtr& request,
                                   const engine::Ref<GuildMemberUI>& panel);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    GuildApplicantInfo _applyInfo;
};
