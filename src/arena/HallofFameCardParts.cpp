/*
 * Binds one place of a season card to its portrait, frame and nickname, shows or hides them, and
 * fills them from a player's record. Find has to run before Show and Fill, which use the
 * references and template sprites it stores.
 */
#include "arena/HallofFameCardParts.h"

#include "common_ui/OtherPlayerText.h"
#include "common_ui/ProfilePicture.h"

void HallofFamePlayerParts::Find(engine::GameObject& root, const std::string& portraitPath,
                                 const std::string& framePath, const std::string& namePath) {
    portrait = HallofFameCardParts::At<engine::Image>(root, portraitPath);
    frame = HallofFameCardParts::At<engine::Image>(root, framePath);
    name = HallofFameCardParts::At<engine::Text>(root, namePath);
    // Taken here because Fill later puts players' pictures over the template's.
    if (portrait)
        templatePortrait = portrait->sprite;
    if (frame)
        templateFrame = frame->sprite;
}

void HallofFamePlayerParts::Show(bool present) const {
    HallofFameCardParts::Show(portrait.Get(), present);
    HallofFameCardParts::Show(frame.Get(), present);
    HallofFameCardParts::Show(name.Get(), present);
}

void HallofFamePlayerParts::Fill(const HallofFame& user) const {
    ProfilePicture::ShowOn(portrait.Get(), user.icon, templatePortrait);
    ProfilePicture::ShowOn(frame.Get(), user.borderline, templateFrame);
    OtherPlayerText::Show(name.Get(), user.nickname);
}
