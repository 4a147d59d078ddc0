#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "state/EventGrowUp.h"

class GrowUpItem;

/// The grow-up event page of the event window: the hero and the army-unit milestone lists and
/// the event's period. Its rows exist only while the page is shown; every fill starts from none.
class GrowUpEvent : public engine::Component {
    ENGINE_COMPONENT(GrowUpEvent)
public:
    static void Reflect(engine::TypeBuilder<GrowUpEvent>& builder);

    engine::Ref<engine::Text> _periodText;         ///< "Period"
    engine::Ref<engine::GameObject> _heroContent;  ///< "HeroList/Content"
    engine::Ref<engine::GameObject> _unitContent;  ///< "UnitList/Content"
    /// The hidden row templates, set on the page.
    engine::Ref<GrowUpItem> _heroTemplate;
    engine::Ref<GrowUpItem> _unitTemplate;
    std::vector<engine::Ref<GrowUpItem>> _heroGrowUpItemList;
    std::vector<engine::Ref<GrowUpItem>> _unitGrowUpItemList;

    /// Adds one row per milestone of both lists and sets the period.
    void SetEventInfo(const EventGrowUp& growUpInfo);
    /// Destroys every row of both lists.
    void ResetGrowUp();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void AddRows(const std::vector<EventGrowUpInfo>& milestones,
                 const std::vector<EventGrowUpUserInfo>& reached, bool isHero);
};
