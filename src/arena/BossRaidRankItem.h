#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/BossRankInfo.h"

/// One row of the boss-raid ranking: the place (a medal for places 1 to 3; the own row beyond
/// place 100 the share of all ranked players), the portrait, frame and mark, the nickname (shown
/// as written) and the season's damage (K, M and B for large values). A list row takes its place
/// from its position in the list and its pictures from the record; the own row (place 0) takes
/// its place from the record's rank and its pictures from what the player has equipped, and
/// shows its unranked look without a rank. The previous season's first three get a gold,
/// silver or bronze background. The background opens the player's profile.
class BossRaidRankItem : public engine::Component {
    ENGINE_COMPONENT(BossRaidRankItem)
public:
    static void Reflect(engine::TypeBuilder<BossRaidRankItem>& builder);

    engine::Ref<engine::GameObject> _rankOn;
    engine::Ref<engine::GameObject> _rankOff;
    engine::Ref<engine::Image> _rankIcon;
    engine::Ref<engine::Text> _rankText;
    engine::Ref<engine::Image> _portrait;
    engine::Ref<engine::Image> _frame;
    engine::Ref<engine::Image> _mark;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Text> _scoreText;
    engine::Ref<engine::Image> _bg;
    /// The button on "Bg" (optional): opens the player's profile.
    engine::Ref<engine::Button> _infoBtn;
    /// The record given last; a call without a record keeps it.
    std::optional<BossRankInfo> _rankInfo;

    /// The damage as rows write it: grouped thousands, divided with "K" from 1001, "M" from
    /// 100,000,000 and "B" from 100,000,000,000 (1001 reads "1K", 99,999,999 "99,999K").
    static std::string DamageText(std::int64_t score);

    /// Fills the row with `rankInfo` at list place `rank` (from 1), or as the own row (`rank`
    /// 0); nullptr shows the unranked look and keeps the texts.
    void SetUI(const BossRankInfo* rankInfo, int rank);
    /// The background of the previous season's place `rank` (1 gold, 2 silver, 3 bronze); any
    /// other value changes nothing.
    void SetBg(int rank);
    void ClickInfoBtn();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void ShowPlace(int place);
    void ShowPictures(int icon, int frame, int mark);

    std::shared_ptr<engine::Sprite> templatePortrait_;
    std::shared_ptr<engine::Sprite> templateFrame_;
};
