#pragma once

#include <string>
#include <vector>

namespace engine {

// System languages the device can report (the names follow the original platform's list).
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown
};

// What the application knows about itself and the device; the default implementation keeps
// every value in memory and records what the game asked for (URLs opened, quit requested).
class ApplicationServices {
public:
    virtual ~ApplicationServices() = default;
    std::string version = "0.1.0";
    SystemLanguage systemLanguage = SystemLanguage::English;
    std::string persistentDataPath;
    int targetFrameRate = -1;
    bool screenNeverSleeps = false;
    int screenWidth = 1080;
    int screenHeight = 1920;
    bool quitRequested = false;
    std::vector<std::string> openedUrls;

    virtual void OpenUrl(const std::string& url) { openedUrls.push_back(url); }
    virtual void Quit() { quitRequested = true; }
};

// Static access to the running engine's application services.
class Application {
public:
    static const std::string& Version();
    static SystemLanguage GetSystemLanguage();
    // The per-user folder for local files (created on first use).
    static const std::string& PersistentDataPath();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static void OpenURL(const std::string& url);
    static void Quit();
    static bool IsQuitRequested();
};

class Screen {
public:
    static int Width();
    static int Height();
    static bool NeverSleep();
    static void SetNeverSleep(bool neverSleep);
};

// The default data path: $ZUG_DATA_PATH, else $XDG_DATA_HOME/zug, else ~/.local/share/zug.
std::string DefaultPersistentDataPath();

}  // namespace engine
