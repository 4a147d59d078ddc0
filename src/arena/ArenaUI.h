#pragma once

#include "arena/ArenaLadderScreen.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class HallofFameUI;

/// The arena's main screen (see ArenaLadderScreen), with two buttons of its own: the hall of
/// fame (usable only while the season runs outside its settlement window, as the last ranking
/// reply found it) and the defence formation, which opens the battle scene to edit the defence
/// deck. A ranking reply outside the settlement window also applies the season popup.
class ArenaUI : public ArenaLadderScreen<ArenaLadder> {
    ENGINE_COMPONENT(ArenaUI)
public:
    static void Reflect(engine::TypeBuilder<ArenaUI>& builder);

    engine::Ref<engine::Button> _hofBtn;
    engine::Ref<engine::Button> _defenceFormationBtn;
    /// The hall of fame window.
    engine::Ref<HallofFameUI> _hallofFameUI;

    void ClickHallofFameBtn();
    void ClickDefenceFromationBtn();

protected:
    void OnEnable() override;
    void AfterRankReply() override;
    bool WindowOpen() const override;
};
