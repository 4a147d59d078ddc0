/*
 * Checks the components that fill and style text: one fetches a localized string when its object
 * is shown, the others choose a font by language. The language comes from the static settings
 * record in GameData or, for the login rule, from an argument. Most checks set up a small widget
 * tree by hand, call the component and read the text or font of the widgets back. Since the
 * settings record and the text table are static, what one step loads is still there for the next.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "common_ui/TextFontChangeAll.h"
#include "common_ui/TextFontChangeInChildren.h"
#include "common_ui/TextLocalize.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/UserSetting.h"

namespace {

using popuptest::Widget;

using engine::GameObject;

// Adds only a way to choose the language; the widgets are built inside the tests.
class TextComponentsTest : public popuptest::GameContentTest {
protected:
    void SetLanguage(const char* code) {
        // Starts from a new record, so the language is the only value set here, and frees the
        // previous one.
        GameData::mySettingData = std::make_unique<UserSetting>();
        GameData::mySettingData->SetValue(UserSetting::SETTING_LANGUAGE, std::string(code));
    }
};

TEST_F(TextComponentsTest, LocalizedTextFillsEachTimeItIsShown) {
    GameObject* label = Widget("Label");
    // The object is inactive while it is put together, so the key is already in place when the
    // first show fills the text.
    label->SetActive(false);
    auto* text = label->AddComponent<engine::Text>();
    auto* localize = label->AddComponent<TextLocalize>();
    localize->_localStr = "20001";
    label->SetActive(true);
    EXPECT_EQ(localize->_text.Get(), text);
    EXPECT_EQ(text->text, "OK");

    // A reload does not touch a shown text; the next show does.
    LocalManager::LoadLocalizedText(true, "kr");
    EXPECT_EQ(text->text, "OK");
    label->SetActive(false);
    label->SetActive(true);
    EXPECT_EQ(text->text, LocalManager::GetStr("20001"));
    EXPECT_NE(text->text, "OK");

    // An unknown key gives a visible placeholder made of "None_" and the key, not an empty label.
    localize->_localStr = "99999";
    label->SetActive(false);
    label->SetActive(true);
    EXPECT_EQ(text->text, "None_99999");

    // Without a text widget there is nothing to fill.
    GameObject* bare = Widget("Bare");
    bare->SetActive(false);
    auto* lonely = bare->AddComponent<TextLocalize>();
    lonely->_localStr = "20001";
    bare->SetActive(true);
    EXPECT_EQ(lonely->_text.Get(), nullptr);
}

// For Thai, a set Thai font goes to all texts of the panel. For other languages the common font
// does, unless it is empty or the first text already has it. The first text stands for the whole
// panel: in the "kr" case it is already common, so the second keeps "fonts/Old".
TEST_F(TextComponentsTest, PanelFontFollowsTheLanguage) {
    struct Case {
        const char* name;
        const char* language;  // nullptr: no settings record
        const char* thaiFont;
        const char* allFont;
        const char* firstFont;  // the first widget's font before
        const char* expectFirst;
        const char* expectOthers;  // the other widgets start with "fonts/Old"
    } cases[] = {
        {"thai with its font", "th", "fonts/Thai", "fonts/Common", "fonts/Old", "fonts/Thai",
         "fonts/Thai"},
        {"thai without a font leaves all", "th", "", "fonts/Common", "fonts/Old", "fonts/Old",
         "fonts/Old"},
        {"other language gets the common font", "en", "fonts/Thai", "fonts/Common", "fonts/Old",
         "fonts/Common", "fonts/Common"},
        {"first already common: nothing changes", "kr", "fonts/Thai", "fonts/Common",
         "fonts/Common", "fonts/Common", "fonts/Old"},
        {"no common font", "en", "fonts/Thai", "", "fonts/Old", "fonts/Old", "fonts/Old"},
        {"no settings record is not thai", nullptr, "fonts/Thai", "fonts/Common", "fonts/Old",
         "fonts/Common", "fonts/Common"},
    };
    for (const Case& c : cases) {
        if (c.language)
            SetLanguage(c.language);
        else
            GameData::mySettingData.reset();
        GameObject* panel = Widget("Panel");
        auto* change = panel->AddComponent<TextFontChangeInChildren>();
        change->_thaiFont = c.thaiFont;
        change->_allFont = c.allFont;
        // Added before the hidden branch so that it is the first text found, the one the rule
        // looks at.
        auto* first = Widget("First", panel)->AddComponent<engine::Text>();
        first->font = c.firstFont;
        GameObject* hidden = Widget("Hidden", panel);
        // The second text lies two levels down under an inactive object; a search of direct or
        // active children alone would miss it.
        hidden->SetActive(false);
        auto* deep = Widget("Deep", hidden)->AddComponent<engine::Text>();
        deep->font = "fonts/Old";
        change->ChangeFont();
        EXPECT_EQ(first->font, c.expectFirst) << c.name;
        EXPECT_EQ(deep->font, c.expectOthers) << c.name;
        // Removes the panel immediately, so the cases do not pile up in the scene.
        engine::Object::DestroyImmediate(panel);
    }
}

TEST_F(TextComponentsTest, LoginFontRuleAndSingleWidget) {
    GameObject* panel = Widget("Panel");
    auto* change = panel->AddComponent<TextFontChangeInChildren>();
    change->_thaiFont = "fonts/Thai";
    change->_allFont = "fonts/Common";
    auto* text = Widget("Text", panel)->AddComponent<engine::Text>();
    // The language is handed over as an argument here; this test writes no settings record.
    change->ChangeFontLogin("th");
    EXPECT_EQ(text->font, "fonts/Thai");
    change->ChangeFontLogin("vn");
    EXPECT_EQ(text->font, "fonts/Common");

    // This text is not under the panel, which shows that the single-widget call works on what it
    // is given and does not search.
    auto* outside = Widget("Outside")->AddComponent<engine::Text>();
    change->ChangeOneFontToThai(outside);
    EXPECT_EQ(outside->font, "fonts/Thai");
    // A null widget is accepted and ignored.
    change->ChangeOneFontToThai(nullptr);
    change->_thaiFont.clear();
    auto* other = Widget("Other")->AddComponent<engine::Text>();
    change->ChangeOneFontToThai(other);
    EXPECT_EQ(other->font, "");
}

// Covers three places a search could miss: a root, a child of an inactive object, and an object
// kept across scene loads.
TEST_F(TextComponentsTest, ThaiReachesEveryTextOfTheLoadedScenes) {
    GameObject* a = Widget("A");
    auto* shown = a->AddComponent<engine::Text>();
    GameObject* b = Widget("B");
    auto* hidden = Widget("Child", b)->AddComponent<engine::Text>();
    b->SetActive(false);
    GameObject* kept = Widget("Kept");
    auto* survivor = kept->AddComponent<engine::Text>();
    engine::Object::DontDestroyOnLoad(kept);
    auto* all = GameObject::Create("Fonts")->AddComponent<TextFontChangeAll>();
    all->Thiafont = "fonts/Thai";
    all->publicFont = "fonts/Common";

    SetLanguage("en");
    // Unlike the panel component, this one leaves the texts alone for a language other than Thai,
    // even though publicFont is set.
    all->ChangeFont();
    EXPECT_EQ(shown->font, "");

    SetLanguage("th");
    all->ChangeFont();
    for (engine::Text* t : {shown, hidden, survivor})
        EXPECT_EQ(t->font, "fonts/Thai");
}

}  // namespace
