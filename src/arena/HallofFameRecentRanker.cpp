/*
 * Fills the latest-season panel from one season's data and stages a 3D model for its winner. SetUI
 * writes the texts, then passes the winner's icon through WinnerModel to get a model path and
 * hands that to ModelLoad; the second and third places go through the shared player parts. model_
 * holds the one staged object, and ModelOff clears it before each load and when the view is
 * disabled. Awake has to find the widgets of places 2 and 3 before SetUI can fill them.
 */
#include "arena/HallofFameRecentRanker.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "arena/HallofFameCardParts.h"
#include "arena/HallofFameSeason.h"
#include "common_ui/OtherPlayerText.h"
#include "common_ui/ProfilePicture.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "services/ResourceManager.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"
#include "tables/ProfileItemData.h"

ENGINE_REGISTER_COMPONENT(HallofFameRecentRanker);

void HallofFameRecentRanker::Reflect(engine::TypeBuilder<HallofFameRecentRanker>& builder) {
    builder.Child("_seasonName", &HallofFameRecentRanker::_seasonName, "SeasonName")
        .Child("_firstName", &HallofFameRecentRanker::_firstName, "Rank_1/Name")
        .Child("_firstScore", &HallofFameRecentRanker::_firstScore, "Rank_1/Score")
        .Field("_modelObj", &HallofFameRecentRanker::_modelObj)
        .Field("_modelCam", &HallofFameRecentRanker::_modelCam);
}

void HallofFameRecentRanker::Awake() {
    engine::LinkChildren(*this);
    engine::GameObject& root = *GetGameObject();
    for (std::size_t i = 0; i < _places.size(); ++i) {
        // _places[0] is place 2, so index 0 gives "Rank_2/" and index 1 gives "Rank_3/"; the
        // winner's widgets are bound in Reflect instead.
        const std::string rank = "Rank_" + std::to_string(i + 2) + "/";
        Place& place = _places[i];
        place.Find(root, rank + "Portrait/Image", rank + "Portrait/Frame", rank + "Name");
        place.score = HallofFameCardParts::At<engine::Text>(root, rank + "Score");
    }
}

// Enabling the view again loads no model by itself; the next SetUI does, and HallofFameUI makes
// that call when it shows page 1.
void HallofFameRecentRanker::OnDisable() {
    ModelOff();
}

// Returns an empty path when the character table, the icon's item or the character is not found,
// which ModelLoad treats as an empty stage.
std::string HallofFameRecentRanker::WinnerModel(int icon) {
    const CharacterDatas* characters = GameBalance::characterData.get();
    const ProfileItem* item = ProfilePicture::Item(icon);
    if (!characters || !item)
        return {};
    const CharacterData* character = nullptr;
    // A nonzero code is tried as a character id first and as a unit group second. If neither
    // matches, the result is empty; the default character stands in only for code 0.
    if (item->itemCode != 0) {
        character = characters->GetCharacter(item->itemCode);
        if (!character)
            character = characters->FindHeroFirstByUnitGroup(item->itemCode);
    } else {
        character = characters->GetCharacter(kDefaultWinnerCharacter);
    }
    return character ? character->model : std::string();
}

void HallofFameRecentRanker::SetUI(const HallofFameData& data) {
    _hofData = data;
    if (_seasonName)
        _seasonName->text = HallofFameSeason::Label(data.season) + " (" +
                            HallofFameSeason::Period(data.season) + ")";
    // With no users the winner's texts and model would keep their earlier content, so callers pass
    // a season that has players, as CallbackHoF checks.
    if (!data.users.empty()) {
        const HallofFame& winner = data.users[0];
        OtherPlayerText::Show(_firstName.Get(), winner.nickname);
        if (_firstScore)
            _firstScore->text = std::to_string(winner.score);
        ModelLoad(WinnerModel(winner.icon));
    }
    for (std::size_t i = 0; i < _places.size(); ++i) {
        Place& place = _places[i];
        // Index 0 of the users is the winner, hence the shift by one: with two players, i = 0
        // gives 1 < 2 and is shown, i = 1 gives 2 < 2 and is hidden.
        const bool present = i + 1 < data.users.size();
        place.Show(present);
        HallofFameCardParts::Show(place.score.Get(), present);
        if (!present)
            continue;
        const HallofFame& user = data.users[i + 1];
        place.Fill(user);
        if (place.score)
            place.score->text = std::to_string(user.score);
    }
}

void HallofFameRecentRanker::ModelLoad(const std::string& model) {
    // This comes first because it also switches the camera off; run later, it would undo the next
    // step.
    ModelOff();
    if (_modelCam)
        _modelCam->SetActive(true);
    engine::GameObject* made =
        model.empty() ? nullptr : ResourceManager::GetInstance()->Instantiate(model);
    if (!made) {
        if (_modelCam)
            _modelCam->SetActive(false);
        return;
    }
    if (_modelObj)
        made->SetParent(_modelObj.Get(), false);
    made->GetTransform()->SetLocalPosition(glm::vec3(0.0f));
    // glm takes w first, so this is the identity rotation.
    made->GetTransform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    model_ = engine::Ref<engine::GameObject>(made);
}

void HallofFameRecentRanker::ModelOff() {
    if (model_)
        engine::Object::Destroy(model_.Get());
    // Emptying the reference keeps a repeated call from destroying the same object twice.
    model_ = {};
    if (_modelCam)
        _modelCam->SetActive(false);
}
