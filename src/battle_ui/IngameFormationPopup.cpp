/*
 * Builds the list of formations to choose from: InitFormationPopup makes one item for each table
 * row, gives it its data and puts it under the list parent, and the close button only deactivates
 * the window, so the items survive a close.
 */
#include "battle_ui/IngameFormationPopup.h"

#include "battle/BattleManager.h"
#include "battle_ui/FormationListItem.h"
#include "engine/core/Reflection.h"
#include "services/ResourceManager.h"
#include "state/LocalManager.h"
#include "tables/FormationData.h"
#include "tables/GameBalance.h"

ENGINE_REGISTER_COMPONENT(IngameFormationPopup);

void IngameFormationPopup::Reflect(engine::TypeBuilder<IngameFormationPopup>& b) {
    b.Field("TitleText", &IngameFormationPopup::TitleText)
        .Field("FormationListParent", &IngameFormationPopup::FormationListParent)
        .Field("CloseBtn", &IngameFormationPopup::CloseBtn);
}

void IngameFormationPopup::Awake() {
    if (engine::Button* close = CloseBtn.Get())
        close->onClick.AddListener([this] { OnClickCloseBtn(); });
}

void IngameFormationPopup::InitFormationPopup() {
    if (!GameBalance::formationdata)
        return;
    const auto& rows = GameBalance::formationdata->GetFormationDataList();
    if (rows.empty())
        return;
    if (engine::Text* title = TitleText.Get())
        title->text = LocalManager::GetStr("26025");
    const int current = BattleManager::GetInstance()->HeroBattleFormationIndex;
    engine::GameObject* list = FormationListParent.Get();
    // Items are added without clearing the list, so a second call would repeat every row.
    for (const auto& [idx, row] : rows) {
        engine::GameObject* made = ResourceManager::GetInstance()->Instantiate(kItemPath);
        FormationListItem* item = made ? made->GetComponent<FormationListItem>() : nullptr;
        if (item == nullptr)
            continue;
        // Only the row whose key equals the battle's current formation index is marked as current;
        // the item gets its data before it joins the list.
        item->SetFormationInfo(row, list, idx == current);
        if (list != nullptr)
            made->SetParent(list, false);
    }
}

void IngameFormationPopup::OnClickCloseBtn() {
    GetGameObject()->SetActive(false);
}
