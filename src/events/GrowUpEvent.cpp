/*
 * Builds the milestone rows of the hero and unit lists and works out each row's state by comparing
 * the milestone's level with the user's entries. Both lists go through AddRows, which appends to
 * the row vectors and clears nothing. A page that is filled again while it stays enabled therefore
 * needs ResetGrowUp first; hiding the page makes that call through OnDisable.
 */
#include "events/GrowUpEvent.h"

#include "common_ui/EventPeriod.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "events/GrowUpItem.h"

ENGINE_REGISTER_COMPONENT(GrowUpEvent);

void GrowUpEvent::Reflect(engine::TypeBuilder<GrowUpEvent>& builder) {
    builder.Child("_periodText", &GrowUpEvent::_periodText, "Period")
        .Child("_heroContent", &GrowUpEvent::_heroContent, "HeroList/Content")
        .Child("_unitContent", &GrowUpEvent::_unitContent, "UnitList/Content")
        .Field("_heroTemplate", &GrowUpEvent::_heroTemplate)
        .Field("_unitTemplate", &GrowUpEvent::_unitTemplate);
}

void GrowUpEvent::Awake() {
    engine::LinkChildren(*this);
}

void GrowUpEvent::OnDisable() {
    ResetGrowUp();
}

void GrowUpEvent::AddRows(const std::vector<EventGrowUpInfo>& milestones,
                          const std::vector<EventGrowUpUserInfo>& reached, bool isHero) {
    GrowUpItem* templ = isHero ? _heroTemplate.Get() : _unitTemplate.Get();
    engine::GameObject* content = isHero ? _heroContent.Get() : _unitContent.Get();
    auto& rows = isHero ? _heroGrowUpItemList : _unitGrowUpItemList;
    if (!templ || !content)
        return;
    const int kind = isHero ? 1 : 0;
    for (const EventGrowUpInfo& milestone : milestones) {
        // Both flags stay false when no entry has this kind and level, which leaves the row plain.
        // For a hero milestone of level 20, an entry with kind 1, level 20 and is_take_reward 0
        // makes the row receivable, and the same entry with 1 makes it received.
        bool receivable = false;
        bool received = false;
        for (const EventGrowUpUserInfo& user : reached) {
            if (user.unit_or_hero != kind || user.char_level != milestone.char_level)
                continue;
            receivable = receivable || user.is_take_reward != 1;
            received = received || user.is_take_reward == 1;
        }
        engine::GameObject* made = engine::Object::Instantiate(templ->GetGameObject(), content);
        if (!made)
            continue;
        made->SetActive(true);
        made->GetTransform()->SetLocalScale({1, 1, 1});
        auto* row = made->GetComponent<GrowUpItem>();
        if (!row)
            continue;
        row->SetItem(milestone, receivable, received, isHero);
        rows.emplace_back(row);
    }
}

void GrowUpEvent::SetEventInfo(const EventGrowUp& growUpInfo) {
    // Linked here as well as in Awake, so a fill does not depend on Awake having run.
    engine::LinkChildren(*this);
    AddRows(growUpInfo.type2Info.hero, growUpInfo.type2UserInfo, true);
    // The user's entries for heroes and units share one list; AddRows tells them apart by
    // unit_or_hero.
    AddRows(growUpInfo.type2Info.unit, growUpInfo.type2UserInfo, false);
    EventPeriod::Apply(_periodText.Get(), 2);
}

void GrowUpEvent::ResetGrowUp() {
    for (auto* list : {&_heroGrowUpItemList, &_unitGrowUpItemList}) {
        for (const engine::Ref<GrowUpItem>& row : *list) {
            if (!row)
                continue;
            // Hidden at once: the rows of the next fill are the only ones shown in this frame.
            row->GetGameObject()->SetActive(false);
            engine::Object::Destroy(row->GetGameObject());
        }
        list->clear();
    }
}
