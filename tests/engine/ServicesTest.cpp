#include <fstream>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "support/EngineHarness.h"

using engine::Input;
using engine::KeyCode;
using engine::PlayerPrefs;
using engine::Resources;

TEST(Preferences, ValuesSurviveARestartThroughSave) {
    testsupport::TempDir dir;
    {
        testsupport::EngineHarness h({.filePreferences = true, .dataPath = dir.Path()});
        PlayerPrefs::SetInt("AutoLogin", 1);
        PlayerPrefs::SetFloat("SoundVolume", 0.25f);
        PlayerPrefs::SetString("Name", "x\"y");
        EXPECT_EQ(PlayerPrefs::GetInt("AutoLogin"), 1);  // visible at once
        PlayerPrefs::Save();
        PlayerPrefs::SetInt("Unsaved", 5);
    }
    testsupport::EngineHarness h({.filePreferences = true, .dataPath = dir.Path()});
    EXPECT_EQ(PlayerPrefs::GetInt("AutoLogin"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SoundVolume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "x\"y");
    EXPECT_FALSE(PlayerPrefs::HasKey("Unsaved"));
    EXPECT_EQ(PlayerPrefs::GetInt("Missing", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetInt("SoundVolume", 3), 3);  // another type reads as the default
}

TEST(Preferences, PauseAndQuitSave) {
    testsupport::TempDir dir;
    {
        testsupport::EngineHarness h({.filePreferences = true, .dataPath = dir.Path()});
        PlayerPrefs::SetInt("A", 1);
        h.GetEngine().SetPaused(true);
        PlayerPrefs::SetInt("B", 2);
        h.GetEngine().Shutdown();
    }
    testsupport::EngineHarness h({.filePreferences = true, .dataPath = dir.Path()});
    EXPECT_EQ(PlayerPrefs::GetInt("A"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("B"), 2);
}

TEST(Preferences, DamagedFileReadsAsEmpty) {
    testsupport::TempDir dir;
    for (const char* content : {"{not json", "[1,2]", "{\"a\": 5, \"b\": {\"int\": \"x\"}}", ""}) {
        std::ofstream(dir.Path() / "prefs.json") << content;
        testsupport::EngineHarness h({.filePreferences = true, .dataPath = dir.Path()});
        EXPECT_EQ(PlayerPrefs::GetInt("a", -1), -1) << content;
        PlayerPrefs::SetInt("a", 3);
        PlayerPrefs::Save();
    }
}

TEST(ResourcePaths, NormalisedAndConfinedToTheFolder) {
    struct Case {
        const char* in;
        const char* out;  // nullptr: refused
    };
    for (const Case& c :
         {Case{"json/characters", "json/characters"}, Case{"/a//b/./c", "a/b/c"},
          Case{"a\\b", "a/b"}, Case{"../etc/passwd", nullptr}, Case{"a/../../b", nullptr},
          Case{"a/..", nullptr}, Case{"", nullptr}, Case{"./", nullptr}}) {
        auto n = Resources::Normalize(c.in);
        if (c.out)
            EXPECT_EQ(n.value_or("<refused>"), c.out) << c.in;
        else
            EXPECT_FALSE(n.has_value()) << c.in;
    }
}

TEST(ResourcePaths, TextAssetsLoadByPathWithOrWithoutExtension) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "json");
    std::ofstream(dir.Path() / "json" / "table.bytes") << "abc";
    std::ofstream(dir.Path() / "secret.txt") << "outside";
    testsupport::EngineHarness h(
        {.resources = dir.Path() / "json", .filePreferences = false, .dataPath = {}});
    auto t = Resources::Load<engine::TextAsset>("table");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Text(), "abc");
    EXPECT_EQ(t->Name(), "table");
    EXPECT_TRUE(Resources::Load<engine::TextAsset>("table.bytes"));
    EXPECT_FALSE(Resources::Load<engine::TextAsset>("../secret"));
    EXPECT_FALSE(Resources::Load<engine::TextAsset>("missing"));
    EXPECT_FALSE(Resources::Load<engine::Prefab>("table"));  // wrong kind
}

