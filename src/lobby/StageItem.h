#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class StageData;

/// One button of the home screen's stage strip: the stage number, a look for a cleared stage,
/// the next stage to play or a stage still ahead, and the reward icon of a stage ahead that
/// gives one.
class StageItem : public engine::Component {
    ENGINE_COMPONENT(StageItem)
public:
    static void Reflect(engine::TypeBuilder<StageItem>& builder);

    engine::Ref<engine::Image> _btnImg;          ///< "Button"
    engine::Ref<engine::Image> _rewardImg;       ///< "Reward/Image"
    engine::Ref<engine::GameObject> _rewardObj;  ///< "Reward"
    std::shared_ptr<engine::Sprite> _clearedSpr;
    std::shared_ptr<engine::Sprite> _currentSpr;
    std::shared_ptr<engine::Sprite> _afterSpr;
    engine::Ref<engine::Text> _stageText;  ///< "Button/Text"

    /// Links the item's children.
    void InitUI();
    /// Draws the item for the stage row against the next stage to play.
    void SetItem(const StageData& stage);
    /// Fits the reward icon into a 60-unit box, keeping its proportions.
    void ImageSizeSet();

protected:
    void Awake() override;
};
