#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common_ui/LobbyScreenFlags.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "state/InventoryData.h"
#include "state/ProfileUserInfo.h"

class PlayerInfoUnitItem;

/// The lobby's one popup with another player's public profile: name with guild prefix, level,
/// portrait with frame and mark, best arena tier, progress and arena counters, the battle power
/// of the profile's units and those units as deck cards (heroes first, then one card per army
/// group). Rows open it through AnotherPlayerInfoOpener with a profile that came back whole;
/// the popup sends nothing itself. While shown it holds the lobby's open-popup flag; the back
/// button or the back key hides it.
class AnotherPlayerInfoUI : public engine::Component {
    ENGINE_COMPONENT(AnotherPlayerInfoUI)
public:
    static void Reflect(engine::TypeBuilder<AnotherPlayerInfoUI>& builder);

    engine::Ref<engine::Text> _userNameTxt;
    engine::Ref<engine::Text> _levelTxt;
    engine::Ref<engine::Text> _battlePowerTxt;
    engine::Ref<engine::Text> _clearStageTxt;
    engine::Ref<engine::Text> _killMonster;
    engine::Ref<engine::Text> _heroTxt;
    engine::Ref<engine::Text> _normalUnitTxt;
    engine::Ref<engine::Text> _arenaPointText;
    engine::Ref<engine::Text> _bestPointText;
    engine::Ref<engine::Text> _arenaCountText;
    engine::Ref<engine::Text> _bestTierText;
    engine::Ref<engine::Text> _guild_name;
    /// Never written: it keeps the template's text.
    engine::Ref<engine::Text> _usnText;
    engine::Ref<engine::Image> _frameImg;
    engine::Ref<engine::Image> _iconImg;
    engine::Ref<engine::Image> _markImg;
    engine::Ref<engine::Image> _tierImg;
    engine::Ref<engine::Button> _backBtn;
    /// The deck cards shown, and the hidden card they are made from.
    std::vector<engine::Ref<PlayerInfoUnitItem>> _unitItemlist;
    engine::Ref<PlayerInfoUnitItem> _unitItem;
    /// The scroll content that holds the cards.
    engine::Ref<engine::Transform> _contentTrans;
    engine::Ref<engine::ScrollRect> _scrollRect;
    /// The profile shown.
    std::optional<ProfileUserInfo> _profileUserInfo;

    /// Fills the whole popup; the cards of an earlier filling go first.
    void SetPlayerInfo(const ProfileUserInfo& userInfo);
    /// The battle power of a unit list: the sum of the character rows' power ratings (units
    /// without a row add nothing).
    static std::int64_t CalBattlePower(const std::vector<InventoryData>& list);
    /// Frame, portrait and mark (a mark item of acquire type 0 is no mark: hidden).
    void ProfileSet(const ProfileUserInfo& userInfo);
    /// One card per hero, by rarity, then one per army group, counting the group's units.
    void SetDeckList(const std::vector<InventoryData>& list);
    /// Destroys the cards and puts the content back at its start.
    void ResetDeckList();
    void ClickBackBtn();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    LobbyScreenFlags flags_;
    // The template's pictures and tier name, shown for what the tables do not know.
    std::shared_ptr<engine::Sprite> templateFrame_;
    std::shared_ptr<engine::Sprite> templateIcon_;
    std::shared_ptr<engine::Sprite> templateMark_;
    std::shared_ptr<engine::Sprite> templateTier_;
    std::string templateTierText_;
};
