// Every interface prefab of the foundation loads from the content and holds the children its
// components look up by path, with the widget each one expects there.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "common_ui/CheckPopupUI.h"
#include "common_ui/GeneralRewardItem.h"
#include "common_ui/LoadingFullScreen.h"
#include "common_ui/NoticePopupUI.h"
#include "common_ui/PopupSimple.h"
#include "common_ui/RecievePopupUI.h"
#include "common_ui/StageRewardUIUnit.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using engine::GameObject;

// The widget expected on a child. Object asks only that the child exists.
enum class Kind { Text, Image, Button, Object };

struct Child {
    const char* path;
    Kind kind;
};

// Looks at the object itself and not at its children, which is why a button and its label are
// separate rows, such as "CheckBtn" and "CheckBtn/Text". The object must not be null.
bool Holds(GameObject* go, Kind kind) {
    switch (kind) {
        case Kind::Text:
            return go->GetComponent<engine::Text>() != nullptr;
        case Kind::Image:
            return go->GetComponent<engine::Image>() != nullptr;
        case Kind::Button:
            return go->GetComponent<engine::Button>() != nullptr;
        case Kind::Object:
            return true;
    }
    // Every Kind returns inside the switch; this line only gives the function a result for a value
    // outside the enum.
    return false;
}

using FoundationPrefabTest = popuptest::GameContentTest;

// Each row instantiates its prefab anew and looks the paths up from the object that holds the
// component, not from the root. A row without children, such as PopupSimple, checks only that the
// prefab loads.
TEST_F(FoundationPrefabTest, EveryPrefabHoldsTheChildPathsItsComponentsLookUp) {
    struct Case {
        const char* prefab;
        const char* under;  // the object holding the component, from the root ("" the root)
        std::vector<Child> children;
    } cases[] = {
        {"prefab/PopupUI",
         "CheckPopup",
         {{"TextBg/Text", Kind::Text},
          {"CheckBtn/Text", Kind::Text},
          {"CancleBtn/Text", Kind::Text},
          {"CheckBtn", Kind::Button},
          {"CancleBtn", Kind::Button}}},
        {"prefab/PopupUI",
         "NoticePopup",
         {{"TextBg/Text", Kind::Text},
          {"Title/Text", Kind::Text},
          {"CheckBtn/Text", Kind::Text},
          {"CheckBtn", Kind::Button},
          {"Title/TitleLine", Kind::Object}}},
        {"prefab/PopupUI",
         "RecievePopup",
         {{"Image", Kind::Image},
          {"RewardName/Text", Kind::Text},
          {"Title/Text", Kind::Text},
          {"CountText", Kind::Text},
          {"ReceiveBtn", Kind::Button},
          {"ReceiveBtn/Text", Kind::Text}}},
        {"prefab/GeneralRewardItem",
         "",
         {{"Image", Kind::Image},
          {"Count", Kind::Text},
          {"Bubble", Kind::Object},
          {"Bubble/Text", Kind::Text}}},
        {"prefab/PopupSimple", "", {}},
        {"prefab/LoadingFullScreen", "", {{"Circle", Kind::Image}}},
    };
    for (const Case& c : cases) {
        GameObject* root = H().Instantiate(c.prefab);
        ASSERT_NE(root, nullptr) << c.prefab;
        // An empty name means the component sits on the root, so no child is looked up. For
        // "CheckPopup" the path "CheckBtn/Text" is then resolved below that box.
        GameObject* holder = *c.under ? root->FindChild(c.under) : root;
        ASSERT_NE(holder, nullptr) << c.prefab << " " << c.under;
        for (const Child& child : c.children) {
            GameObject* found = holder->FindChild(child.path);
            // A missing child ends the test, because Holds reads the object. A child with the
            // wrong widget is only recorded, and the remaining rows still run.
            ASSERT_NE(found, nullptr) << c.prefab << " " << c.under << " " << child.path;
            EXPECT_TRUE(Holds(found, child.kind)) << c.prefab << " " << child.path;
        }
    }
}

// Checks the other side of the paths above: that the fields of each component really point to
// something once the prefab is loaded.
TEST_F(FoundationPrefabTest, ComponentsFindOrAreLinkedToAllTheirWidgets) {
    GameObject* popups = H().Instantiate("prefab/PopupUI");
    auto* control = popups->GetComponent<PopupControlUI>();
    // Fatal, because all three boxes are dereferenced below.
    ASSERT_TRUE(control->_checkPopupUI && control->_noticePopupUI && control->_recievePopupUI);
    // First shown, they look their widgets up (showing one reorders the siblings).
    for (engine::Component* box : {static_cast<engine::Component*>(control->_checkPopupUI.Get()),
                                   static_cast<engine::Component*>(control->_noticePopupUI.Get()),
                                   static_cast<engine::Component*>(control->_recievePopupUI.Get())})
        box->GetGameObject()->SetActive(true);

    // Read only after the boxes were activated above; until a box has been shown once, its widget
    // fields need not be filled.
    CheckPopupUI* check = control->_checkPopupUI;
    EXPECT_TRUE(check->_txt && check->_btnTxt && check->_btnTxt2 && check->_checkBtn &&
                check->_cancleBtn);
    NoticePopupUI* notice = control->_noticePopupUI;
    EXPECT_TRUE(notice->_txt && notice->_titleText && notice->_btnTxt && notice->_checkBtn &&
                notice->_lineTransform);
    RecievePopupUI* received = control->_recievePopupUI;
    EXPECT_TRUE(received->_itemImage && received->_itemName && received->_titleText &&
                received->_count && received->_checkBtn && received->_btnText);

    auto* box = H().Instantiate("prefab/PopupSimple")->GetComponent<PopupSimple>();
    ASSERT_NE(box, nullptr);
    // PopupSimple has no child paths in the table of the other test, so this is where its widgets
    // are checked, for the one-button, two-button and item layouts alike.
    EXPECT_TRUE(box->txtTitle && box->txtMessage && box->txtButtonOne && box->txtButtonLeft &&
                box->txtButtonRight && box->oneButton && box->twoButtons && box->itemGet &&
                box->messageBox && box->itemUI && box->txtItemMessage && box->txtItemButtonOne);
    EXPECT_TRUE(box->itemUI->itemImage && box->itemUI->itemAmount);
    // Every label sits on the button it names.
    for (const engine::Ref<engine::Text>& label :
         {box->txtButtonOne, box->txtButtonLeft, box->txtButtonRight, box->txtItemButtonOne})
        EXPECT_NE(label->GetComponentInParent<engine::Button>(true), nullptr);

    auto* overlay = H().Instantiate("prefab/LoadingFullScreen")->GetComponent<LoadingFullScreen>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->circleImage);

    auto* slot = H().Instantiate("prefab/GeneralRewardItem")->GetComponent<GeneralRewardItem>();
    ASSERT_NE(slot, nullptr);
    // These three fields match the paths "Image", "Count" and "Bubble/Text" of the same prefab in
    // the table above.
    EXPECT_TRUE(slot->_icon && slot->_count && slot->_bubbleText);
}

}  // namespace
