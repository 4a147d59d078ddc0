#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/GuildRankInfo.h"

/// One row of the guild raid ranking: the place (a medal for places 1 to 3; the own guild's row
/// beyond place 100 its share of all ranked guilds, "-" without a rank), the guild's name and
/// short name (shown as written), its score (K and M) and its members against its capacity.
/// Without a guild the row shows its unranked look.
class GuildRankItem : public engine::Component {
    ENGINE_COMPONENT(GuildRankItem)
public:
    static void Reflect(engine::TypeBuilder<GuildRankItem>& builder);

    engine::Ref<engine::GameObject> _rankOn;
    engine::Ref<engine::GameObject> _rankOff;
    engine::Ref<engine::Image> _rankIcon;
    engine::Ref<engine::Text> _rankText;
    /// Optional: a row without it shows no short name.
    engine::Ref<engine::Text> _shortNameText;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Text> _scoreText;
    engine::Ref<engine::Text> _memberText;

    /// Fills the row with `rankInfo` at list position `rank` (1 to 100), or as the own guild's
    /// row (`rank` 0); nullptr shows the unranked look and changes nothing else.
    void SetUI(const GuildRankInfo* rankInfo, int rank);

protected:
    void Awake() override;

private:
    void ShowPlace(int place);
};
