#include "state/RereadsInFlight.h"

#include <utility>
#include <vector>

#include "engine/core/TeardownHook.h"
#include "state/GameData.h"
#include "state/StageRequests.h"

namespace {

struct RereadCount {
    int inFlight = 0;
    std::vector<std::function<void()>> waiting;
};

RereadCount& Rereads() {
    static RereadCount count;
    return count;
}

// A re-read of an engine that went away never answers: the count starts again from nothing.
const engine::TeardownHook kForgetRereads([] { Rereads() = RereadCount{}; });

}  // namespace

FlagCallback RereadsInFlight::Counted(FlagCallback callback) {
    return [callback = std::move(callback)](const WebRequestPtr& request, bool ok) {
        if (callback) {
            callback(request, ok);
        }
        Answered();
    };
}

void RereadsInFlight::Answered() {
    RereadCount& count = Rereads();
    if (count.inFlight > 0) {
        --count.inFlight;
    }
    if (count.inFlight > 0) {
        return;
    }
    // An action may start new re-reads or wait again: those wait for the next answer.
    std::vector<std::function<void()>> actions = std::exchange(count.waiting, {});
    for (auto& action : actions) {
        if (action) {
            action();
        }
    }
}

// A reply never arrives in the frame that sent its request, so counting after the start is in
// time for the answer.
bool RereadsInFlight::Money(FlagCallback callback) {
    const bool sent = GameData::GetInstance()->GetMoneyInfoFromServer(Counted(std::move(callback)));
    if (sent) {
        ++Rereads().inFlight;
    }
    return sent;
}

bool RereadsInFlight::Inventory(FlagCallback callback) {
    const bool sent = GameData::GetInstance()->Send(StageRequests::GetInventoryAllFromServer{},
                                                    Counted(std::move(callback)));
    if (sent) {
        ++Rereads().inFlight;
    }
    return sent;
}

bool RereadsInFlight::Deck(ZUG::eDeckIndex deck, FlagCallback callback) {
    const bool sent = GameData::GetInstance()->Send(
        StageRequests::GetInventoryFromServer{.deckindex = deck}, Counted(std::move(callback)));
    if (sent) {
        ++Rereads().inFlight;
    }
    return sent;
}

int RereadsInFlight::Count() {
    return Rereads().inFlight;
}

void RereadsInFlight::WhenAnswered(std::function<void()> action) {
    if (!action) {
        return;
    }
    if (Rereads().inFlight == 0) {
        action();
        return;
    }
    Rereads().waiting.push_back(std::move(action));
}
