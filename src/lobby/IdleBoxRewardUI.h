#pragma once

#include "common_ui/LobbyWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/RequestCallback.h"

class IdleChestObject;

/// The idle chest popup: the gold and jewels piled up since the last collection (at most 24
/// hours), with the VIP and pet parts, collected plainly or after a rewarded video. While it is
/// shown it holds the hub's popup and click-off flags.
class IdleBoxRewardUI : public LobbyWindow {
    ENGINE_COMPONENT(IdleBoxRewardUI)
public:
    static void Reflect(engine::TypeBuilder<IdleBoxRewardUI>& builder);

    engine::Ref<engine::Image> _boxImage;            ///< "BoxImage"
    engine::Ref<engine::Text> _coinTimeText;         ///< "DateBg/Text"
    engine::Ref<engine::Text> _jewelCountText;       ///< "RewardJewel/Text"
    engine::Ref<engine::Text> _coinCountText;        ///< "RewardCoin/Text"
    engine::Ref<engine::Button> _openBtn;            ///< "OpenBtn"
    engine::Ref<engine::Button> _commercialBtn;      ///< "CommercialBtn"
    engine::Ref<engine::Button> _clostBtn;           ///< "ExitBtn"
    engine::Ref<engine::GameObject> _coinBonusObj;   ///< "GoldPetBonus"
    engine::Ref<engine::GameObject> _jewelBonusObj;  ///< "JewelPetBonus"
    engine::Ref<engine::Text> _coinBonusText;        ///< "GoldPetBonus/Text"
    engine::Ref<engine::Text> _jewelBonusText;       ///< "JewelPetBonus/Text"
    engine::Ref<engine::GameObject> _coinVIPObj;     ///< "GoldVIPBonus"
    engine::Ref<engine::GameObject> _jewelVIPObj;    ///< "JewelVIPBonus"
    engine::Ref<engine::Text> _coinVIPText;          ///< "GoldVIPBonus/Text"
    engine::Ref<engine::Text> _jewelVIPText;         ///< "JewelVIPBonus/Text"
    engine::Ref<IdleChestObject> _idleChest;

    /// Fills every label and the button states from the current amounts.
    void SetUI();
    void ClickOpenBtn();
    void ClickCommercialBtn();
    void ClickCloseBtn();
    void WatchADCompleted();
    void WatchADFailed();
    void CollectIdleChestCallback(const WebRequestPtr& request);
    void PetBonus();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Collect(bool isAdWatched);
};
