// Every prefab and scene document of the content builds through the game's boot, and every child
// widget a component of it looks up is there.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Resources.h"
#include "support/DocumentCheck.h"
#include "support/GameHarness.h"

namespace {

namespace fs = std::filesystem;

// The content's documents of one kind, as resource paths without the extension.
std::vector<std::string> Documents(const std::string& extension) {
    std::vector<std::string> out;
    // Paths come out relative to this folder, with forward slashes and no extension:
    // assets/scenes/X.scene becomes "scenes/X". A missing folder makes the iterator below throw,
    // so the test fails instead of passing over an empty list.
    const fs::path assets = fs::path(ZUG_CONTENT_DIR) / "assets";
    for (const auto& entry : fs::recursive_directory_iterator(assets)) {
        // The comparison is exact, with the leading dot and the letter case, so callers pass
        // ".prefab" and not "prefab".
        if (entry.is_regular_file() && entry.path().extension() == extension)
            out.push_back(fs::relative(entry.path(), assets).replace_extension().generic_string());
    }
    // Directory iteration has no specified order; sorting keeps the order of the checks, and so of
    // the failures, the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

// Adds one non-fatal failure per missing child, so a single run lists them all. The messages do
// not name the document; the caller's SCOPED_TRACE does.
void ExpectEveryChildFound(const engine::GameObject& root) {
    for (const std::string& missing : testsupport::MissingChildren(root))
        ADD_FAILURE() << missing;
}

TEST(ContentDocuments, EveryPrefabBuildsAndFindsTheChildrenItsComponentsLookUp) {
    testsupport::GameHarness h;
    std::vector<std::string> prefabs = Documents(".prefab");
    const std::vector<std::string> models = Documents(".model");
    // Model documents are read through the same Prefab loader, so they join the list and pass the
    // same check.
    prefabs.insert(prefabs.end(), models.begin(), models.end());
    // Without this, a content folder holding neither kind would pass, since the loop would have
    // nothing to check.
    EXPECT_FALSE(prefabs.empty());
    for (const std::string& path : prefabs) {
        SCOPED_TRACE(path);
        auto prefab = engine::Resources::Load<engine::Prefab>(path);
        // A document that does not read ends the test here, because there is nothing to
        // instantiate. A build that throws is handled more mildly below: it is recorded and the
        // loop goes on.
        ASSERT_NE(prefab, nullptr) << "does not read as a prefab document";
        try {
            engine::GameObject* built = engine::Object::Instantiate(prefab);
            ExpectEveryChildFound(*built);
            // Destroyed before the next document is built, so the built objects do not pile up in
            // the one harness that serves the whole loop.
            engine::Object::DestroyImmediate(built);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST(ContentDocuments, EverySceneLoadsAndFindsTheChildrenItsComponentsLookUp) {
    testsupport::GameHarness h;
    for (const std::string& path : Documents(".scene")) {
        SCOPED_TRACE(path);
        const fs::path scene(path);
        // LoadScene gets the bare file name, so the folder has to be checked apart. A document at
        // "scenes/sub/X" has the parent "scenes/sub" and stops the test.
        ASSERT_EQ(scene.parent_path(), "scenes") << "a scene loads only from \"scenes/\"";
        h.LoadScene(scene.filename().string());
        // LoadScene's call gives no result here; the load errors are fetched from the
        // SceneManager, and each becomes a failure of its own.
        for (const std::string& error : engine::SceneManager::TakeLoadErrors())
            ADD_FAILURE() << error;
        // Ties the roots checked next to the requested scene; otherwise a scene still active from
        // the previous turn could be checked in its place.
        EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), scene.filename().string());
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().RootObjects())
            ExpectEveryChildFound(*root);
    }
}

}  // namespace

// The check reads what the components declare: a lookup that would miss is reported, one the
// document made needless or of an optional child is not.
TEST(ContentDocuments, TheCheckReportsEveryLookUpThatWouldMiss) {
    testsupport::GameHarness h;
    struct Case {
        std::string document;
        std::vector<std::string> missing;
    };
    // Writes one JSON object with a RectTransform and, unless the component is empty, that
    // component too. An empty one gives a bare widget that a lookup finds but cannot use.
    const auto widget = [](const char* name, const char* component) {
        return std::string(R"({"name": ")") + name +
               R"(", "components": [{"type": "RectTransform"})" +
               (*component ? std::string(R"(, {"type": ")") + component + "\"}" : "") + "]}";
    };
    // The child tree shared by the first two cases. CancleBtn has an Image but no Button and no
    // Text child, while Other carries a Button: the default lookups miss and the redirected ones
    // can succeed.
    const std::string checkChildren =
        R"("children": [{"name": "TextBg", "children": [)" + widget("Text", "Text") + "]}, " +
        R"({"name": "CheckBtn", "components": [{"type": "RectTransform"}, {"type": "Image"},
            {"type": "Button"}], "children": [)" +
        widget("Text", "Text") + "]}, " + widget("CancleBtn", "Image") + ", " +
        widget("Other", "Button") + "]";
    const Case cases[] = {
        {R"({"name": "Box", "components": [{"type": "RectTransform"}, {"type": "CheckPopupUI"}], )" +
             checkChildren + "}",
         {"Box(Clone): CheckPopupUI._btnTxt2 looks up \"CancleBtn/Text\" and finds no such child",
          "Box(Clone): CheckPopupUI._cancleBtn looks up \"CancleBtn\" and finds it without what "
          "the "
          "field needs"}},
        {R"({"name": "Box", "components": [{"type": "RectTransform"}, {"type": "CheckPopupUI",
             "_cancleBtn": "Other", "_btnTxt2": "TextBg/Text"}], )" +
             checkChildren + "}",
         {}},
        // Linked or not, the slot looks its icon up; its name bubble is optional.
        {R"({"name": "Slot", "components": [{"type": "RectTransform"}, {"type": "Image"},
             {"type": "GeneralRewardItem", "_icon": ""}], "children": [)" +
             widget("Image", "") + ", " + widget("Count", "Text") + "]}",
         {"Slot(Clone): GeneralRewardItem._icon looks up \"Image\" and finds it without what the "
          "field "
          "needs"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        auto prefab = engine::Prefab::FromText(c.document);
        engine::GameObject* built = engine::Object::Instantiate(prefab);
        // Whole lists are compared, so the order and any surplus report count too; the linked case
        // passes only with an empty list.
        EXPECT_EQ(testsupport::MissingChildren(*built), c.missing);
        engine::Object::DestroyImmediate(built);
    }
}
