/*
 * Dresses a gacha card from a character row and plays its reveal sound at a set point of the
 * animation. Awake links the widgets and stores their initial sprites and visibility in template_;
 * SetHeroInfo returns to that look before applying each new row, so a card can be used again. The
 * kinds of card differ through WidgetRoot, Frames and SoundThreshold. SetHeroInfo also clears
 * isStop and settles _isLegend, which Update reads later to play the sound once and pick which
 * one.
 */
#include "shop/GachaCardBase.h"

#include <string>

#include "characters/CharacterLooks.h"
#include "engine/core/GameObject.h"
#include "platform/JsonRecord.h"
#include "services/SoundManager.h"
#include "state/Chat.h"
#include "state/ChatData.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "tables/CharacterDatas.h"

ENGINE_REGISTER_BASE_COMPONENT(GachaCardBase);

namespace {

// The announcement's localisation key and its chat kind.
constexpr const char* kAnnouncementKey = "20635";
constexpr int kGachaAnnouncementFlag = 4;

std::shared_ptr<engine::Sprite> CardSpriteOf(const engine::Ref<engine::Image>& image) {
    return image ? image->sprite : nullptr;
}

bool CardShownSelf(const engine::Ref<engine::Image>& image) {
    return image && image->GetGameObject()->ActiveSelf();
}

void ShowCardPart(const engine::Ref<engine::Image>& image, bool on) {
    if (image) {
        image->GetGameObject()->SetActive(on);
    }
}

void SetCardSprite(const engine::Ref<engine::Image>& image, const std::string& path) {
    CharacterLooks::SetSprite(image.Get(), path);
}

}  // namespace

void GachaCardBase::Reflect(engine::TypeBuilder<GachaCardBase>&) {
    // Each kind names its widgets' paths (ReflectWidgets) and its animator.
}

void GachaCardBase::Awake() {
    engine::LinkChildren(*this);
    const std::string root = WidgetRoot();
    // Stars are found by number, starting with "Stars/Star_0" under the widget root. A star the
    // card lacks stays null and is passed over by ShowCardPart.
    for (std::size_t i = 0; i < _normalStar.size(); ++i) {
        engine::GameObject* star =
            GetGameObject()->FindChild(root + "Stars/Star_" + std::to_string(i));
        _normalStar[i] = star ? star->GetComponent<engine::Image>() : nullptr;
    }
    // Has to happen before the first SetHeroInfo changes a picture, or ResetLook would bring back
    // a character's look instead of the card's own.
    template_.bg = CardSpriteOf(_bgImage);
    template_.unitFrame = CardSpriteOf(_unitFrameImage);
    template_.heroFrame = CardSpriteOf(_heorFrameImage);
    template_.character = CardSpriteOf(_characterImage);
    template_.classIcon = CardSpriteOf(_classImg);
    template_.story = CardSpriteOf(_storyImg);
    template_.unitFrameShown = CardShownSelf(_unitFrameImage);
    template_.heroFrameShown = CardShownSelf(_heorFrameImage);
}

void GachaCardBase::ResetLook() {
    // The table holds addresses, so the loop writes to the card's own images. A null template
    // sprite is put back too, which clears a picture the card did not start with.
    const std::pair<const engine::Ref<engine::Image>*, const std::shared_ptr<engine::Sprite>*>
        looks[] = {
            {&_bgImage, &template_.bg},
            {&_unitFrameImage, &template_.unitFrame},
            {&_heorFrameImage, &template_.heroFrame},
            {&_characterImage, &template_.character},
            {&_classImg, &template_.classIcon},
            {&_storyImg, &template_.story},
        };
    for (const auto& [image, sprite] : looks) {
        if (*image) {
            (*image)->sprite = *sprite;
        }
    }
    ShowCardPart(_unitFrameImage, template_.unitFrameShown);
    ShowCardPart(_heorFrameImage, template_.heroFrameShown);
}

