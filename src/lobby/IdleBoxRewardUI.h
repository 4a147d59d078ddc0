#pragma once

#include "common_ui/LobbyWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/RequestCallback.h"

#include <string>

class IdleChestObject;
namespace platform {
struct AdReward;
}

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
    /// Shows a rewarded video; the notice "20118" when none is ready.
    void ClickCommercialBtn();
    void ClickCloseBtn();
    /// The rewarded video paid its reward: the chest is collected with the video's half more;
    /// once the server took it, the notice "20120" closes the popup.
    void WatchADCompleted(const std::string& str, const platform::AdReward& reward);
    /// A video failed to load.
    void WatchADFailed(const std::string& str, const std::string& error);
    /// The collection's answer: a refusal shows the failure notice; either way the popup shows
    /// the chest as it now stands.
    void CollectIdleChestCallback(const WebRequestPtr& request);
    void PetBonus();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Sends the collection unless one is waiting for its answer: until the server took it the
    /// chest still holds what it showed, and a second collection would be paid twice.
    void Collect(bool isAdWatched);
    bool collecting_ = false;
};
