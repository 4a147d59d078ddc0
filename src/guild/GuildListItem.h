#pragma once

#include <memory>

#include "common_ui/PressLock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/GuildInfo.h"
#include "state/RequestCallback.h"

/// One guild of the list tab: its short name, name, member count and join terms, and a join
/// button (or, for a player already in a guild and for guilds the server marks, a marker).
class GuildListItem : public engine::Component {
    ENGINE_COMPONENT(GuildListItem)
public:
    static void Reflect(engine::TypeBuilder<GuildListItem>& builder);

    engine::Ref<engine::Text> _shortNameTxt;     ///< "RankOn/AbbText"
    engine::Ref<engine::Text> _guildNameTxt;     ///< "RankOn/NameText"
    engine::Ref<engine::Text> _memberCntTxt;     ///< "RankOn/PeopleCnt/Text"
    engine::Ref<engine::Text> _autoTxt;          ///< "RankOn/Auto/Text"
    engine::Ref<engine::Image> _autoImg;         ///< "RankOn/Auto"
    engine::Ref<engine::Button> _joinBtn;        ///< "RankOn/JoinBtn"
    engine::Ref<engine::GameObject> _isJoinImg;  ///< "RankOn/JoinPattern"
    /// The join-terms sprites: automatic join, join by application (set in the layout).
    std::shared_ptr<engine::Sprite> _autoSpr;
    std::shared_ptr<engine::Sprite> _notAutoSpr;
    /// The guild of this row.
    GuildInfo _guildInfo;

    void SetItem(const GuildInfo& guild);
    /// Asks the server that the player has no guild, then confirms the join.
    void ClickJoinBtn();
    /// The join reply for a guild of automatic join, and for one that takes applications.
    static void JoinGuildCallback(const WebRequestPtr& request, const GuildInfo& guild);
    static void JoinGuildApplyCallback(const WebRequestPtr& request, const GuildInfo& guild);
    /// The guild event packets of a join ("20475") and of an application ("20496"), to the
    /// guild joined.
    static void SendMessageToServer(const GuildInfo& guild);
    static void SendMessageToServerApply(const GuildInfo& guild);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    /// Sends the join of a confirmed guild, by its join terms.
    void SendJoin();
    PressLock joinLock_;
};