void GachaCardBase::SetHeroInfo(const CharacterData* cData) {
    _isLegend = false;
    isStop = false;
    ResetLook();
    if (!cData) {
        return;
    }
    // A negative threshold marks a card without a reveal: it gets no sound, no legend flag and no
    // announcement.
    const bool reveal = SoundThreshold() >= 0.0f;

    // The frame of the kind; a card that tells by type shows neither for another type.
    bool hero = false;
    bool unit = false;
    switch (Frames()) {
        case FrameRule::Hero:
            hero = true;
            break;
        case FrameRule::Unit:
            unit = true;
            break;
        // Type 2 is framed as a hero and type 1 as a unit; other types leave both flags false and
        // keep what ResetLook restored.
        case FrameRule::ByUnitType:
            hero = cData->unitType == 2;
            unit = cData->unitType == 1;
            break;
    }
    if (hero || unit) {
        ShowCardPart(_heorFrameImage, hero);
        ShowCardPart(_unitFrameImage, unit);
        const std::string frame = hero ? CharacterLooks::HeroFrame(cData->rarity)
                                       : CharacterLooks::UnitFrame(cData->rarity);
        if (!frame.empty()) {
            SetCardSprite(hero ? _heorFrameImage : _unitFrameImage, frame);
            SetCardSprite(_bgImage, CharacterLooks::Background(cData->rarity));
        }
    }

    // Rarity 4 picks the legend sound for a unit as well; just the hero frame leads to the
    // announcement.
    if (reveal && cData->rarity == 4) {
        _isLegend = true;
        // A legendary hero is announced as soon as its look is set, before the rest is filled.
        if (hero) {
            SendMessageToServer(cData->stringIndex);
            const auto& guild = GameData::GetInstance()->UserGuild();
            // SendMessageToServer has used the guild number, so a player in guild 7 sends "7" and
            // then "0". Without a guild the first message already went out with "0", and a second
            // would repeat it.
            if (guild && guild->guild_num != 0) {
                SendMessageToServerAll(cData->stringIndex);
            }
        }
    }

    SetCardSprite(_classImg, CharacterLooks::ElementIcon(cData->specification));
    SetCardSprite(_storyImg, CharacterLooks::FactionIcon(cData->unitStory));
    if (_nameText) {
        _nameText->text = LocalManager::GetStr(cData->stringIndex);
    }
    SetCardSprite(_characterImage, "UITexture/Character/" + cData->thumbnail);
    SetStar(cData->tier);
}

// Tier 3 shows Star_0 to Star_2 and hides the high star; tier 6 shows just the high star with "6"
// as its text. Zero or less shows no star.
void GachaCardBase::SetStar(int star) {
    for (const auto& image : _normalStar) {
        ShowCardPart(image, false);
    }
    if (star < 5) {
        for (int i = 0; i < star && i < static_cast<int>(_normalStar.size()); ++i) {
            ShowCardPart(_normalStar[static_cast<std::size_t>(i)], true);
        }
        ShowCardPart(_highStar, false);
        return;
    }
    ShowCardPart(_highStar, true);
    if (_highStarText) {
        _highStarText->text = std::to_string(star);
    }
}

// The message carries string codes in text and text2, not finished words. Without _chatData it is
// dropped silently.
void GachaCardBase::SendAnnouncement(const std::string& charStringCode,
                                     const std::string& guildId) {
    GameData* data = GameData::GetInstance();
    if (!data->_chatData) {
        return;
    }
    Chat chat;
    chat.packetType = 0;
    chat.usn = data->userId.value_or("");
    chat.nickname = data->UserNick();
    chat.text = kAnnouncementKey;
    chat.text2 = charStringCode;
    chat.text3 = "";
    chat.icon = std::to_string(data->ProfileIcon());
    chat.frame = std::to_string(data->ProfileFrame());
    chat.mark = std::to_string(data->ProfileMark());
    chat.guildId = guildId;
    chat.chatFlag = kGachaAnnouncementFlag;
    data->_chatData->SendMsg(platform::RecordToJson(chat));
}

void GachaCardBase::SendMessageToServer(const std::string& charStringCode) {
    const auto& guild = GameData::GetInstance()->UserGuild();
    SendAnnouncement(charStringCode, std::to_string(guild ? guild->guild_num : 0));
}

void GachaCardBase::SendMessageToServerAll(const std::string& charStringCode) {
    SendAnnouncement(charStringCode, "0");
}

void GachaCardBase::Update() {
    const float threshold = SoundThreshold();
    if (threshold < 0.0f || isStop || !_anim) {
        return;
    }
    // With a threshold of 0.5, a time of 0.49 waits for a later frame and 0.5 plays. isStop then
    // holds further sounds back until the next SetHeroInfo.
    if (_anim->CurrentNormalizedTime(0) < threshold) {
        return;
    }
    isStop = true;
    SoundManager::GetInstance()->PlayEffectSound(_isLegend ? "LOBBY_GachaLegend"
                                                           : "LOBBY_Gachaopen");
}