TEST(InputScript, PressAndReleaseLandInConsecutiveFrames) {
    testsupport::EngineHarness h;
    h.GetInput().Press({10, 20}).MoveTo({15, 20}).Release().TapKey(KeyCode::Escape);
    h.StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(10, 20));
    h.StepFrames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(15, 20));
    h.StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    h.StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    h.StepFrames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST(InputScript, PrimaryPointerFollowsTouchZeroWhileThereAreTouches) {
    testsupport::EngineHarness h;
    h.GetInput().Press({1, 1}).TouchDown(0, {50, 60}).TouchMove(0, {55, 60}).TouchUp(0);
    h.StepFrames(1);
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(1, 1));
    h.StepFrames(1);
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Began);
    EXPECT_TRUE(Input::PointerDown());  // touch 0 began, though the mouse was already held
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(50, 60));
    h.StepFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(5, 0));
    h.StepFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    EXPECT_TRUE(Input::PointerUp());
    h.StepFrames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::PointerHeld());  // back to the mouse, still held
}

TEST(TimeAndApp, DeltaIsCappedAndScaledWhileRealTimeIsNot) {
    testsupport::EngineHarness h;
    engine::Time::SetTimeScale(2.0f);
    h.StepFrames(1, 1.0);
    EXPECT_NEAR(engine::Time::DeltaTime(), 2.0f / 3.0f, 1e-5);
    EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 1.0f);
    EXPECT_NEAR(engine::Time::ScaledTime(), 2.0 / 3.0, 1e-5);
    EXPECT_DOUBLE_EQ(engine::Time::UnscaledTime(), 1.0);
    EXPECT_EQ(engine::Time::FrameCount(), 1);
    engine::Application::OpenURL("https://example.invalid/terms");
    EXPECT_EQ(h.GetEngine().GetApplication().openedUrls.size(), 1u);
    EXPECT_EQ(engine::Application::PersistentDataPath(), h.DataPath().string());
}

TEST(InputScript, TouchZeroReportsItsReleaseWhileAnotherFingerStaysDown) {
    testsupport::EngineHarness h;
    h.GetInput().TouchDown(0, {10, 10}).TouchDown(1, {90, 90}).TouchUp(0).Hold().TouchUp(1);
    h.StepFrames(2);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).phase, engine::TouchPhase::Began);
    h.StepFrames(1);  // finger 0 lifts: it stays touch 0 for this frame
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, engine::TouchPhase::Stationary);
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(10, 10));
    h.StepFrames(1);  // finger 1 is touch 0 now: held, no new press
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_FALSE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(90, 90));
    h.StepFrames(1);
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_EQ(Input::GetTouch(5).phase, engine::TouchPhase::Began);  // out of range: a default
}

TEST(ResourcePaths, SpriteAndTextureDescriptionsLoadWithTheirSizes) {
    testsupport::TempDir dir;
    std::ofstream(dir.Path() / "icon.sprite")
        << R"({"width": 64, "height": 32, "border": [1, 2, 3, 4]})";
    std::ofstream(dir.Path() / "tile.texture") << R"({"width": 256, "height": 128})";
    std::ofstream(dir.Path() / "broken.sprite") << "{not json";
    testsupport::HarnessOptions options;
    options.resources = dir.Path();
    testsupport::EngineHarness h(options);
    auto sprite = Resources::Load<engine::Sprite>("icon");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->Width(), 64);
    EXPECT_EQ(sprite->Height(), 32);
    EXPECT_EQ(sprite->Border(), glm::vec4(1, 2, 3, 4));
    auto texture = Resources::Load<engine::Texture>("tile");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 256);
    EXPECT_FALSE(Resources::Load<engine::Sprite>("broken"));  // damaged: treated as missing
    EXPECT_FALSE(Resources::Load<engine::Sprite>("tile"));    // another kind
}
