#pragma once

// The character screens as a player reaches them: the lobby scene with user 77 signed in on the
// fake transport, and helpers that give the player units, money, hero pieces and pet rentals
// before the lobby is entered, open the collection tab and read what its screens show.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "characters/CharacterInfoUI.h"
#include "characters/HeroUpgradeUI.h"
#include "characters/PetInfoUI.h"
#include "characters/PlayerInfoUI.h"
#include "characters/VikingItem.h"
#include "characters/VikingListUI.h"
#include "characters/VikingPetItem.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "lobby/LobbyFixture.h"
#include "state/HeroPiece.h"
#include "state/InventoryData.h"
#include "state/Money.h"
#include "state/UserPetData.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"
#include "tables/HeroLevelData.h"
#include "tables/PetData.h"

class CharactersFixture : public LobbyFixture {
protected:
    /// The player owns units of these character codes (newest last, as the server lists them);
    /// the arena-defence deck holds those given a position.
    void Own(const std::vector<int>& codes, const std::vector<int>& arenaDefence = {}) {
        InventoryArray normal;
        InventoryArray defence;
        int idx = 1;
        for (const int code : codes) {
            auto unit = std::make_shared<InventoryData>();
            unit->army_idx = idx;
            unit->char_code = code;
            unit->char_pos = -1;
            normal.push_back(unit);
            auto placed = std::make_shared<InventoryData>(*unit);
            placed->char_pos = -1;
            defence.push_back(placed);
            ++idx;
        }
        for (const int code : arenaDefence) {
            auto placed = std::make_shared<InventoryData>();
            placed->army_idx = idx++;
            placed->char_code = code;
            placed->char_pos = static_cast<int>(defence.size());
            defence.push_back(placed);
        }
        GameData::InvenData.RefreshInvenData(ZUG::eDeckIndex::Normal, normal);
        GameData::InvenData.RefreshInvenData(ZUG::eDeckIndex::ArenaDef, defence);
    }

    /// Gold, jewels, hero pieces {piece item, count} and free nickname changes.
    void SetMoney(std::int64_t gold, int cash, const std::vector<std::pair<int, int>>& pieces = {},
                  int freeNickChanges = 0) {
        Money money;
        money.gold = gold;
        money.cash = cash;
        money.free_change_nickname = freeNickChanges;
        for (const auto& [code, count] : pieces) {
            HeroPiece piece;
            piece.crypto_code = code;
            piece.crypto_count = count;
            money.hero_crypto.push_back(piece);
        }
        data_->_moneyData = money;
    }

    /// The player rents pets {pet group, end of the rental}.
    void Rent(const std::vector<std::pair<int, std::string>>& rentals) {
        UserPetData pets;
        for (const auto& [group, end] : rentals) {
            UserPet pet;
            pet.pet_unit_group = group;
            pet.expire_date = end;
            pets.userPetList.push_back(pet);
        }
        data_->SetUserPet(std::move(pets));
    }

    /// The character table with further rows (before the lobby is entered).
    static void AddCharacters(const std::vector<CharacterData>& rows) {
        auto table = std::make_shared<CharacterDatas>();
        table->characters = GameBalance::characterData->characters;
        table->characters.insert(table->characters.end(), rows.begin(), rows.end());
        GameBalance::characterData = table;
    }
    /// The hero level table with further rows, which win over the shipped ones of their pair.
    static void AddHeroLevels(const std::vector<HeroLevel>& rows) {
        auto table = std::make_shared<HeroLevelData>(*GameBalance::heroLevelData);
        table->herolevel.insert(table->herolevel.end(), rows.begin(), rows.end());
        GameBalance::heroLevelData = table;
    }
    static CharacterData Row(int code, int unitType, int group, int tier, int rarity,
                             int power = 100) {
        CharacterData row;
        row.characterIndex = code;
        row.unitType = unitType;
        row.unitGroup = group;
        row.tier = tier;
        row.rarity = rarity;
        row.powerRating = power;
        row.stringIndex = "21010";
        return row;
    }

