#pragma once

#include "common_ui/LobbyWindow.h"

/// The attendance and events window, in its least form: it remembers the event tab a shortcut asked
/// for.
class AttendenceUI : public LobbyWindow {
    ENGINE_COMPONENT(AttendenceUI)
public:
    static void Reflect(engine::TypeBuilder<AttendenceUI>& builder);

    /// The event tab to open; 0 for the first.
    int shortCutEvent = 0;

    /// Opens on the tab of `eventId` when shown.
    void EventShortCut(int eventId);
};
