#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "state/UrgentNoticeData.h"

/// The banner of the server's urgent notice: the text in the player's language (Korean for
/// "kr", English for every other), shown for ten seconds after the last notice it was given.
class UrgentNotice : public engine::Component {
    ENGINE_COMPONENT(UrgentNotice)
public:
    static void Reflect(engine::TypeBuilder<UrgentNotice>& builder);

    static constexpr double kShowSeconds = 10.0;

    /// Not read by the banner.
    UrgentNoticeData _noticeData;
    engine::Ref<engine::Text> _text;  ///< "Bg/Text"

    /// Shows the notice's text and (re)starts the hide timer: a newer notice always gets its
    /// full ten seconds, an earlier timer never hides it.
    void SetNotice(const UrgentNoticeData& data);
    engine::Routine ExitRoutine();

protected:
    void Awake() override;

private:
    engine::RoutineHandle timer_;
};
