#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

/// One raid tier of the guild season reward table: the rank or standing band it covers and its
/// gem and gold amounts.
class GuildRewardItem : public engine::Component {
    ENGINE_COMPONENT(GuildRewardItem)
public:
    static void Reflect(engine::TypeBuilder<GuildRewardItem>& builder);

    engine::Ref<engine::Text> _rankTxt;  ///< "Rank"
    engine::Ref<engine::Text> _gemTxt;   ///< "GemText"
    engine::Ref<engine::Text> _goldTxt;  ///< "GoldText"

    void SetGuildRate(const std::string& text);
    void SetGemText(const std::string& text);
    void SetGoldText(const std::string& text);
    /// Puts back the texts of the layout, before the row is filled from a new table.
    void ResetTexts();

protected:
    void Awake() override;

private:
    std::string layoutRank_, layoutGem_, layoutGold_;
};
