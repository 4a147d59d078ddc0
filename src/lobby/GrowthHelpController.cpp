/*
 * Runs a help popup with three pages, one visible at a time, each behind its own tab button. Start
 * loads the tab sprites, fills the labels with localized strings and opens the first page. From
 * then on a tab click stores its page number in curHelpPageindex and calls CheckBtnStatus, which
 * redraws all three tabs from that number. Closing destroys the popup's object instead of hiding
 * it, so no page choice survives to the next showing.
 */
#include "lobby/GrowthHelpController.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/io/Resources.h"
#include "state/LocalManager.h"

#include <utility>

ENGINE_REGISTER_COMPONENT(GrowthHelpController);

void GrowthHelpController::Reflect(engine::TypeBuilder<GrowthHelpController>& builder) {
    using G = GrowthHelpController;
    // The widgets are registered as plain fields, without child paths, so they are not looked up
    // by their place in the hierarchy. The strings are the names the fields are known by outside
    // the code; renaming a member should leave its string as it is.
    builder.Field("TitleText", &G::TitleText)
        .Field("StopShowingToday", &G::StopShowingToday)
        .Field("ArmyGrowthBtn", &G::ArmyGrowthBtn)
        .Field("ArmyGrowthBtnText", &G::ArmyGrowthBtnText)
        .Field("ArmyGrowthMain", &G::ArmyGrowthMain)
        .Field("CombatPickBtn", &G::CombatPickBtn)
        .Field("CombatPickBtnText", &G::CombatPickBtnText)
        .Field("CombatPickMain", &G::CombatPickMain)
        .Field("UseShopBtn", &G::UseShopBtn)
        .Field("UseShopBtnText", &G::UseShopBtnText)
        .Field("UseShopMain", &G::UseShopMain)
        .Field("TopClose", &G::TopClose)
        .Field("Close", &G::Close)
        .Field("CloseText", &G::CloseText)
        .Field("StopView", &G::StopView)
        .Field("StopviewText", &G::StopviewText)
        .Field("button1", &G::button1)
        .Field("button2", &G::button2)
        .Field("button3", &G::button3)
        .Field("Title1", &G::Title1)
        .Field("Title2", &G::Title2)
        .Field("Title3", &G::Title3)
        .Field("Content1_1", &G::Content1_1)
        .Field("Content1_2", &G::Content1_2)
        .Field("Content1_3", &G::Content1_3)
        .Field("Content1_4", &G::Content1_4)
        .Field("Content2_1", &G::Content2_1)
        .Field("Content2_2", &G::Content2_2)
        .Field("Content2_3", &G::Content2_3)
        .Field("Content2_4", &G::Content2_4)
        .Field("Content3_1", &G::Content3_1)
        .Field("Content3_2", &G::Content3_2)
        .Field("Content3_3", &G::Content3_3)
        .Field("Content3_4", &G::Content3_4)
        .Field("ContentC1", &G::ContentC1)
        .Field("ContentC2", &G::ContentC2)
        .Field("ContentC3", &G::ContentC3)
        .Field("ContentC4", &G::ContentC4)
        .Field("ContentC5", &G::ContentC5)
        .Field("ContentC6", &G::ContentC6)
        .Field("ContentS1", &G::ContentS1)
        .Field("ContentS2", &G::ContentS2)
        .Field("ContentS3", &G::ContentS3)
        .Field("ContentS4", &G::ContentS4)
        .Field("ContentS5", &G::ContentS5)
        .Field("ContentS6", &G::ContentS6)
        .Field("ContentS7", &G::ContentS7)
        .Field("ContentS8", &G::ContentS8)
        .Field("ContentS9", &G::ContentS9)
        .Field("ContentS10", &G::ContentS10)
        .Field("ContentSButton", &G::ContentSButton)
        .Field("ShopButton", &G::ShopButton)
        .Field("curHelpPageindex", &G::curHelpPageindex);
}

// Binds the clicks for as long as the component is enabled, so each enabling has to bind them
// again. TopClose and Close share one handler.
void GrowthHelpController::OnEnable() {
    const std::pair<engine::Button*, void (GrowthHelpController::*)()> buttons[] = {
        {ArmyGrowthBtn.Get(), &GrowthHelpController::OnClickArmyGrowthBtn},
        {CombatPickBtn.Get(), &GrowthHelpController::OnClickCombatPickBtn},
        {UseShopBtn.Get(), &GrowthHelpController::OnClickUseShopBtn},
        {TopClose.Get(), &GrowthHelpController::PopupClose},
        {Close.Get(), &GrowthHelpController::PopupClose},
        {StopView.Get(), &GrowthHelpController::OnClickStopView},
        {ShopButton.Get(), &GrowthHelpController::MoveToShop},
    };
    // The array lives just until OnEnable returns, so the lambda takes its own copy of the member
    // pointer. A button that is not assigned is skipped, and the others still work.
    for (const auto& [button, handler] : buttons) {
        if (button)
            BindWhileEnabled(button->onClick, [this, h = handler] { (this->*h)(); });
    }
}

