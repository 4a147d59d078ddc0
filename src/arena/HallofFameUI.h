#pragma once

#include <optional>

#include "common_ui/LobbyWindow.h"
#include "state/HallofFameDataList.h"
#include "state/RequestCallback.h"

/// The hall of fame of past arena seasons, in its least form: it asks for the list and shows
/// itself (holding the open-popup flag) when the reply holds ranked players; its pages, rows
/// and models are the ranking screens' to add.
class HallofFameUI : public LobbyWindow {
    ENGINE_COMPONENT(HallofFameUI)
public:
    static void Reflect(engine::TypeBuilder<HallofFameUI>& builder);

    /// The list last received that held ranked players.
    std::optional<HallofFameDataList> _hofData;

    /// Sends the hall-of-fame request; the window opens from its reply.
    void OpenHoF();
    /// The reply's handler: a list that reads and holds a season with players is kept and shown.
    void CallbackHoF(const WebRequestPtr& www, bool isSuccess);
};
