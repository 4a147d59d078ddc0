#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "common_ui/LobbyWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "state/ProfileUserInfo.h"
#include "state/RequestCallback.h"

class NameChangeUI;
class PlayerInfoUnitItem;
class ProfileCustomizeUI;

/// The player's own profile: nickname, level and experience, play records, the best arena tier,
/// the portrait (icon, frame and mark), the battle power and the units of the arena-defence
/// deck. It opens the nickname window, the customisation panel (in place of the records and
/// deck panels) and the level pass. It holds the lobby's taps while shown and freezes the ship.
class PlayerInfoUI : public LobbyWindow {
    ENGINE_COMPONENT(PlayerInfoUI)
public:
    static void Reflect(engine::TypeBuilder<PlayerInfoUI>& builder);

    /// Width of the full experience bar.
    static constexpr int MAX_EXP_WIDTH = 212;

    engine::Ref<engine::Text> _nameTxt;          ///< "Profile/Name"
    engine::Ref<engine::Text> _levelTxt;         ///< "Profile/Level"
    engine::Ref<engine::Text> _expTxt;           ///< "Profile/Exp/Text"
    engine::Ref<engine::RectTransform> _expBar;  ///< "Profile/Exp/Bar"
    engine::Ref<engine::Image> _iconImg;         ///< "Profile/Portrait"
    engine::Ref<engine::Image> _frameImg;        ///< "Profile/Portrait/Frame"
    engine::Ref<engine::Image> _markImg;         ///< "Profile/Mark"
    engine::Ref<engine::Text> _battlePowerTxt;   ///< "DeckUI/BattlePower/Text"
    /// The records: "InformationUI/<Record>/Value".
    engine::Ref<engine::Text> _stageTxt, _killTxt, _heroTxt, _normalTxt, _scoreTxt, _bestScoreTxt,
        _playCountTxt, _bestTierTxt;
    engine::Ref<engine::Image> _tierImg;             ///< "InformationUI/BestTier/Image"
    engine::Ref<engine::Button> _backBtn;            ///< "BackBtn"
    engine::Ref<engine::Button> _nameChangeBtn;      ///< "Profile/NameChangeBtn"
    engine::Ref<engine::Button> _levelPassBtn;       ///< "Profile/LevelPassBtn"
    engine::Ref<engine::Button> _portraitBtn;        ///< "Profile/Portrait"
    engine::Ref<engine::Button> _portraitChangeBtn;  ///< "Profile/PortraitChangeBtn"
    engine::Ref<NameChangeUI> _nameChangeUI;         ///< "NameChangeUI"
    engine::Ref<engine::GameObject> _informationUI;  ///< "InformationUI"
    engine::Ref<engine::GameObject> _deckUI;         ///< "DeckUI"
    engine::Ref<ProfileCustomizeUI> _customizeUI;    ///< "CustomizeUI"
    /// The hidden template card and the deck list's container.
    engine::Ref<PlayerInfoUnitItem> _unitItem;     ///< "DeckUI/List/PlayerInfoUnitItem"
    engine::Ref<engine::Transform> _contentTrans;  ///< "DeckUI/List/Content"

    /// The record last shown; absent before the first filling.
    std::optional<ProfileUserInfo> _profileUserInfo;
    /// The deck cards, in display order.
    std::vector<engine::Ref<PlayerInfoUnitItem>> _unitItemlist;
    /// The customisation panel replaces the records and deck panels.
    bool _isCustom = false;
    /// The customisation tab to reopen after a reload: 1 icon, 2 frame, 3 mark.
    int _profileType = 0;

    /// Stores the record and fills the panel.
    void SetPlayerInfo(const ProfileUserInfo& userInfo);
    /// The portrait from GameData's own profile ids; an id without a profile item row keeps the
    /// picture the panel's document gives.
    void ProfileSet();
    void SetDeckList();
    void ResetDeckList();
    /// The name label from GameData's nickname.
    void ChangedName();
    /// After an equip: asks for the profile again and reopens tab `profileType`.
    void ResetPlayerInfo(int profileType);
    /// The reloaded profile; a reply that does not read leaves the panel as it was and shows the
    /// failure notice.
    void OpenPlayerInfo(const WebRequestPtr& request);

    void ClickBackBtn();
    void ClickNameChangeBtn();
    void ClickLevelPass();
    void ClickCustomChange();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetName(const std::string& nickname);
    void SetExp();
    void SetBestTier(int bestTier);

    /// The portrait pictures the document gives, restored for an id without a row.
    std::shared_ptr<engine::Sprite> iconTemplate_, frameTemplate_, markTemplate_;
};
