#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/EventGrowUpInfo.h"
#include "state/RequestCallback.h"

class GrowUpItemDetail;

/// One milestone row of the grow-up event: a hero (or army-unit) level to reach and its reward.
/// Not yet reached it is plain; reached it shows its badge and a tap claims it; claimed it is
/// stamped and grey. The row changes state only when the page is filled again.
class GrowUpItem : public engine::Component {
    ENGINE_COMPONENT(GrowUpItem)
public:
    static void Reflect(engine::TypeBuilder<GrowUpItem>& builder);

    engine::Ref<engine::Image> _bgImage;        ///< "Bg", also the row's button
    engine::Ref<engine::Button> _bgBtn;         ///< "Bg"
    engine::Ref<engine::Text> _titleText;       ///< "Title"
    engine::Ref<engine::GameObject> _badge;     ///< "Notice"
    engine::Ref<engine::GameObject> _stampObj;  ///< "Stamp"
    engine::Ref<GrowUpItemDetail> _reward1;     ///< "Reward1"
    engine::Ref<GrowUpItemDetail> _reward2;     ///< "Reward2", never used
    /// The grey look of a claimed row, set on the row template.
    std::shared_ptr<engine::Material> _grayMat;

    EventGrowUpInfo _info;
    bool _isHero = false;

    void SetItem(const EventGrowUpInfo& info, bool isReceivable, bool isReceived, bool isHero);
    /// Sends the claim of the row's milestone.
    void ClickItem();
    void RecevieAttendanceCallback(const WebRequestPtr& www, bool isSuceess);
    void RecevieNoticeCallback(const WebRequestPtr& www, bool isSuceess);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    int RewardCode() const;
    int RewardCount() const;
};
