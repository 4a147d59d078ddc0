/*
 * Shows one season on a hall of fame card. Awake resolves the parts of the places once; SetUI then
 * writes the season's name and period and fills the places in the order of `users`, so it relies
 * on Awake having run.
 */
#include "arena/HallofFameRankerItem.h"

#include <string>

#include "arena/HallofFameCardParts.h"
#include "arena/HallofFameSeason.h"
#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(HallofFameRankerItem);

void HallofFameRankerItem::Reflect(engine::TypeBuilder<HallofFameRankerItem>& builder) {
    builder.Child("_seasonName", &HallofFameRankerItem::_seasonName, "SeasonTitle/SeasonName")
        .Child("_seasonTime", &HallofFameRankerItem::_seasonTime, "SeasonTitle/SeasonTime");
}

void HallofFameRankerItem::Awake() {
    engine::LinkChildren(*this);
    engine::GameObject& root = *GetGameObject();
    for (std::size_t i = 0; i < _places.size(); ++i) {
        // The children count from 1: index 0 looks up "Rank_1/Image", "Rank_1/Frame" and
        // "Rank_1/Text".
        const std::string rank = "Rank_" + std::to_string(i + 1) + "/";
        Place& place = _places[i];
        place.Find(root, rank + "Image", rank + "Frame", rank + "Text");
        place.score = engine::Ref<engine::GameObject>(root.FindChild(rank + "Score"));
        place.scoreText = HallofFameCardParts::At<engine::Text>(root, rank + "Score/Text");
    }
}

void HallofFameRankerItem::SetUI(const HallofFameData& data) {
    _hofData = data;
    if (_seasonName)
        _seasonName->text = HallofFameSeason::Label(data.season);
    if (_seasonTime)
        _seasonTime->text = HallofFameSeason::Period(data.season);
    for (std::size_t i = 0; i < _places.size(); ++i) {
        Place& place = _places[i];
        // With two users, the places from index 2 on are hidden; users beyond the last place are
        // left out.
        const bool present = i < data.users.size();
        place.Show(present);
        if (place.score)
            place.score->SetActive(present);
        // A hidden place has no entry in `users`, so reading one below would run past the end.
        if (!present)
            continue;
        const HallofFame& user = data.users[i];
        place.Fill(user);
        if (place.scoreText)
            place.scoreText->text = std::to_string(user.score);
    }
}
