#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>

/// The growth help popup of the older home screen: three pages (army growth, combat pick, using
/// the shop) chosen by three tabs; the active tab is drawn with the "on" tab sprite. Closing it
/// in any way destroys it.
class GrowthHelpController : public engine::Component {
    ENGINE_COMPONENT(GrowthHelpController)
public:
    static void Reflect(engine::TypeBuilder<GrowthHelpController>& builder);

    /// The help pages.
    static constexpr int kPageCount = 3;

    // The popup's labels, tabs (button, label, page view) and buttons, as the prefab sets them.

    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> StopShowingToday;
    engine::Ref<engine::Button> ArmyGrowthBtn;
    engine::Ref<engine::Text> ArmyGrowthBtnText;
    engine::Ref<engine::GameObject> ArmyGrowthMain;
    engine::Ref<engine::Button> CombatPickBtn;
    engine::Ref<engine::Text> CombatPickBtnText;
    engine::Ref<engine::GameObject> CombatPickMain;
    engine::Ref<engine::Button> UseShopBtn;
    engine::Ref<engine::Text> UseShopBtnText;
    engine::Ref<engine::GameObject> UseShopMain;
    engine::Ref<engine::Button> TopClose;
    engine::Ref<engine::Button> Close;
    engine::Ref<engine::Text> CloseText;
    engine::Ref<engine::Button> StopView;
    engine::Ref<engine::Text> StopviewText;
    engine::Ref<engine::Text> button1, button2, button3;
    engine::Ref<engine::Text> Title1, Title2, Title3;
    engine::Ref<engine::Text> Content1_1, Content1_2, Content1_3, Content1_4;
    engine::Ref<engine::Text> Content2_1, Content2_2, Content2_3, Content2_4;
    engine::Ref<engine::Text> Content3_1, Content3_2, Content3_3, Content3_4;
    engine::Ref<engine::Text> ContentC1, ContentC2, ContentC3, ContentC4, ContentC5, ContentC6;
    engine::Ref<engine::Text> ContentS1, ContentS2, ContentS3, ContentS4, ContentS5, ContentS6,
        ContentS7, ContentS8, ContentS9, ContentS10;
    engine::Ref<engine::Text> ContentSButton;
    /// The button that leads to the shop (labelled by ContentSButton).
    engine::Ref<engine::Button> ShopButton;
    /// The tab sprites, loaded when the popup starts.
    std::shared_ptr<engine::Sprite> MainBtnActive;
    std::shared_ptr<engine::Sprite> MainBtnInactive;
    /// The page shown, 0 to 2.
    int curHelpPageindex = 0;

    int CurHelpPageIndex() const { return curHelpPageindex; }
    void SetCurHelpPageIndex(int value) { curHelpPageindex = value; }

    /// The tabs select pages 0, 1 and 2.
    void OnClickArmyGrowthBtn();
    void OnClickCombatPickBtn();
    void OnClickUseShopBtn();
    /// Draws every tab and shows only the current page's view.
    void CheckBtnStatus();
    /// Shows or hides a page's view and draws its tab as active or not.
    void MainBtnControl(engine::GameObject* view, engine::Button* button, engine::Text* text,
                        bool isActive);
    /// Each destroys the popup.
    void MoveToShop();
    void PopupClose();
    void OnClickStopView();

protected:
    void OnEnable() override;
    void Start() override;
};
