/*
 * Fills a reusable popup with one character and reports the OK press to whoever opened it. InitUI
 * clears the stars of the last showing, looks the character up in the balance table and draws
 * name, picture, rarity and stars from that row. It then stores the callback, which
 * OKButtonClicked runs before hiding the popup. Update turns the light behind the character
 * independently of all this.
 */
#include "lobby/PopupUINewCharacter.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "state/LocalManager.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"

#include <utility>

ENGINE_REGISTER_COMPONENT(PopupUINewCharacter);

void PopupUINewCharacter::Reflect(engine::TypeBuilder<PopupUINewCharacter>& builder) {
    using P = PopupUINewCharacter;
    builder.Child("titleText", &P::titleText, "Title")
        .Child("characterText", &P::characterText, "Name")
        .Child("characterImage", &P::characterImage, "Character")
        .Child("characterStarCanvas", &P::characterStarCanvas, "Stars")
        .Child("imgStar", &P::imgStar, "Stars/Star")
        .Child("lightImage", &P::lightImage, "Light")
        .Child("rarityBackImage", &P::rarityBackImage, "RarityBack")
        .Child("rarityText", &P::rarityText, "RarityBack/Text")
        .Child("newImage", &P::newImage, "New")
        .Child("OKButtonText", &P::OKButtonText, "OKButton/Text")
        .Child("okButton", &P::okButton, "OKButton");
}

void PopupUINewCharacter::Awake() {
    engine::LinkChildren(*this);
}

void PopupUINewCharacter::OnEnable() {
    if (okButton)
        BindWhileEnabled(okButton->onClick, [this] { OKButtonClicked(); });
}

void PopupUINewCharacter::Update() {
    // Scaling by the frame time keeps the speed the same at any frame rate: a frame of 0.02 s
    // turns the light 0.9 degrees, and a full turn takes 8 seconds.
    if (lightImage)
        lightImage->GetTransform()->Rotate({0, 0, kLightTurnSpeed * engine::Time::DeltaTime()});
}

namespace {

// What one rarity looks like: label is a text key for LocalManager, background a sprite path.
struct RarityLook {
    int rarity;
    const char* label;
    const char* background;
};

// Matched by the rarity field, not by position. A rarity without a row here leaves the label and
// background as they were.
constexpr RarityLook kRarityLooks[] = {
    {1, "20060", "UITexture/public/Img_Classic"},
    {2, "20061", "UITexture/public/Img_Epic"},
    {3, "20062", "UITexture/public/Img_Myth"},
    {4, "20063", "UITexture/public/Img_Anepic02"},
};

}  // namespace

void PopupUINewCharacter::InitUI(std::function<void(bool)> buttonCallback, int characterIndex,
                                 bool isNewCharacter) {
    // The popup is reused, so without this the stars of the last character would stay beside the
    // new ones.
    for (const engine::Ref<engine::Image>& star : starImageList) {
        if (star)
            engine::Object::Destroy(star->GetGameObject());
    }
    starImageList.clear();
    // Null when the table is not loaded or has no such character. The drawing is then skipped, but
    // the callback and the fixed texts are still set, so OK keeps working.
    const CharacterData* row = GameBalance::characterData
                                   ? GameBalance::characterData->GetCharacter(characterIndex)
                                   : nullptr;
    if (row) {
        if (characterText)
            characterText->text = LocalManager::GetStr(row->stringIndex);
        // The picture is replaced only when the new one loads.
        if (auto picture =
                engine::Resources::Load<engine::Sprite>("UITexture/Character/" + row->thumbnail);
            picture && characterImage)
            characterImage->sprite = picture;
        for (const RarityLook& look : kRarityLooks) {
            if (look.rarity != row->rarity)
                continue;
            if (rarityText)
                rarityText->text = LocalManager::GetStr(look.label);
            if (rarityBackImage)
                rarityBackImage->sprite = engine::Resources::Load<engine::Sprite>(look.background);
        }
        const auto starSprite =
            engine::Resources::Load<engine::Sprite>("UITexture/Ingame/Battle_Icon_star");
        // One copy of the template star per tier: tier 3 gives three, tier 0 none. Without the
        // star picture or the template no copies are made.
        for (int i = 0; starSprite && imgStar && i < row->tier; ++i) {
            engine::GameObject* made =
                engine::Object::Instantiate(imgStar->GetGameObject(), characterStarCanvas.Get());
            auto* star = made ? made->GetComponent<engine::Image>() : nullptr;
            if (!star)
                continue;
            // Switched on explicitly, so the copy shows even when the template star is kept
            // inactive.
            made->SetActive(true);
            made->GetTransform()->SetLocalPosition({0, 0, 0});
            star->sprite = starSprite;
            // Remembered so that the next InitUI can destroy it.
            starImageList.emplace_back(star);
        }
        if (newImage)
            newImage->SetActive(isNewCharacter);
    }
    // Replaces the callback of the showing before.
    callback = std::move(buttonCallback);
    if (OKButtonText)
        OKButtonText->text = LocalManager::GetStr("20001");
    if (titleText)
        titleText->text = LocalManager::GetStr("20090");
}

void PopupUINewCharacter::OKButtonClicked() {
    // The callback gets false in every case and runs while the popup is still active.
    if (callback)
        callback(false);
    // The panel's reset leaves this popup alone, so it puts itself away.
    GetGameObject()->SetActive(false);
}
