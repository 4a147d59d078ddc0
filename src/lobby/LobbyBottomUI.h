#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

/// The tab bar along the bottom of the lobby: five buttons for the Shop, Viking, Home, Adventure
/// and Arena tabs, the selected look of the current one, the Arena lock below 20 cleared stages,
/// the tutorial badges at the unlock stages, and the back key: on Home it asks whether to quit,
/// on another tab it returns Home, and while a popup is open it does nothing. The bar takes the
/// key only while it is shown; screens that hide it close themselves on the key.
class LobbyBottomUI : public engine::Component {
    ENGINE_COMPONENT(LobbyBottomUI)
public:
    static void Reflect(engine::TypeBuilder<LobbyBottomUI>& builder);

    static constexpr int kArenaUnlockStage = 20;

    engine::Ref<engine::Button> _shopBtn;       ///< "Buttons/ShopButton"
    engine::Ref<engine::Button> _vikingBtn;     ///< "Buttons/VikingButton"
    engine::Ref<engine::Button> _homeBtn;       ///< "Buttons/HomeButton"
    engine::Ref<engine::Button> _adventureBtn;  ///< "Buttons/AdventureButton"
    engine::Ref<engine::Button> _arenaBtn;      ///< "Buttons/ArenaButton"
    /// The selected look of each tab; exactly one is shown after a switch.
    engine::Ref<engine::GameObject> _shopEnable;
    engine::Ref<engine::GameObject> _vikingEnable;
    engine::Ref<engine::GameObject> _homeEnable;
    engine::Ref<engine::GameObject> _adventureEnable;
    engine::Ref<engine::GameObject> _arenaEnable;
    /// The ship diorama; shown on the Home tab only.
    engine::Ref<engine::GameObject> _shipObj;
    /// How far the selected tab's button is raised.
    int iconPosY = 38;

    void ClickShopBtn();
    void ClickVikingBtn();
    void ClickHomeBtn();
    void ClickAdventureBtn();
    void ClickArenaBtn();
    /// Puts all five buttons at height 0 and the one of `trans` at `iconPosY`.
    void SetIconPosY(engine::Transform* trans);
    void SetTutorialNoticeShop(bool notice, bool finger);
    void SetTutorialNoticeArena(bool notice, bool finger);
    void SetTutorialNoticeAdventure(bool notice, bool finger);
    /// Labels the five buttons in the current language.
    void SetTextLocal();
    void AllButtonDisalble();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    enum class Tab { Shop, Viking, Home, Adventure, Arena };
    /// The switch every tab button makes, after its hub operation and bookkeeping.
    void AfterSwitch(Tab tab);
    static void SetBadge(engine::Button* button, bool notice, bool finger);
    static void SetLabel(engine::Button* button, const char* key);
    void TutorialBadges();
};
