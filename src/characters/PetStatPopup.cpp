/*
 * Fills a popup with one line per row of the pet table and marks the rows whose unit group appears
 * among the user's rentals. SetText does all of this in one pass: it grows a pool of lines,
 * rewrites every line, then sets the marks and the count from GameData. Enabling the popup only
 * binds the buttons, so the contents change only when SetText runs.
 */
#include "characters/PetStatPopup.h"

#include <set>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "tables/GameBalance.h"
#include "tables/PetData.h"

ENGINE_REGISTER_COMPONENT(PetStatPopup);

void PetStatPopup::Reflect(engine::TypeBuilder<PetStatPopup>& builder) {
    builder.Child("_cntText", &PetStatPopup::_cntText, "CountText")
        .Child("_exitBtn", &PetStatPopup::_exitBtn, "ExitBtn")
        .Child("_checkBtn", &PetStatPopup::_checkBtn, "CheckBtn")
        .Child("_baseItem", &PetStatPopup::_baseItem, "Desc/Content/StatItem");
}

void PetStatPopup::Awake() {
    engine::LinkChildren(*this);
    _statText.clear();
}

void PetStatPopup::OnEnable() {
    for (engine::Button* button : {_exitBtn.Get(), _checkBtn.Get()}) {
        if (button)
            BindWhileEnabled(button->onClick, [this] { ClickExitBtn(); });
    }
}

void PetStatPopup::ClickExitBtn() {
    GetGameObject()->SetActive(false);
}

void PetStatPopup::SetText() {
    const auto& table = GameBalance::petData;
    // Without the table or the template nothing is touched, the count label included.
    if (!table || !_baseItem)
        return;
    const std::vector<Pet>& pets = table->pet;
    // A line per pet row: made on the first filling, reused after it.
    while (_statText.size() < pets.size()) {
        engine::GameObject* line =
            engine::Object::Instantiate(_baseItem.Get(), _baseItem->Parent());
        // A failed copy ends the filling before any text, mark or count is written; the lines
        // already made stay in the pool.
        if (!line)
            return;
        line->SetActive(true);
        line->GetTransform()->SetLocalScale({1, 1, 1});
        _statText.emplace_back(line);
    }
    for (std::size_t i = 0; i < _statText.size(); ++i) {
        engine::GameObject* line = _statText[i].Get();
        if (!line)
            continue;
        line->SetActive(i < pets.size());
        if (i >= pets.size())
            continue;
        if (engine::GameObject* text = line->FindChild("Text")) {
            if (auto* label = text->GetComponent<engine::Text>())
                label->text = LocalManager::GetStr(pets[i].abilitystringIndex);
        }
        // Lines are reused, so a mark left by a rental that is gone has to be cleared before the
        // pass below.
        if (engine::GameObject* mark = line->FindChild("CheckIcon"))
            mark->SetActive(false);
    }

    // Marks go by row but the count goes by group: two rows of one rented group both get a mark
    // and add 1 to the count.
    std::set<int> rentedGroups;
    if (const auto& rentals = GameData::GetInstance()->_userPetData) {
        for (std::size_t i = 0; i < pets.size(); ++i) {
            for (const UserPet& rental : rentals->userPetList) {
                if (rental.pet_unit_group != pets[i].unitGroup)
                    continue;
                // The index is in range because the loop above made at least one line per row.
                if (engine::GameObject* line = _statText[i].Get()) {
                    if (engine::GameObject* mark = line->FindChild("CheckIcon"))
                        mark->SetActive(true);
                }
                rentedGroups.insert(pets[i].unitGroup);
            }
        }
    }
    if (_cntText) {
        _cntText->text = LocalManager::GetStr("20646") + " (" +
                         std::to_string(rentedGroups.size()) + "/" + std::to_string(pets.size()) +
                         ")";
    }
}
