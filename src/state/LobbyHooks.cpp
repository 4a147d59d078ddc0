#include "state/LobbyHooks.h"

namespace {

// Constant-initialised, so a finder installed by another file's start-up is never overwritten.
LobbyHooks::Finder finder = nullptr;

}  // namespace

LobbyHooks* LobbyHooks::Find() {
    return finder ? finder() : nullptr;
}

bool LobbyHooks::SetFinder(Finder value) {
    finder = value;
    return true;
}
