/*
 * Drives the chooser between the two ladders. Each showing binds the cards, sends the season
 * request and sets the cover; the reply is stored and, if the panel is still shown, drawn by
 * SetUI. SetUI writes the labels, restarts one countdown per ladder, offers the season popup and
 * last follows a short-cut. Every way into a ladder goes through OpenLadder, which hides this
 * panel and with it ends the countdowns.
 */
#include "arena/ArenaSelectUI.h"

#include <string>

#include "arena/ArenaSeasonRules.h"
#include "arena/ArenaUI.h"
#include "arena/HallofFameUI.h"
#include "arena/HeroArenaUI.h"
#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "platform/Format.h"
#include "platform/WebRequest.h"
#include "state/ArenaRequests.h"
#include "state/GameData.h"
#include "state/LocalManager.h"

ENGINE_REGISTER_COMPONENT(ArenaSelectUI);

namespace {

// The names under which the countdowns are started and stopped. Both calls must use the same name,
// and the two ladders need different ones so that each can be stopped alone.
constexpr const char* kArenaCountdown = "LeftArenaTImeCalRoutine";
constexpr const char* kHeroArenaCountdown = "LeftHeroArenaTImeCalRoutine";

void SetChooserText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label)
        label->text = text;
}

}  // namespace

void ArenaSelectUI::Reflect(engine::TypeBuilder<ArenaSelectUI>& builder) {
    builder.Base<LobbyWindow>()
        .Field("_arenaUI", &ArenaSelectUI::_arenaUI)
        .Field("_heroArenaUI", &ArenaSelectUI::_heroArenaUI)
        .Child("_arenaTimeText", &ArenaSelectUI::_arenaTimeText, "Arena/TimeLabel/Text")
        .Child("_heroArenaTimeText", &ArenaSelectUI::_heroArenaTimeText, "HeroArena/TimeLabel/Text")
        .Child("_arenaTitleText", &ArenaSelectUI::_arenaTitleText, "Arena/Title/Text")
        .Child("_heroArenaTitleText", &ArenaSelectUI::_heroArenaTitleText, "HeroArena/Title/Text")
        .Child("_arenaScoreText", &ArenaSelectUI::_arenaScoreText, "Arena/Score/Text")
        .Child("_heorArenaScoreText", &ArenaSelectUI::_heorArenaScoreText, "HeroArena/Score/Text")
        .Child("_arenaBtn", &ArenaSelectUI::_arenaBtn, "Arena/InnerBg")
        .Child("_heroArenaBtn", &ArenaSelectUI::_heroArenaBtn, "HeroArena/InnerBg")
        .Field("_hallofFameUI", &ArenaSelectUI::_hallofFameUI)
        .Child("_disableObj", &ArenaSelectUI::_disableObj, "HeroArena/Disable")
        .Child("_heroArenaTitleTextDisable", &ArenaSelectUI::_heroArenaTitleTextDisable,
               "HeroArena/Disable/Title");
}

void ArenaSelectUI::Awake() {
    LobbyWindow::Awake();
}

void ArenaSelectUI::OnEnable() {
    LobbyWindow::OnEnable();
    if (_arenaBtn)
        BindWhileEnabled(_arenaBtn->onClick, [this] { ClickArenaBtn(); });
    if (_heroArenaBtn)
        BindWhileEnabled(_heroArenaBtn->onClick, [this] { ClickHeroArenaBtn(); });
    // The reply may arrive after the panel is gone, so the callback holds a handle and tests it
    // instead of using a bare this.
    engine::Ref<ArenaSelectUI> self(this);
    GameData::GetInstance()->Send(ArenaRequests::RequestGetCurrentArenaSeason{},
                                  [self](const WebRequestPtr& www, bool ok) {
                                      if (self)
                                          self->CallbackCurrentArenaSeason(www, ok);
                                  });
    // Cleared stage 299 keeps the cover and 300 lifts it. This is set without waiting for the
    // reply.
    if (_disableObj)
        _disableObj->SetActive(GameData::GetInstance()->ClearedStage() < kHeroArenaStage);
}

void ArenaSelectUI::OnDisable() {
    // Hiding ends the countdowns with the panel's other routines.
    LobbyWindow::OnDisable();
}