    /// Enters the lobby. What the entry asks for that would replace the units and pets a test
    /// gave (the inventory read after a battle, the home tab's pet list) is answered as a
    /// failure, so they stay.
    void Enter() {
        LobbyFixture::Enter();
        FailWaiting("users/inventoryall/77");
        FailWaiting("users/pet/list/77");
    }
    /// Enters the lobby and opens the collection tab (the Hero tab shows).
    void OpenCollection() {
        Enter();
        TapPath("BottomUI/Buttons/VikingButton");
    }
    /// Whether a request to a path containing `prefix` is still under way.
    bool IsWaiting(const std::string& prefix) const {
        for (const auto& request : transport_->Requests()) {
            if (request->Url().find(prefix) != std::string::npos && !request->IsDone())
                return true;
        }
        return false;
    }
    /// Ends every request waiting under `prefix` as a failed transfer.
    void FailWaiting(const std::string& prefix) {
        for (int round = 0; round < 10 && IsWaiting(prefix); ++round) {
            transport_->Script({.urlContains = prefix,
                                .status = 0,
                                .result = platform::WebRequestResult::ConnectionError,
                                .error = "no route"});
            H().StepFrames(2);
        }
    }
    VikingListUI* List() { return Obj("VikingListUI")->GetComponent<VikingListUI>(); }
    CharacterInfoUI* Info() { return Obj("CharacterInfoUI")->GetComponent<CharacterInfoUI>(); }
    PetInfoUI* PetInfo() { return Obj("PetInfoUI")->GetComponent<PetInfoUI>(); }
    HeroUpgradeUI* Upgrade() { return Obj("HeroUpgradeUI")->GetComponent<HeroUpgradeUI>(); }
    PlayerInfoUI* Profile() { return Obj("PlayerInfoUI")->GetComponent<PlayerInfoUI>(); }

    /// Taps the portrait of a card.
    template <class Card>
    void TapCard(const engine::Ref<Card>& card) {
        ASSERT_TRUE(card);
        H().Tap(*card->_characterImage->GetGameObject());
    }
    /// Opens the character detail screen from the owned (or not-owned) hero card of a row.
    void OpenHero(int characterIndex, bool owned = true) {
        const auto& cards = owned ? List()->_haveHeroItemList : List()->_heroItemList;
        for (const auto& card : cards) {
            if (card && card->_charData->characterIndex == characterIndex) {
                TapCard(card);
                return;
            }
        }
        ADD_FAILURE() << "no hero card of " << characterIndex;
    }

    /// Width and height of a widget's rectangle.
    static float Width(const engine::Component* widget) {
        return widget->GetGameObject()->GetComponent<engine::RectTransform>()->GetRect().width;
    }
    static float Height(const engine::Component* widget) {
        return widget->GetGameObject()->GetComponent<engine::RectTransform>()->GetRect().height;
    }
    /// The resource path of an image's sprite, empty without one.
    static std::string SpriteOf(const engine::Image* image) {
        return image && image->sprite ? image->sprite->Path() : "";
    }
    static bool ShownObj(const engine::Component* widget) {
        return widget && widget->GetGameObject()->ActiveInHierarchy();
    }
    static bool ShownObj(const engine::GameObject* object) {
        return object && object->ActiveInHierarchy();
    }

    /// Bodies of the requests sent to paths starting with `prefix`, in order.
    std::vector<std::string> BodiesTo(const std::string& prefix) const {
        std::vector<std::string> bodies;
        const auto& requests = transport_->Requests();
        for (const auto& request : requests) {
            std::string url = request->Url();
            if (url.rfind(kBase, 0) == 0)
                url.erase(0, std::string(kBase).size());
            if (url.rfind(prefix, 0) == 0)
                bodies.push_back(request->Body().value_or(""));
        }
        return bodies;
    }
};
