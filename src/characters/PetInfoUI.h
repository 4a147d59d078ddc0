#pragma once

#include <optional>
#include <string>

#include "common_ui/LobbyWindow.h"
#include "common_ui/ViewCharacterRotate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/DateTime.h"

class Pet;

/// The pet detail screen of the collection: a pet's name, rarity, ability text and model, the
/// rental time left of a rented pet, and arrows to the previous or next pet of the section the
/// card came from. It hides the bottom bar while shown.
class PetInfoUI : public LobbyWindow {
    ENGINE_COMPONENT(PetInfoUI)
public:
    static void Reflect(engine::TypeBuilder<PetInfoUI>& builder);

    engine::Ref<engine::Text> _charNameTxt;          ///< "Title/Name"
    engine::Ref<engine::Text> _charRarityTxt;        ///< "Title/Rarity"
    engine::Ref<engine::Image> _rarityImg;           ///< "Title/RarityIcon"
    engine::Ref<engine::Image> _rarityRibbonImg;     ///< "Title/Ribbon"
    engine::Ref<engine::Text> _petSkillTxt;          ///< "Skill/Text"
    engine::Ref<engine::Button> _arrowLeft;          ///< "ArrowLeft"
    engine::Ref<engine::Button> _arrowRight;         ///< "ArrowRight"
    engine::Ref<engine::Button> _backBtn;            ///< "BackBtn"
    engine::Ref<engine::Button> _checkBtn;           ///< "CheckBtn"
    engine::Ref<engine::GameObject> _remainTimeObj;  ///< "RemainTime"
    engine::Ref<engine::Text> _remainTimeText;       ///< "RemainTime/Text"
    engine::Ref<engine::GameObject> _modelCam;       ///< "ModelView/Camera"
    engine::Ref<engine::GameObject> _modelObj;       ///< "ModelView/Model", the model's holder
    engine::Ref<ViewCharacterRotate> _viewCharacterRotate;  ///< "ModelView/Rotate"

    /// The pet shown: a row of the pet table.
    const Pet* _currentPetData = nullptr;
    bool _isHave = false;
    /// End of the rental shown; absent for a pet not rented or a rental without a readable end.
    std::optional<platform::DateTime> _expireDate;

    /// Fills the screen for a pet.
    void SetStatusPet(const Pet* pet, bool isHave);
    /// Rarity icon, ribbon and name.
    void SetRarity(int rarity);
    /// The model at the resource path under the holder, turned by the drag area; without one
    /// the model camera is hidden.
    void ModelLoad(const std::string& model);
    void ModelOff();

    void ClickCharLeft();
    void ClickCharRight();
    void ClickBackBtn();
    /// The rental countdown: at once, then every second while shown; the time left never reads
    /// below zero and the screen does nothing when it runs out.
    engine::Routine LeftTImeCalRoutine();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Step(bool isNext);
    void DrawRemainTime();
};
