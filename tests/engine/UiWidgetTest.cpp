/*
 * Checks toggles in a group, a slider, an input field and a dropdown, each built in code on a
 * fresh canvas. Listeners record what a widget reports, so the tests can tell a reported change
 * from a silent one and from a call that changes nothing. Direct calls act at once, while pointer
 * and key input is queued first and takes effect as frames are stepped. Pointer positions are in
 * screen pixels, with (540, 960) the centre, where a widget at layout position (0, 0) sits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestComponents.h"
#include "engine/io/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/WidgetBuilder.h"
#include "support/EngineHarness.h"

using engine::GameObject;
using engine::RectLayout;
using engine::Toggle;
using engine::ToggleGroup;
using engine::WidgetBuilder;

namespace {

struct Group {
    ToggleGroup* group;
    std::vector<Toggle*> toggles;
    std::vector<std::string> events;  // "<index>:<on|off>"
};

// Lays the toggles out 200 px apart from x = -200, so toggle 1 is at the centre and toggle 2 at
// 200. It adds no listeners, so joining the group leaves no trace in the log.
Group MakeGroup(GameObject* canvas, int n, bool allowSwitchOff) {
    Group g;
    GameObject* root =
        WidgetBuilder::CreateRect(canvas, "Group", RectLayout::At({0, 0}, {600, 100}));
    g.group = root->AddComponent<ToggleGroup>();
    g.group->allowSwitchOff = allowSwitchOff;
    for (int i = 0; i < n; ++i) {
        GameObject* t = WidgetBuilder::CreateImage(
            root, "T" + std::to_string(i), RectLayout::At({-200.0f + 200.0f * i, 0}, {100, 100}));
        auto* toggle = t->AddComponent<Toggle>();
        toggle->SetGroup(g.group);
        g.toggles.push_back(toggle);
    }
    return g;
}

// The lambdas keep a reference to g, so call this on the Group the test holds, which must then
// stay in place. The index is copied, as i ends with the loop.
void Listen(Group& g) {
    for (std::size_t i = 0; i < g.toggles.size(); ++i)
        g.toggles[i]->onValueChanged.AddListener(
            [&g, i](bool on) { g.events.push_back(std::to_string(i) + (on ? ":on" : ":off")); });
}

}  // namespace

TEST(ToggleGroups, OneOnAtATimeAndTheLastOneStaysUnlessAllowed) {
    testsupport::EngineHarness h;
    GameObject* canvas = WidgetBuilder::CreateCanvas();
    Group g = MakeGroup(canvas, 3, false);
    Listen(g);
    g.toggles[0]->SetIsOn(true);
    g.toggles[1]->SetIsOn(true);
    // The old choice reports off before the new one reports on.
    EXPECT_EQ(g.events, (std::vector<std::string>{"0:on", "0:off", "1:on"}));
    EXPECT_FALSE(g.toggles[0]->IsOn());

    g.events.clear();
    g.toggles[1]->SetIsOn(true);   // no change, no event
    g.toggles[1]->SetIsOn(false);  // the last one on: refused
    EXPECT_TRUE(g.toggles[1]->IsOn());
    EXPECT_TRUE(g.events.empty());

    g.toggles[2]->SetIsOnWithoutNotify(true);  // others go off, nobody is told
    EXPECT_TRUE(g.events.empty());
    EXPECT_FALSE(g.toggles[1]->IsOn());
    EXPECT_EQ(g.group->ActiveToggles(), (std::vector<Toggle*>{g.toggles[2]}));

    // A click on the one that is on is refused as well; a click on another moves the choice.
    h.StepFrames(1);
    // The first click lands on toggle 2 at x = 740, the second on toggle 1 at 540. These four
    // actions take the four frames stepped next.
    h.GetInput().Press({540 + 200, 960}).Release().Press({540, 960}).Release();
    h.StepFrames(4);
    EXPECT_TRUE(g.toggles[1]->IsOn());
    EXPECT_FALSE(g.toggles[2]->IsOn());
    EXPECT_EQ(g.events, (std::vector<std::string>{"2:off", "1:on"}));
}

TEST(ToggleGroups, AllowSwitchOffAndMembershipFollowActivation) {
    testsupport::EngineHarness h;
    GameObject* canvas = WidgetBuilder::CreateCanvas();
    Group g = MakeGroup(canvas, 2, true);
    Listen(g);
    g.toggles[0]->SetIsOn(true);
    g.toggles[0]->SetIsOn(false);
    EXPECT_FALSE(g.group->AnyTogglesOn());
    EXPECT_EQ(g.events, (std::vector<std::string>{"0:on", "0:off"}));

    // A hidden toggle is not a member: it keeps its state when another is turned on.
    g.toggles[1]->SetIsOn(true);
    g.toggles[1]->GetGameObject()->SetActive(false);
    g.toggles[0]->SetIsOn(true);
    EXPECT_TRUE(g.toggles[1]->IsOn());
    // Active again, toggle 1 is back in the group, so the group-wide call reaches both.
    g.toggles[1]->GetGameObject()->SetActive(true);
    g.group->SetAllTogglesOff(false);
    EXPECT_FALSE(g.toggles[0]->IsOn());
    EXPECT_FALSE(g.toggles[1]->IsOn());
}

TEST(SliderValue, ClampsRoundsAndNotifiesOnlyOnChange) {
    testsupport::EngineHarness h;
    GameObject* canvas = WidgetBuilder::CreateCanvas();
    GameObject* go =
        WidgetBuilder::CreateImage(canvas, "Slider", RectLayout::At({0, 0}, {400, 40}));
    auto* s = go->AddComponent<engine::Slider>();
    std::vector<float> events;
    s->onValueChanged.AddListener([&](float v) { events.push_back(v); });
    s->SetMaxValue(10);
    struct Case {
        float set;
        bool whole;
        float expect;
    } cases[] = {{-5, false, 0},  {3.25f, false, 3.25f}, {12, false, 10},
                 {3.5f, true, 4}, {2.49f, true, 2},      {-0.5f, true, 0}};
    // Order matters: each case starts from the value the one before left. The slider starts at 0,
    // so -5, clamped to 0, changes nothing, and six cases give five events. In whole numbers 3.5
    // becomes 4 and 2.49 becomes 2.
    for (const Case& c : cases) {
        s->SetWholeNumbers(c.whole);
        s->SetValue(c.set);
        EXPECT_FLOAT_EQ(s->Value(), c.expect) << c.set;
    }
    EXPECT_EQ(events, (std::vector<float>{3.25f, 10, 4, 2, 0}));

    events.clear();
    s->SetValue(0);               // unchanged
    s->SetValueWithoutNotify(7);  // silent
    EXPECT_TRUE(events.empty());
    // The silent 7 lies above the new maximum, so the value drops to 5, which is the full length:
    // 5 / 5 = 1.
    s->SetMaxValue(5);  // re-clamps, and says so
    EXPECT_EQ(events, (std::vector<float>{5}));
    EXPECT_FLOAT_EQ(s->NormalizedValue(), 1.0f);

    // A press sets the value from the pointer's place along the slider.
    s->SetWholeNumbers(false);
    h.StepFrames(1);
    // The slider covers x 340 to 740, so a press at 440 is a quarter of the way along: 0.25 * 5 =
    // 1.25. Whole numbers are off, or the value would be rounded.
    h.GetInput().Press({540 - 100, 960}).Release();
    h.StepFrames(2);
    EXPECT_NEAR(s->Value(), 1.25f, 1e-4);
}

TEST(InputFieldText, LimitCountsUtf16UnitsAndEventsFireOnChange) {
    EXPECT_EQ(engine::utf8::Utf16Length("한글"), 2u);
    // A \x escape takes in all the hex digits that follow it, so a digit or a letter from a to f
    // cannot come straight after \x80.
    EXPECT_EQ(engine::utf8::Utf16Length("a\xF0\x9F\x98\x80"), 3u);  // emoji: a surrogate pair
    testsupport::EngineHarness h;
    GameObject* canvas = WidgetBuilder::CreateCanvas();
    GameObject* go = WidgetBuilder::CreateImage(canvas, "Field", RectLayout::At({0, 0}, {400, 60}));
    auto* field = go->AddComponent<engine::InputField>();
    GameObject* label = WidgetBuilder::CreateRect(go, "Text", RectLayout::At({0, 0}, {400, 60}));
    field->textComponent = label->AddComponent<engine::Text>();
    GameObject* ph =
        WidgetBuilder::CreateRect(go, "Placeholder", RectLayout::At({0, 0}, {400, 60}));
    field->placeholder = ph->AddComponent<engine::Text>();
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });

    // A character that would cross the limit is dropped whole, so a surrogate pair is not split:
    // three emoji, 6 units, are cut to two.
    field->SetCharacterLimit(4);
    struct Case {
        const char* set;
        const char* expect;
    } cases[] = {
        {"abcdef", "abcd"},
        {"가나다라마", "가나다라"},
        {"ab\xF0\x9F\x98\x80x", "ab\xF0\x9F\x98\x80"},  // 2 + 2 units
        {"abc\xF0\x9F\x98\x80", "abc"},                 // the emoji would make 5
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        field->SetText(c.set);
        EXPECT_EQ(field->GetText(), c.expect) << c.set;
        EXPECT_EQ(field->textComponent->text, c.expect);
    }
    // Each case leaves a text different from the one before, so each reports once.
    EXPECT_EQ(changes.size(), 5u);
    field->SetText("\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80");  // same once cut
    field->SetTextWithoutNotify("zz");
    EXPECT_EQ(changes.size(), 5u);
    EXPECT_FALSE(field->placeholder->Enabled());
    field->SetText("");
    EXPECT_TRUE(field->placeholder->Enabled());

    // Editing: a press focuses, typing stops at the limit, a press elsewhere ends the edit.
    h.StepFrames(1);
    h.GetInput().Press({540, 960}).Release();
    h.StepFrames(2);
    EXPECT_TRUE(field->IsFocused());
    field->AppendText("하나둘셋넷");
    EXPECT_EQ(field->GetText(), "하나둘셋");
    // The field spans y 930 to 990, so this press lands outside it.
    h.GetInput().Press({540, 100}).Release();
    h.StepFrames(2);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"하나둘셋"}));
    field->AppendText("x");  // not focused: ignored
    EXPECT_EQ(field->GetText(), "하나둘셋");
    // The Return key ends an edit too.
    field->ActivateInputField();
    h.GetInput().TapKey(engine::KeyCode::Return);
    h.StepFrames(2);
    EXPECT_EQ(ends.size(), 2u);
}

TEST(DropdownValue, OptionsCaptionAndChangeEvents) {
    testsupport::EngineHarness h;
    GameObject* canvas = WidgetBuilder::CreateCanvas();
    GameObject* go = WidgetBuilder::CreateImage(canvas, "Sort", RectLayout::At({0, 0}, {300, 60}));
    auto* dd = go->AddComponent<engine::Dropdown>();
    GameObject* label = WidgetBuilder::CreateRect(go, "Label", RectLayout::At({0, 0}, {300, 60}));
    dd->captionText = label->AddComponent<engine::Text>();
    std::vector<int> events;
    dd->onValueChanged.AddListener([&](int v) { events.push_back(v); });
    dd->AddOptions({"Recent", "Grade", "Level"});
    EXPECT_EQ(dd->captionText->text, "Recent");
    dd->SetValue(2);
    dd->SetValue(2);
    dd->SetValue(9);  // clamped to the last option: no change
    dd->SetValueWithoutNotify(1);
    // Only the first call reports: the repeat and the clamped 9 leave the value at 2, and the last
    // call is silent, though it still moves the caption to option 1.
    EXPECT_EQ(events, (std::vector<int>{2}));
    EXPECT_EQ(dd->captionText->text, "Grade");
    // Editing an option in place does not reach the caption; RefreshShownValue must be called to
    // show the new text.
    dd->options[1].text = "Power";
    EXPECT_EQ(dd->captionText->text, "Grade");
    dd->RefreshShownValue();
    EXPECT_EQ(dd->captionText->text, "Power");

    h.StepFrames(1);
    h.GetInput().Press({540, 960}).Release();
    h.StepFrames(2);
    EXPECT_TRUE(dd->IsExpanded());
    // Picking an option closes the list and, as the value goes from 1 to 0, reports 0.
    dd->SelectOption(0);
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(events, (std::vector<int>{2, 0}));
}
