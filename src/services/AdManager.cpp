#include "services/AdManager.h"

#include "engine/core/TeardownHook.h"

#include <memory>
#include <utility>

namespace {

std::unique_ptr<AdManager>& Slot() {
    static std::unique_ptr<AdManager> instance;
    return instance;
}

// Started once per run: the run ends with the engine.
const engine::TeardownHook kForget([] { Slot().reset(); });

}  // namespace

AdManager& AdManager::Instance() {
    if (!Slot()) {
        Slot() = std::make_unique<AdManager>();
    }
    return *Slot();
}

void AdManager::InitAD() {
    if (isShowServiceAd && !isInitialize) {
        isInitialize = true;
    }
}

bool AdManager::ShowVideoAD(std::function<void()> success,
                            std::function<void(const std::string&)> failure) {
    successCallback = std::move(success);
    failureCallback = std::move(failure);
    return isShowServiceAd && isServiceAdReady;
}
