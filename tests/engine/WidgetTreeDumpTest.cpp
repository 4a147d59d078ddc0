/*
 * Builds several canvases whose widgets each stand for one rule of the text dump, then compares
 * the whole dump with one expected string. A widget's line gives its name, its lower left corner
 * and size on the 1080x1920 screen, and what it draws or reacts to; indentation follows the
 * nesting. Because the comparison is exact, adding, moving or reordering a widget here means
 * updating the expected text too.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WidgetBuilder.h"
#include "engine/ui/WidgetTreeDump.h"
#include "support/EngineHarness.h"

using engine::GameObject;
using engine::RectLayout;
using engine::WidgetBuilder;

TEST(WidgetTreeDump, ShowsWhatEachCanvasShowsInDrawOrder) {
    testsupport::EngineHarness h;
    GameObject* screen = WidgetBuilder::CreateCanvas("Screen");
    // The bold tags are markup, so the dump gives the plain words "Daily reward".
    WidgetBuilder::CreateText(screen, "Title", RectLayout::At({0, 800}, {600, 100}),
                              "<b>Daily</b> reward");
    GameObject* popup =
        WidgetBuilder::CreateImage(screen, "Popup", RectLayout::At({0, 0}, {600, 600}),
                                   engine::Resources::Load<engine::Sprite>("sprites/frame"));
    WidgetBuilder::CreateButton(popup, "Close", RectLayout::At({250, 250}, {100, 100}));
    // Turning interactable off adds "disabled" to the button's line, while its label below is
    // listed as usual.
    WidgetBuilder::CreateButton(popup, "Ok", RectLayout::At({0, -200}, {300, 100}), "OK")
        ->GetComponent<engine::Button>()
        ->interactable = false;
    // An inactive object gets no line, unlike the transparent ones below, which keep their line
    // but lose their content.
    WidgetBuilder::CreateText(popup, "Hidden", RectLayout::At({0, 0}, {10, 10}), "secret")
        ->SetActive(false);
    WidgetBuilder::CreateImage(popup, "Faded", RectLayout::At({0, 100}, {20, 20}))
        ->GetComponent<engine::Image>()
        ->color.a = 0.0f;
    GameObject* group = WidgetBuilder::CreateRect(popup, "Group", RectLayout::At({0, 0}, {10, 10}));
    // Zero alpha on the group reaches its children: Ghost keeps its place in the dump, but its
    // text "boo" is left out.
    group->AddComponent<engine::CanvasGroup>()->alpha = 0.0f;
    WidgetBuilder::CreateText(group, "Ghost", RectLayout::At({0, 0}, {10, 10}), "boo");
    // A plain transform is not shown; the widget under it is, measured from its origin.
    GameObject* anchor = GameObject::Create("Anchor", popup);
    // This image has no sprite, so its line ends in a bare "image", where Popup's adds the sprite
    // path.
    WidgetBuilder::CreateImage(anchor, "Badge", RectLayout::At({0, 0}, {50, 50}));
    // An empty label shows nothing; toggles show their state, and one that takes no pointer says
    // so (a canvas group that forbids interaction counts too).
    WidgetBuilder::CreateText(popup, "Empty", RectLayout::At({0, -100}, {20, 20}), "");
    GameObject* sound =
        WidgetBuilder::CreateImage(popup, "Sound", RectLayout::At({-200, -100}, {80, 40}));
    sound->AddComponent<engine::Toggle>()->SetIsOnWithoutNotify(true);
    GameObject* music =
        WidgetBuilder::CreateImage(popup, "Music", RectLayout::At({200, -100}, {80, 40}));
    music->AddComponent<engine::Toggle>();
    music->AddComponent<engine::CanvasGroup>()->interactable = false;

    GameObject* overlay = WidgetBuilder::CreateCanvas("Overlay");
    overlay->GetComponent<engine::Canvas>()->sortingOrder = 1;
    WidgetBuilder::CreateText(overlay, "Toast", RectLayout::At({0, -800}, {500, 80}),
                              "Saved \"all\"\ntwice");
    GameObject* back = WidgetBuilder::CreateCanvas("Back");  // created last, drawn first
    back->GetComponent<engine::Canvas>()->sortingOrder = -1;
    // A canvas whose component is disabled is missing from the dump altogether.
    WidgetBuilder::CreateCanvas("Off")->GetComponent<engine::Canvas>()->SetEnabled(false);

    // Example for the numbers: Title sits 800 above the screen centre (540, 960), so its centre is
    // (540, 1760); taking off half of 600x100 gives the corner 240,1710. Quotes and line breaks
    // inside a text are escaped, which keeps a widget on one line.
    EXPECT_EQ(engine::WidgetTreeDump::Describe(),
              "Back [0,0 1080x1920]\n"
              "Screen [0,0 1080x1920]\n"
              "  Title [240,1710 600x100] text \"Daily reward\"\n"
              "  Popup [240,660 600x600] image sprites/frame\n"
              "    Close [740,1160 100x100] image Button\n"
              "    Ok [390,710 300x100] image Button disabled\n"
              "      Text [390,710 300x100] text \"OK\"\n"
              "    Faded [530,1050 20x20]\n"
              "    Group [535,955 10x10]\n"
              "      Ghost [535,955 10x10]\n"
              "    Badge [515,935 50x50] image\n"
              "    Empty [530,850 20x20]\n"
              "    Sound [300,840 80x40] image Toggle on\n"
              "    Music [700,840 80x40] image Toggle off disabled\n"
              "Overlay [0,0 1080x1920]\n"
              "  Toast [290,120 500x80] text \"Saved \\\"all\\\"\\ntwice\"\n");
    // Describing a single object starts the indentation at that object but keeps screen
    // coordinates, so the numbers match those in the full dump.
    EXPECT_EQ(engine::WidgetTreeDump::Describe(*group),
              "Group [535,955 10x10]\n"
              "  Ghost [535,955 10x10]\n");
}
