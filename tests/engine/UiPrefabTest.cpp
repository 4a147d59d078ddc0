/*
 * Checks UI widgets read from a prefab document and widgets built in code. One helper inspects a
 * panel tree and runs twice: on the instance made from the document, and on a copy of it taken
 * after a toggle has changed and a frame has run. What the helper expects must therefore hold in
 * both states. It compares references with objects found under the same root, so a copy that still
 * points into the source panel fails. The second test needs no document and drives one image's
 * fill and size directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestComponents.h"
#include "engine/core/Object.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/WidgetBuilder.h"
#include "support/EngineHarness.h"

using engine::GameObject;
using engine::RectLayout;
using engine::WidgetBuilder;
using enginetest::RT;

namespace {

// Checks the fields of a built panel; `root` is an instance of prefab/ui_panel.
void ExpectPanel(GameObject* root) {
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponent<engine::Canvas>()->sortingOrder, 3);
    EXPECT_FLOAT_EQ(root->GetComponent<engine::CanvasGroup>()->alpha, 0.5f);
    GameObject* scroll = root->FindChild("Scroll");
    EXPECT_EQ(RT(scroll)->GetRect().Size(), glm::vec2(1040, 1520));
    auto* image = scroll->GetComponent<engine::Image>();
    // 128/255 is about 0.502, so a plain 0.5f would fall outside the few-ulp tolerance of
    // EXPECT_FLOAT_EQ.
    EXPECT_FLOAT_EQ(image->color.a, 128.0f / 255.0f);
    EXPECT_NE(image->material, nullptr) << "any asset kind can serve as a material";
    EXPECT_FALSE(scroll->GetComponent<engine::Mask>()->showMaskGraphic);
    auto* sr = scroll->GetComponent<engine::ScrollRect>();
    EXPECT_EQ(sr->content.Get(), RT(root->FindChild("Scroll/Content")));
    EXPECT_FALSE(sr->horizontal);
    EXPECT_FLOAT_EQ(sr->elasticity, 0.2f);
    auto* v = root->FindChild("Scroll/Content")->GetComponent<engine::VerticalLayoutGroup>();
    // The extra parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(v->padding, (engine::RectOffset{4, 4, 6, 6}));
    EXPECT_EQ(v->childAlignment, engine::TextAnchor::UpperCenter);
    auto* text = root->FindChild("Scroll/Content/Row")->GetComponent<engine::Text>();
    EXPECT_EQ(text->text, "<color=#35DAFB>Hi</color>");
    EXPECT_EQ(text->alignment, engine::TextAnchor::MiddleCenter);

    GameObject* button = root->FindChild("Button");
    EXPECT_FLOAT_EQ(button->GetComponent<engine::Image>()->FillAmount(), 1.0f);  // clamped
    EXPECT_EQ(button->GetComponent<engine::Image>()->type, engine::Image::Type::Filled);
    EXPECT_FALSE(button->GetComponent<engine::Button>()->interactable);
    EXPECT_EQ(button->GetComponent<engine::Button>()->targetGraphic.Get(),
              button->GetComponent<engine::Image>());

    auto* a = root->FindChild("Options/A")->GetComponent<engine::Toggle>();
    auto* b = root->FindChild("Options/B")->GetComponent<engine::Toggle>();
    // Only the difference is checked, not which one is on: A is on in the first call, and B has
    // been turned on before the copy is made.
    EXPECT_NE(a->IsOn(), b->IsOn());
    EXPECT_EQ(a->Group(), root->FindChild("Options")->GetComponent<engine::ToggleGroup>());
    EXPECT_EQ(b->Group(), a->Group());
    // The check mark follows A's state, so it is enabled in the first call and disabled in the
    // copy.
    EXPECT_EQ(root->FindChild("Options/A/Check")->GetComponent<engine::Image>()->Enabled(),
              a->IsOn());

    auto* slider = root->FindChild("Slider")->GetComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(slider->Value(), 5.0f);
    EXPECT_TRUE(slider->WholeNumbers());
    auto* input = root->FindChild("Input")->GetComponent<engine::InputField>();
    EXPECT_EQ(input->GetText(), "abc");
    EXPECT_EQ(input->textComponent->text, "abc");
    EXPECT_FALSE(input->placeholder->Enabled());
    auto* dd = root->FindChild("Sort")->GetComponent<engine::Dropdown>();
    EXPECT_EQ(dd->Value(), 1);
    EXPECT_EQ(dd->captionText->text, "Grade");
    GameObject* picture = root->FindChild("Picture");
    EXPECT_FALSE(picture->GetComponent<engine::RawImage>()->raycastTarget);
    EXPECT_EQ(picture->GetComponent<engine::RawImage>()->uvRect, (engine::Rect{0, 0, 0.5f, 0.5f}));
    EXPECT_NE(picture->GetComponent<engine::EventTrigger>(), nullptr);
    EXPECT_EQ(picture->GetComponent<engine::GridLayoutGroup>()->constraintCount, 3);
}

}  // namespace

TEST(UiPrefab, WidgetsReadFromDocumentsAndCopyWithTheirReferences) {
    testsupport::EngineHarness h;
    GameObject* panel = h.Instantiate("prefab/ui_panel");
    ExpectPanel(panel);
    auto* a = panel->FindChild("Options/A")->GetComponent<engine::Toggle>();
    EXPECT_TRUE(a->IsOn());
    // Both toggles share a group, so turning B on turns A off with no call on A.
    panel->FindChild("Options/B")->GetComponent<engine::Toggle>()->SetIsOn(true);
    EXPECT_FALSE(a->IsOn());
    // The layout ran at the end of the frame: the fitter sized the content to its row.
    h.StepFrames(1);
    GameObject* content = panel->FindChild("Scroll/Content");
    // Top padding 6, a row of 120 and bottom padding 6 make 132. Across, the row gets the 1040 of
    // the scroll view less 4 of padding on each side, 1032.
    EXPECT_FLOAT_EQ(RT(content)->GetRect().height, 6 + 120 + 6);
    EXPECT_FLOAT_EQ(RT(panel->FindChild("Scroll/Content/Row"))->GetRect().width, 1040 - 8);

    GameObject* copy = engine::Object::Instantiate(panel);
    ExpectPanel(copy);
    EXPECT_NE(copy->FindChild("Scroll")->GetComponent<engine::ScrollRect>()->content.Get(),
              RT(content));
}

TEST(ImageWidget, FillClampsAndNativeSizeComesFromTheSprite) {
    testsupport::EngineHarness h;
    GameObject* go = WidgetBuilder::CreateImage(WidgetBuilder::CreateCanvas(), "I",
                                                RectLayout::At({0, 0}, {10, 10}));
    auto* image = go->GetComponent<engine::Image>();
    // Out-of-range amounts are clamped to 0..1: -0.5 reads back as 0 and 2 as 1. Naming std::pair
    // once fixes the list's element type, so the other pairs can be bare braces.
    for (auto [set, expect] : {std::pair{-0.5f, 0.0f}, {0.3f, 0.3f}, {2.0f, 1.0f}}) {
        image->SetFillAmount(set);
        EXPECT_FLOAT_EQ(image->FillAmount(), expect);
    }
    // Anchors pulled apart show whether SetNativeSize touches them: left alone without a sprite,
    // brought together with one.
    RT(go)->SetAnchorMax({1, 1});
    image->SetNativeSize();  // no sprite: nothing
    EXPECT_EQ(RT(go)->AnchorMax(), glm::vec2(1, 1));
    image->sprite = std::make_shared<engine::Sprite>(300, 100);
    image->SetNativeSize();
    // With the anchors together the rect no longer stretches with its parent, so its size is the
    // sprite's 300 x 100.
    EXPECT_EQ(RT(go)->AnchorMax(), RT(go)->AnchorMin());
    EXPECT_EQ(RT(go)->GetRect().Size(), glm::vec2(300, 100));
}
