/*
 * Gives static access to the application and screen settings held by the current engine, and picks
 * the folder for local data. Every accessor goes through A(), so an engine must be current before
 * any of them is called. Choosing the default folder needs no engine.
 */
#include "engine/core/Application.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Engine.h"

namespace engine {

namespace {
ApplicationServices& A() {
    return Engine::Current().GetApplication();
}
}  // namespace

std::string DefaultPersistentDataPath() {
    // A variable that is set but empty counts as unset. This path is used as given, while the
    // later choices add a "zug" folder: an XDG_DATA_HOME of /data gives /data/zug.
    if (const char* p = std::getenv("ZUG_DATA_PATH"); p && *p)
        return p;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        return (std::filesystem::path(x) / "zug").string();
    if (const char* h = std::getenv("HOME"); h && *h)
        return (std::filesystem::path(h) / ".local" / "share" / "zug").string();
    return (std::filesystem::temp_directory_path() / "zug").string();
}

const std::string& Application::Version() {
    return A().version;
}
SystemLanguage Application::GetSystemLanguage() {
    return A().systemLanguage;
}

const std::string& Application::PersistentDataPath() {
    auto& a = A();
    // The default is worked out once and stored, so later changes to the environment have no
    // effect.
    if (a.persistentDataPath.empty())
        a.persistentDataPath = DefaultPersistentDataPath();
    std::error_code ec;
    // Runs on each call, so a deleted folder comes back. The error code form keeps a failure from
    // throwing, and the path is returned even if the folder could not be made.
    std::filesystem::create_directories(a.persistentDataPath, ec);
    return a.persistentDataPath;
}

int Application::TargetFrameRate() {
    return A().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    A().targetFrameRate = fps;
}
void Application::OpenURL(const std::string& url) {
    A().OpenUrl(url);
}
void Application::Quit() {
    A().Quit();
}
bool Application::IsQuitRequested() {
    return A().quitRequested;
}

int Screen::Width() {
    return A().screenWidth;
}
int Screen::Height() {
    return A().screenHeight;
}
bool Screen::NeverSleep() {
    return A().screenNeverSleeps;
}
void Screen::SetNeverSleep(bool neverSleep) {
    A().screenNeverSleeps = neverSleep;
}

}  // namespace engine
