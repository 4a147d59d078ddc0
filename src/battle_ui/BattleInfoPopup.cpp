/*
 * Builds the battle statistics sheet once and then slides it in and out. OpenFrom is the entry:
 * its first call instantiates the sheet, works out where it hides and lets InitPopup fill the
 * rows; later calls slide the same sheet back in. InitPopup empties the battle's list when done,
 * so the caller has to keep the sheet's Ref. `AniComplete` records whether the sheet is open or
 * opening, and keeps repeated presses from restarting a slide.
 */
#include "battle_ui/BattleInfoPopup.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "battle/BattleManager.h"
#include "battle_ui/BattleInfoListUnit.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "platform/Format.h"
#include "services/ResourceManager.h"
#include "state/LocalManager.h"

ENGINE_REGISTER_COMPONENT(BattleInfoPopup);

void BattleInfoPopup::Reflect(engine::TypeBuilder<BattleInfoPopup>& b) {
    b.Field("TitleText", &BattleInfoPopup::TitleText)
        .Field("BattleRatingText", &BattleInfoPopup::BattleRatingText)
        .Field("BattleRatingCount", &BattleInfoPopup::BattleRatingCount)
        .Field("KillText", &BattleInfoPopup::KillText)
        .Field("DamageText", &BattleInfoPopup::DamageText)
        .Field("OkBtnText", &BattleInfoPopup::OkBtnText)
        .Field("OkBtn", &BattleInfoPopup::OkBtn)
        .Field("ListPatent", &BattleInfoPopup::ListPatent);
}

void BattleInfoPopup::Awake() {
    if (engine::Button* ok = OkBtn.Get())
        ok->onClick.AddListener([this] { OnClickOKBtn(); });
}

void BattleInfoPopup::InitPopup() {
    canvas = engine::GameObject::Find("Canvas");
    BattleManager* battle = BattleManager::GetInstance();
    if (engine::Text* rating = BattleRatingCount.Get())
        rating->text = platform::Format("{0:#,##0}", battle->BattleStartPowerRating);
    // The list is keyed by character index, so it is copied into a vector that can be ordered by
    // damage. Damages of 500, 900 and 0 give two rows, 900 above 500.
    std::vector<std::pair<int, BattleInfo>> rows(battle->BattleInfoList.begin(),
                                                 battle->BattleInfoList.end());
    // Equal damage keeps the map's order.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.second.damagecount > b.second.damagecount;
    });
    for (const auto& [index, info] : rows) {
        // A character that dealt no damage gets no row, even if it has kills.
        if (info.damagecount <= 0)
            continue;
        engine::GameObject* row = ResourceManager::GetInstance()->Instantiate(kRowPath);
        if (row == nullptr)
            continue;
        if (engine::GameObject* list = ListPatent.Get())
            row->SetParent(list, false);
        if (BattleInfoListUnit* unit = row->GetComponent<BattleInfoListUnit>())
            unit->InitList(index, info.damagecount, info.killcount, info.unitCount);
    }
    if (engine::Text* title = TitleText.Get())
        title->text = LocalManager::GetStr(kTitleKey);
    if (engine::Text* ok = OkBtnText.Get())
        ok->text = LocalManager::GetStr(kOkKey);
    if (engine::Text* caption = BattleRatingText.Get())
        caption->text = LocalManager::GetStr(kRatingKey);
    // Shown once: a sheet built later in this battle lists nothing.
    battle->BattleInfoList.clear();
    OpenBattleInfo();
}

void BattleInfoPopup::OpenBattleInfo() {
    if (AniComplete)
        return;
    SlideTo({0.0f, 0.0f});
    // Set as the slide starts, not when it ends, so OK already works while the sheet is still
    // moving in.
    AniComplete = true;
}

void BattleInfoPopup::OnClickOKBtn() {
    if (!AniComplete)
        return;
    SlideTo(ClosePos);
    AniComplete = false;
}

void BattleInfoPopup::SlideTo(glm::vec2 to) {
    auto* rect = dynamic_cast<engine::RectTransform*>(GetTransform());
    if (rect == nullptr)
        return;
    // A press during a slide starts the new slide from where the sheet is.
    engine::Tweens::Kill(rect);
    // InOutBack swings slightly past both ends, so the sheet briefly leaves the path between its
    // two positions.
    engine::Tweens::AnchorPos(rect, to, kSlideSeconds).SetEase(engine::Ease::InOutBack);
}

void BattleInfoPopup::OpenFrom(engine::Ref<BattleInfoPopup>& sheet, engine::GameObject* parent,
                               engine::GameObject* opener) {
    // An existing sheet keeps its rows; it is slid in and told who opened it this time.
    if (BattleInfoPopup* open = sheet.Get()) {
        open->OpenBattleInfo();
        open->BattleResultpopup = opener;
        return;
    }
    engine::GameObject* made = ResourceManager::GetInstance()->Instantiate(kPath);
    BattleInfoPopup* created = made ? made->GetComponent<BattleInfoPopup>() : nullptr;
    if (created == nullptr)
        return;
    made->SetParent(parent, false);
    made->GetTransform()->SetLocalScale(glm::vec3(1.0f));
    // Stored after the component has been found, so a failed attempt leaves the Ref empty and the
    // next press tries again.
    sheet = created;
    auto* rect = dynamic_cast<engine::RectTransform*>(made->GetTransform());
    // The laid-out height has to be read before the sheet is moved. A y of -600 gives a closed
    // position of 1200, which is where OK later sends the sheet.
    const float laidOutY = rect ? rect->AnchoredPosition().y : 0.0f;
    created->ClosePos = {0.0f, -2.0f * laidOutY};
    created->InitPopup();
    if (rect != nullptr)
        rect->SetAnchoredPosition({0.0f, created->ClosePos.y});
    created->BattleResultpopup = opener;
}
