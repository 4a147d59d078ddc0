#pragma once

#include <array>
#include <optional>
#include <string>

#include "arena/HallofFameCardParts.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "state/HallofFameData.h"

/// The latest season of the hall of fame: its label and period, the winner's nickname and score
/// with the winner standing on the model stage as the character of the winner's profile icon
/// (character 1000101 for an icon that names none), and the second and third places with
/// portrait, frame, nickname and score (hidden when the season has no such player). The stage
/// holds at most one model; its camera is on only while a model stands there, and the model
/// goes whenever the view is hidden.
class HallofFameRecentRanker : public engine::Component {
    ENGINE_COMPONENT(HallofFameRecentRanker)
public:
    static void Reflect(engine::TypeBuilder<HallofFameRecentRanker>& builder);

    /// The character shown for a winner whose icon names no character.
    static constexpr int kDefaultWinnerCharacter = 1000101;

    /// The widgets of places 2 and 3, under "Rank_2" and "Rank_3".
    /// The player's parts are "Portrait/Image", "Portrait/Frame" and "Name".
    struct Place : HallofFamePlayerParts {
        engine::Ref<engine::Text> score;  ///< "Score"
    };

    engine::Ref<engine::Text> _seasonName;
    engine::Ref<engine::Text> _firstName;
    engine::Ref<engine::Text> _firstScore;
    std::array<Place, 2> _places;
    /// The model stage and the camera that renders it (set on the template).
    engine::Ref<engine::GameObject> _modelObj;
    engine::Ref<engine::GameObject> _modelCam;
    /// The season shown.
    std::optional<HallofFameData> _hofData;

    /// Shows a season that has at least one player.
    void SetUI(const HallofFameData& data);
    /// Puts the model at `model` on the stage in place of the one there; a path that yields no
    /// object leaves the stage empty with its camera off.
    void ModelLoad(const std::string& model);
    void ModelOff();
    /// The model path of the character that profile icon `icon` pictures.
    static std::string WinnerModel(int icon);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    engine::Ref<engine::GameObject> model_;
};
