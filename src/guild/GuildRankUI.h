#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "platform/DateTime.h"
#include "state/GuildRankInfoData.h"
#include "state/RequestCallback.h"

class GuildRankItem;

/// The guild raid ranking: the top 100 guilds of the boss-raid season by guild score, the
/// player's own guild in a row of its own and the time left in the season. The guild window,
/// the ranking window and the boss-raid ranking each hold one and only show it. The 100 list
/// rows are made once, from the layout's first row, and reused for every load; each showing asks
/// for the ranking again, and each load (also a failed one) restarts the one countdown, whose
/// parts never read below 0.
class GuildRankUI : public engine::Component {
    ENGINE_COMPONENT(GuildRankUI)
public:
    static void Reflect(engine::TypeBuilder<GuildRankUI>& builder);

    /// The number of list rows.
    static constexpr int kRows = 100;

    engine::Ref<engine::ScrollRect> _scroll;
    engine::Ref<engine::Text> _timeText;
    engine::Ref<engine::GameObject> _rankWait;
    /// The list content (set in the layout) and the own guild's row.
    engine::Ref<engine::RectTransform> _guildTrans;
    engine::Ref<GuildRankItem> _myRankItem;
    /// The list rows, place 1 first.
    std::vector<engine::Ref<GuildRankItem>> _guildItemList;
    /// The last ranking read; kept while the panel is hidden.
    std::optional<GuildRankInfoData> _guildInfoData;
    platform::DateTime _endTime;

    /// The ranking's reply: a reply that reads fills the rows, the waiting marker and the own
    /// row; a failed or unreadable one changes none of them. Then, in every case, the countdown
    /// from the ranking held and the lobby's loading overlay hidden.
    void GetRankList(const WebRequestPtr& www, bool isScuccess);
    /// Starts the countdown of the ranking held ("0d 0h 0m" without a running season).
    void LeftDayCal();
    /// Days, hours and minutes left from `end` at the server clock, each shown as 0 when below.
    static engine::Routine LeftTImeCalRoutine(engine::Ref<engine::Text> label,
                                              platform::DateTime end);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
