#include "engine/core/TeardownHook.h"

#include <vector>

namespace engine {

namespace {

// Built on first use: hooks register from static objects of other files, in no fixed order.
std::vector<TeardownHook::Reset>& Hooks() {
    static std::vector<TeardownHook::Reset> hooks;
    return hooks;
}

}  // namespace

TeardownHook::TeardownHook(Reset reset) {
    if (reset)
        Hooks().push_back(reset);
}

void TeardownHook::RunAll() {
    const auto& hooks = Hooks();
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it)
        (*it)();
}

}  // namespace engine
