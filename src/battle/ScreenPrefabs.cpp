#include "battle/ScreenPrefabs.h"

#include <set>

#include "services/ResourceManager.h"

namespace {

// Made on first use, so that registrations from other files' start-up always find it.
std::set<std::string, std::less<>>& Registered() {
    static std::set<std::string, std::less<>> paths;
    return paths;
}

}  // namespace

bool ScreenPrefabs::Register(std::string_view path) {
    Registered().emplace(path);
    return true;
}

bool ScreenPrefabs::IsRegistered(std::string_view path) {
    return Registered().count(path) > 0;
}

engine::GameObject* ScreenPrefabs::Instantiate(const std::string& path) {
    return IsRegistered(path) ? ResourceManager::GetInstance()->Instantiate(path) : nullptr;
}
