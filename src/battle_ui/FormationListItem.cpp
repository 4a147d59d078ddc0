/*
 * Fills one row of the formation list and passes the chosen formation's index to the stage HUD.
 * SetFormationInfo has to run first: it stores the index, the list container and the two
 * background sprites that OnClickChangeFormation reads on a tap. The rows know each other only
 * through that shared container, which a tap walks to move the highlight.
 */
#include "battle_ui/FormationListItem.h"

#include <string>

#include "battle/BattleManager.h"
#include "battle_ui/StageUIController.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "state/LocalManager.h"
#include "tables/FormationData.h"

ENGINE_REGISTER_COMPONENT(FormationListItem);

void FormationListItem::Reflect(engine::TypeBuilder<FormationListItem>& b) {
    b.Field("BGImage", &FormationListItem::BGImage)
        .Field("FormationImage", &FormationListItem::FormationImage)
        .Field("FormationNameText", &FormationListItem::FormationNameText)
        .Field("FormationInfoText", &FormationListItem::FormationInfoText);
}

// Goes from comma to comma, with start at the beginning of the current part. For " a , b" the
// first comma is at 3, so the first part trims to "a"; start becomes 4 and the rest trims to "b",
// which gives two lines. An empty part still takes a line.
std::string FormationListItem::DetailLines(const std::string& text) {
    std::string out;
    std::size_t start = 0;
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::size_t end = comma == std::string::npos ? text.size() : comma;
        std::size_t a = start;
        std::size_t z = end;
        while (a < z && blank(text[a]))
            ++a;
        while (z > a && blank(text[z - 1]))
            --z;
        // Only the first part starts at 0, as later ones begin behind a comma, so the text gets no
        // leading line break.
        if (start > 0)
            out += '\n';
        out.append(text, a, z - a);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return out;
}

void FormationListItem::SetFormationInfo(const Formation* _formation, engine::GameObject* Parent,
                                         bool IsSelect) {
    if (_formation == nullptr)
        return;
    ListParent = Parent;
    if (engine::Image* image = FormationImage.Get())
        image->sprite = engine::Resources::Load<engine::Sprite>(
            "Sprites/IngameUI/HeroArena/HeroArenaIngame_Formation" +
            std::to_string(_formation->idx));
    if (engine::Text* name = FormationNameText.Get())
        name->text = LocalManager::GetStr(_formation->stringIndex);
    if (engine::Text* info = FormationInfoText.Get())
        info->text = DetailLines(LocalManager::GetStr(_formation->stringIndexDetail));
    index = _formation->idx;
    SelectImage = engine::Resources::Load<engine::Sprite>(
        "Sprites/IngameUI/HeroArena/HeroArenaIngame_ListBox");
    UnselectedImage = engine::Resources::Load<engine::Sprite>("Sprites/Arena/ArenaPopup_ListBox");
    // A flat widget: a depth scale of 0 would leave it without an inverse, and so without taps.
    GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (engine::Button* button = GetGameObject()->GetComponent<engine::Button>())
        button->onClick.AddListener([this] { OnClickChangeFormation(); });
    // Runs after the index and the sprites are stored, because both are used here. An item that is
    // not selected keeps the background it already has.
    if (IsSelect) {
        if (engine::Image* bg = BGImage.Get())
            bg->sprite = SelectImage;
        if (StageUIController* hud =
                StageUIController::Of(BattleManager::GetInstance()->UIController))
            hud->HeroBattleChangeFormation(index);
    }
}

void FormationListItem::OnClickChangeFormation() {
    if (engine::GameObject* list = ListParent.Get()) {
        for (int i = 0; i < list->ChildCount(); ++i) {
            FormationListItem* item = list->GetChild(i)->GetComponent<FormationListItem>();
            if (item == nullptr)
                continue;
            // Items are matched by formation index, not by identity. The matching item takes its
            // own highlight sprite, the others take the plain sprite of the tapped item.
            if (engine::Image* bg = item->BGImage.Get())
                bg->sprite = item->index == index ? item->SelectImage : UnselectedImage;
        }
    }
    if (StageUIController* hud = StageUIController::Of(BattleManager::GetInstance()->UIController))
        hud->HeroBattleChangeFormation(index);
}
