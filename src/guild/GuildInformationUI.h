#pragma once

#include <memory>
#include <optional>

#include "common_ui/PressLock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "state/GuildInfromation.h"
#include "state/RequestCallback.h"

class GuildNameChange;

/// The guild window's main tab: the player's guild (short name, name, master with portrait,
/// members, join terms and notice), read again each time it is shown. The master also edits the
/// notice, switches the join terms and opens the rename popup; every member opens the season
/// reward popup. The notice group ("GuildNotice") is optional.
class GuildInformationUI : public engine::Component {
    ENGINE_COMPONENT(GuildInformationUI)
public:
    static void Reflect(engine::TypeBuilder<GuildInformationUI>& builder);

    engine::Ref<engine::Text> _shortNameTxt;       ///< "ShortName"
    engine::Ref<engine::Text> _guildNameTxt;       ///< "GuildName"
    engine::Ref<engine::Text> _masterNameTxt;      ///< "GuildMaster/Name"
    engine::Ref<engine::Text> _memberCntTxt;       ///< "GuildMember/Name"
    engine::Ref<engine::Text> _autoTxt;            ///< "GuildMember/Auto/Text"
    engine::Ref<engine::Image> _autoImg;           ///< "GuildMember/Auto"
    engine::Ref<engine::Button> _autoBtn;          ///< "GuildMember/Auto"
    engine::Ref<engine::Image> _masterFrame;       ///< "GuildMaster/Frame"
    engine::Ref<engine::Image> _masterIcon;        ///< "GuildMaster/Image"
    engine::Ref<engine::Image> _masterMark;        ///< "GuildMaster/Mark"
    engine::Ref<engine::Button> _nameChangeBtn;    ///< "ChangeNameBtn"
    engine::Ref<engine::Button> _rewardBtn;        ///< "RewardBtn"
    engine::Ref<engine::GameObject> _noticeObj;    ///< "GuildNotice" (optional)
    engine::Ref<engine::Text> _noticeTxt;          ///< "GuildNotice/Text"
    engine::Ref<engine::Button> _noticeChangeBtn;  ///< "GuildNotice/ChnageNotice"
    engine::Ref<engine::InputField> _noticeInput;  ///< "GuildNotice/InputField"
    /// The rename popup and the reward popup (set in the layout).
    engine::Ref<GuildNameChange> _guildNameChangePopup;
    engine::Ref<engine::GameObject> _guildRewardUI;
    /// The join-terms sprites.
    static constexpr const char* kManualSprite = "Sprites/AdventureUI/GuildList_Manual";
    static constexpr const char* kAutoSprite = "Sprites/AdventureUI/GuildList_Auto";

    /// The last information received; none before the first reply.
    std::optional<GuildInfromation> _guildInfo;
    /// The notice is being edited.
    bool _noticeFix = false;
    /// The join terms the last toggle sent.
    int _tmpTerm = 0;

    void InfoCallback(const WebRequestPtr& www);
    /// Shows `_guildInfo`.
    void SetUI();
    /// The notice's edit button: opens the input, then (pressed again) saves its masked text.
    void ClickNoticeChange();
    void NoticeChangeCallback(const WebRequestPtr& www);
    /// The master's join-terms switch between automatic join (0) and join by application (1).
    void ClickAutoChange();
    void AutoChangeCallback(const WebRequestPtr& www);
    /// Opens the rename popup, which reads the information again after a renaming.
    void ClickNameChange();
    /// Opens the season reward popup.
    void ClickGuildRewardUI();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    /// Reads the player's guild information again.
    void RequestInfo();
    std::shared_ptr<engine::Sprite> layoutFrame_, layoutIcon_, layoutMark_;
    PressLock termsLock_;
};