// The order matters: both sprites must be loaded before CheckBtnStatus runs at the end, because
// MainBtnControl puts them on the tab buttons.
void GrowthHelpController::Start() {
    MainBtnActive = engine::Resources::Load<engine::Sprite>("UITexture/Common/Common_Tab_on");
    MainBtnInactive = engine::Resources::Load<engine::Sprite>("UITexture/Common/Common_Tab_off");
    // Pairs each label with its string key. Content1_4, Content2_4 and Content3_4 share the key
    // "20270", so changing that string changes the last line of all three blocks.
    const std::pair<engine::Text*, const char*> texts[] = {
        {TitleText.Get(), "20259"},
        {CloseText.Get(), "20003"},
        {ArmyGrowthBtnText.Get(), "20260"},
        {CombatPickBtnText.Get(), "20261"},
        {UseShopBtnText.Get(), "20262"},
        {StopShowingToday.Get(), "20296"},
        {button1.Get(), "20263"},
        {button2.Get(), "20264"},
        {button3.Get(), "20265"},
        {Title1.Get(), "20266"},
        {Title2.Get(), "20271"},
        {Title3.Get(), "20275"},
        {Content1_1.Get(), "20267"},
        {Content1_2.Get(), "20268"},
        {Content1_3.Get(), "20269"},
        {Content1_4.Get(), "20270"},
        {Content2_1.Get(), "20272"},
        {Content2_2.Get(), "20273"},
        {Content2_3.Get(), "20274"},
        {Content2_4.Get(), "20270"},
        {Content3_1.Get(), "20276"},
        {Content3_2.Get(), "20277"},
        {Content3_3.Get(), "20278"},
        {Content3_4.Get(), "20270"},
        {ContentC1.Get(), "20279"},
        {ContentC2.Get(), "20280"},
        {ContentC3.Get(), "20281"},
        {ContentC4.Get(), "20282"},
        {ContentC5.Get(), "20283"},
        {ContentC6.Get(), "20284"},
        {ContentS1.Get(), "20285"},
        {ContentS2.Get(), "20286"},
        {ContentS3.Get(), "20287"},
        {ContentS4.Get(), "20288"},
        {ContentS5.Get(), "20289"},
        {ContentS6.Get(), "20290"},
        {ContentS7.Get(), "20291"},
        {ContentS8.Get(), "20292"},
        {ContentS9.Get(), "20293"},
        {ContentS10.Get(), "20294"},
        {ContentSButton.Get(), "20295"},
    };
    for (const auto& [text, key] : texts) {
        if (text)
            text->text = LocalManager::GetStr(key);
    }
    // Overrides whatever value the reflected field was given, so the popup opens on the first
    // page.
    curHelpPageindex = 0;
    CheckBtnStatus();
}

void GrowthHelpController::OnClickArmyGrowthBtn() {
    curHelpPageindex = 0;
    CheckBtnStatus();
}

void GrowthHelpController::OnClickCombatPickBtn() {
    curHelpPageindex = 1;
    CheckBtnStatus();
}

void GrowthHelpController::OnClickUseShopBtn() {
    curHelpPageindex = 2;
    CheckBtnStatus();
}

// Brings the tabs in line with curHelpPageindex; call it after each change of the index. A value
// outside 0 to kPageCount - 1 leaves the display as it was, which avoids hiding all the pages at
// once.
void GrowthHelpController::CheckBtnStatus() {
    if (curHelpPageindex < 0 || curHelpPageindex >= kPageCount)
        return;
    // The row position is the page number the click handlers store: 0, 1 and 2 from top to bottom.
    // Reordering rows means changing the handlers too. If kPageCount grew past the rows given, the
    // extra ones would hold null pointers, which MainBtnControl skips.
    const struct {
        engine::GameObject* view;
        engine::Button* button;
        engine::Text* text;
    } tabs[kPageCount] = {
        {ArmyGrowthMain.Get(), ArmyGrowthBtn.Get(), ArmyGrowthBtnText.Get()},
        {CombatPickMain.Get(), CombatPickBtn.Get(), CombatPickBtnText.Get()},
        {UseShopMain.Get(), UseShopBtn.Get(), UseShopBtnText.Get()},
    };
    // Each page is set on every call, so the one left behind is switched off without remembering
    // which it was. With index 1, page 1 is switched on and pages 0 and 2 off.
    for (int page = 0; page < kPageCount; ++page)
        MainBtnControl(tabs[page].view, tabs[page].button, tabs[page].text,
                       page == curHelpPageindex);
}

// Each of the three parts may be null and is handled separately, so a tab without a label still
// switches its page and sprite.
void GrowthHelpController::MainBtnControl(engine::GameObject* view, engine::Button* button,
                                          engine::Text* text, bool isActive) {
    if (view)
        view->SetActive(isActive);
    // The sprite sits on the Image of the button's own object; a button without one keeps its
    // look.
    if (auto* image = button ? button->GetComponent<engine::Image>() : nullptr) {
        image->sprite = isActive ? MainBtnActive : MainBtnInactive;
        // Sliced drawing is set when a tab becomes active and is not undone afterwards, so a tab
        // once opened keeps it with the inactive sprite too.
        if (isActive)
            image->type = engine::Image::Type::Sliced;
    }
    // Color takes parts from 0 to 1, hence the division of 0 to 255 values. The f suffix is
    // needed: 62 / 255 in integers would be 0, and the text would turn black.
    if (text)
        text->color = isActive ? engine::Color(5 / 255.0f, 62 / 255.0f, 109 / 255.0f)
                               : engine::Color(4 / 255.0f, 100 / 255.0f, 163 / 255.0f);
}

void GrowthHelpController::MoveToShop() {
    engine::Object::Destroy(GetGameObject());
}
// Destroying the object also discards its loaded sprites' references and page index; a later
// showing needs a new instance, which goes through Start again.
void GrowthHelpController::PopupClose() {
    engine::Object::Destroy(GetGameObject());
}
void GrowthHelpController::OnClickStopView() {
    engine::Object::Destroy(GetGameObject());
}
