#pragma once

#include <optional>

#include "common_ui/LobbyWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/DateTime.h"
#include "state/CurrentArenaSeason.h"
#include "state/RequestCallback.h"

class ArenaUI;
class HallofFameUI;
class HeroArenaUI;

/// The panel of the lobby's Arena tab: two cards, the arena and the hero arena, each with its
/// season number, the player's score and the time left; a card opens its ladder screen. Each
/// showing asks for the seasons of both ladders once. Below cleared stage 300 a cover lies over
/// the hero-arena card and keeps its touches. After an arena battle the lobby sets `shortCut`,
/// and the next season reply goes straight on to that ladder's screen.
class ArenaSelectUI : public LobbyWindow {
    ENGINE_COMPONENT(ArenaSelectUI)
public:
    static void Reflect(engine::TypeBuilder<ArenaSelectUI>& builder);

    /// The cleared stage from which the hero-arena card is uncovered.
    static constexpr int kHeroArenaStage = 300;

    engine::Ref<ArenaUI> _arenaUI;
    engine::Ref<HeroArenaUI> _heroArenaUI;
    engine::Ref<engine::Text> _arenaTimeText;
    engine::Ref<engine::Text> _heroArenaTimeText;
    engine::Ref<engine::Text> _arenaTitleText;
    engine::Ref<engine::Text> _heroArenaTitleText;
    engine::Ref<engine::Text> _arenaScoreText;
    engine::Ref<engine::Text> _heorArenaScoreText;
    engine::Ref<engine::Button> _arenaBtn;
    engine::Ref<engine::Button> _heroArenaBtn;
    /// The last season record received.
    std::optional<CurrentArenaSeason> _currentSeason;
    engine::Ref<HallofFameUI> _hallofFameUI;
    /// The cover over the hero-arena card, and its title.
    engine::Ref<engine::GameObject> _disableObj;
    engine::Ref<engine::Text> _heroArenaTitleTextDisable;
    platform::DateTime _arenaEndDate;
    platform::DateTime _heroArenaDateTime;
    /// Set after an arena (1) or hero-arena (2) battle: the screen to open once the season
    /// is known; 0 for none.
    int shortCut = 0;

    /// The season reply: a record that came back whole replaces the one held and relabels the
    /// panel; a failed request or a reply that is not a season record changes nothing and shows
    /// the failure notice.
    void CallbackCurrentArenaSeason(const WebRequestPtr& www, bool ok);
    /// Fills the panel from the season held, applies the season popup and follows `shortCut`.
    void SetUI();
    void ClickArenaBtn();
    void ClickHeroArenaBtn();
    void SetShortCut(int cut) { shortCut = cut; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Hides the lobby's bars and the panel and shows `screen`.
    void OpenLadder(engine::GameObject* screen);
};