void ArenaSelectUI::CallbackCurrentArenaSeason(const WebRequestPtr& www, bool ok) {
    std::optional<CurrentArenaSeason> season;
    if (ok && www)
        season = ArenaRequests::ReadCurrentSeason(www->Text());
    // A reply for a panel hidden since is not shown: its next showing asks again.
    const bool shown = GetGameObject()->ActiveInHierarchy();
    // The record already held survives a failure, and the notice is kept back when the player has
    // left the panel.
    if (!season) {
        if (LobbyHub* hub = LobbyHub::Find(); hub && shown)
            hub->OpenRequestFailedNotice();
        return;
    }
    // Stored even while the panel is hidden. SetUI does not run then, so a pending short-cut waits
    // for a reply that finds the panel shown.
    _currentSeason = std::move(season);
    if (shown)
        SetUI();
}

void ArenaSelectUI::SetUI() {
    if (!_currentSeason)
        return;
    // A reference into the held record, which therefore must not be replaced while SetUI runs.
    const CurrentArenaSeason& season = *_currentSeason;
    const std::string arenaTitle =
        platform::Format(LocalManager::GetStr("20347"), season.pvpSeasonNum);
    const std::string heroTitle =
        platform::Format(LocalManager::GetStr("26023"), season.pvpHeroSeasonNum);
    SetChooserText(_arenaTitleText, arenaTitle);
    SetChooserText(_heroArenaTitleText, heroTitle);
    // The covered card has a title of its own, which needs the text only while the cover is on.
    if (_disableObj && _disableObj->ActiveSelf())
        SetChooserText(_heroArenaTitleTextDisable, heroTitle);
    SetChooserText(_arenaScoreText, std::to_string(season.pvpScore));
    SetChooserText(_heorArenaScoreText, std::to_string(season.pvpHeroScore));

    // One countdown per ladder, started again with each record.
    struct Ladder {
        // The members are references, so these entries are valid only inside SetUI. Through `end`
        // the loop writes the panel's own date field, although the entry itself is const.
        int number;
        const std::string& endText;
        platform::DateTime& end;
        const engine::Ref<engine::Text>& label;
        const char* routine;
    };
    for (const Ladder ladder :
         {Ladder{season.pvpSeasonNum, season.pvpSeasonEndDate, _arenaEndDate, _arenaTimeText,
                 kArenaCountdown},
          Ladder{season.pvpHeroSeasonNum, season.pvpHeroSeasonEndDate, _heroArenaDateTime,
                 _heroArenaTimeText, kHeroArenaCountdown}}) {
        // Stopped before the cases are told apart: otherwise an old countdown would overwrite the
        // closed-season text, or two would write the same label.
        StopCoroutine(ladder.routine);
        // Season 0 is tested before the date, so a closed season never has its end parsed.
        if (ladder.number == 0) {
            SetChooserText(ladder.label, LocalManager::GetStr(ArenaSeasonRules::kClosedSeasonKey));
        } else if (const auto end = platform::DateTime::Parse(ladder.endText)) {
            ladder.end = *end;
            // The routine takes the label handle and the date by value, so it can run on after the
            // loop's entry is gone.
            StartCoroutine(ladder.routine, ArenaSeasonRules::Countdown(ladder.label, ladder.end));
        } else {
            // An end the server wrote unreadably has no time left to show.
            SetChooserText(ladder.label, "");
        }
    }

    // Only the arena's season counts here; a running hero-arena season alone does not bring up the
    // popup.
    if (season.pvpSeasonNum != 0)
        ArenaSeasonRules::SeasonPopup(_hallofFameUI.Get());

    // The short-cut is followed whatever the seasons and the cover.
    if (shortCut == 2) {
        // This comes last because opening a ladder hides the panel, and the labels and the popup
        // have to be done by then. Clearing the value afterwards lets the next showing stay on the
        // chooser.
        ClickHeroArenaBtn();
        shortCut = 0;
    } else if (shortCut == 1) {
        ClickArenaBtn();
        shortCut = 0;
    }
}

void ArenaSelectUI::OpenLadder(engine::GameObject* screen) {
    LobbyHub* hub = LobbyHub::Find();
    if (hub)
        hub->OnOffLobbyTopUI(false);
    // Without a screen this step is skipped, but the bars and the panel are still hidden.
    if (screen)
        screen->SetActive(true);
    if (hub)
        hub->OnOffLobbyBottomUI(false);
    // Hiding the panel runs OnDisable, so it is left until the screen and the bars are set.
    GetGameObject()->SetActive(false);
}

void ArenaSelectUI::ClickArenaBtn() {
    OpenLadder(_arenaUI ? _arenaUI->GetGameObject() : nullptr);
}

void ArenaSelectUI::ClickHeroArenaBtn() {
    OpenLadder(_heroArenaUI ? _heroArenaUI->GetGameObject() : nullptr);
}
