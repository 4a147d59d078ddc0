#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "state/GuildInfoData.h"
#include "state/RequestCallback.h"

class GuildListItem;
class GuildMakePopup;

/// The guild window's list tab: the server's guild list, or the guilds whose name matches a
/// search text, 20 rows at a time from a hidden template row, the next 20 appended each time the
/// list is dragged past its bottom end; the create button opens the founding popup. The server
/// decides everything about a join.
class GuildListUI : public engine::Component {
    ENGINE_COMPONENT(GuildListUI)
public:
    static void Reflect(engine::TypeBuilder<GuildListUI>& builder);

    /// Rows per step.
    static constexpr int kStepRows = 20;

    engine::Ref<engine::Button> _searchBtn;        ///< "Search"
    engine::Ref<engine::Button> _guildMakeBtn;     ///< "MakeBtn"
    engine::Ref<engine::InputField> _searchText;   ///< "InputField"
    engine::Ref<engine::Text> _searchPlaceholder;  ///< "InputField/Placeholder"
    engine::Ref<engine::ScrollRect> _scroll;       ///< "GuildListScroll"
    /// The rows' parent (set in the layout).
    engine::Ref<engine::Transform> _guildTrans;
    /// The hidden template row (set in the layout).
    engine::Ref<GuildListItem> _guildItem;
    /// The founding popup (set in the layout).
    engine::Ref<GuildMakePopup> _guildMakePopup;
    /// The last list shown.
    GuildInfoData _guildInfoData;
    /// The rows shown, in order.
    std::vector<engine::Ref<GuildListItem>> _guildItemList;
    /// How many steps of 20 rows are shown.
    int _currentStep = 1;

    /// Keeps `data` as the list shown and appends the rows of the current step: a list of 20
    /// or fewer shows whole; a longer one rows 1-20 at step 1 and 20 (s - 1) + 1 to min(20 s, n)
    /// at step s.
    void SetList(GuildInfoData data);
    /// Destroys every row and scrolls back to the top.
    void ResetGuildItem();
    /// The search button and the Return key: the full list for an empty text, else the guilds
    /// matching it.
    void GuildSearch();
    /// Both searches' reply: the list from its first row.
    void SetGuildSearchList(const WebRequestPtr& request);
    /// The scroll view moved: past its bottom end with rows missing, the next step is appended.
    void GuildListLoadMore(glm::vec2 position);
    /// The create button: "20556" for a player with a guild, else the founding popup once the
    /// server agrees the player has none.
    void ClickGuildMakeBtn();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};
