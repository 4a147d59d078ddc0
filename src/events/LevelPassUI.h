#pragma once

#include <optional>
#include <vector>

#include "common_ui/LobbyWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "state/RecievedLevel.h"
#include "state/RequestCallback.h"

class LevelPassItem;

/// The level pass: one row per player level, each with a free reward and the rewards of the
/// paid track, which is open while the player holds the growth pass or VIP. The server keeps
/// which levels were claimed on each track; the panel reads those lists when shown, claims one
/// level at a time and re-marks its rows from the lists read after a claim.
class LevelPassUI : public LobbyWindow {
    ENGINE_COMPONENT(LevelPassUI)
public:
    static void Reflect(engine::TypeBuilder<LevelPassUI>& builder);

    engine::Ref<engine::Button> _exitBtn;      ///< "BackBtn"
    engine::Ref<engine::GameObject> _content;  ///< the list, set on the panel
    engine::Ref<LevelPassItem> _packItem;      ///< the hidden row template, set on the panel
    /// The rows, row i showing player level row i.
    std::vector<engine::Ref<LevelPassItem>> _packItemList;
    /// The claim lists last read; empty before the first and after one that did not read.
    std::optional<RecievedLevel> _recievedLevel;

    /// Opened from the own profile: closing leaves the profile's tap block in place.
    bool OnPlayerInfo() const { return _onPlayerInfo; }
    void SetOnPlayerInfo(bool value) { _onPlayerInfo = value; }

    /// The claim lists of a showing: rows are built from a reply that reads, none otherwise.
    void CheckRecievedLevel(const WebRequestPtr& request);
    /// Builds one row per player level.
    void SetUI(const RecievedLevel& level);
    /// Reads the claim lists again and re-marks the rows.
    void ReloadUI();
    void CheckRecievedLevelReload(const WebRequestPtr& request);
    /// Re-marks the existing rows from the lists.
    void ReloadUI(const RecievedLevel& level);
    /// Destroys every row.
    void ResetUI();
    void ClickExitBtn();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The lists of a reply, or none (and the failure notice) when it failed or does not read.
    std::optional<RecievedLevel> ReadReply(const WebRequestPtr& request);
    void Mark(LevelPassItem& row, int index, const RecievedLevel& level) const;

    bool _onPlayerInfo = false;
};
