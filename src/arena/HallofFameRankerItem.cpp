#include "arena/HallofFameRankerItem.h"

#include <string>

#include "arena/HallofFameCardParts.h"
#include "arena/HallofFameSeason.h"
#include "common_ui/OtherPlayerText.h"
#include "common_ui/ProfilePicture.h"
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
        const std::string rank = "Rank_" + std::to_string(i + 1) + "/";
        Place& place = _places[i];
        place.portrait = HallofFameCardParts::At<engine::Image>(root, rank + "Image");
        place.frame = HallofFameCardParts::At<engine::Image>(root, rank + "Frame");
        place.name = HallofFameCardParts::At<engine::Text>(root, rank + "Text");
        place.score = engine::Ref<engine::GameObject>(root.FindChild(rank + "Score"));
        place.scoreText = HallofFameCardParts::At<engine::Text>(root, rank + "Score/Text");
        if (place.portrait)
            place.templatePortrait = place.portrait->sprite;
        if (place.frame)
            place.templateFrame = place.frame->sprite;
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
        const bool present = i < data.users.size();
        HallofFameCardParts::Show(place.portrait.Get(), present);
        HallofFameCardParts::Show(place.frame.Get(), present);
        HallofFameCardParts::Show(place.name.Get(), present);
        if (place.score)
            place.score->SetActive(present);
        if (!present)
            continue;
        const HallofFame& user = data.users[i];
        if (place.portrait) {
            auto sprite = ProfilePicture::Of(user.icon);
            place.portrait->sprite = sprite ? sprite : place.templatePortrait;
        }
        if (place.frame) {
            auto sprite = ProfilePicture::Of(user.borderline);
            place.frame->sprite = sprite ? sprite : place.templateFrame;
        }
        OtherPlayerText::Show(place.name.Get(), user.nickname);
        if (place.scoreText)
            place.scoreText->text = std::to_string(user.score);
    }
}
