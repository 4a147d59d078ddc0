// The pet detail screen: rarity looks, the model, stepping through a section and the rental
// countdown.

#include <string>

#include "characters/CharactersFixture.h"

namespace {

// Walks from the collection's Pet tab into the detail screen and checks looks, model, arrows and
// rental time. The order is fixed: the pet list is answered first, then a card is tapped in the
// owned or the not-owned section, and the arrows step through that same section. Model checks come
// after a stepped frame, so that replaced models are gone before they are counted.
class PetInfoTest : public CharactersFixture {
protected:
    /// Opens the collection's Pet tab (the pet list answered with `reply`).
    void OpenPets(const std::string& reply = "[]") {
        OpenCollection();
        TapPath("VikingListUI/Tabs/PetTab");
        // The tab's request is held until answered here. With the default "[]" no pet is owned, so
        // the pets are looked up among the not-owned cards.
        ASSERT_TRUE(AnswerHeld("users/pet/list/77", reply));
    }
    void OpenPet(int group, bool owned) {
        const auto& cards = owned ? List()->_havePetItemList : List()->_petItemList;
        for (const auto& card : cards) {
            if (card->_petData->unitGroup == group) {
                TapCard(card);
                return;
            }
        }
        // Records the failure without stopping the caller, whose next checks then run with no pet
        // opened.
        ADD_FAILURE() << "no pet card of " << group;
    }
    // A model destroyed in this frame may still be counted, so step a frame before relying on the
    // number.
    int Models() { return PetInfo()->_modelObj->ChildCount(); }
};

TEST_F(PetInfoTest, EachRarityHasItsLookAndTheIconComesBackAfterACommonPet) {
    OpenPets();
    // Not owned, by grade: 8003 (5), 8002 (4), 8001 (3), 5007 (2), 8004 (1).
    OpenPet(8004, false);
    ASSERT_TRUE(Shown("PetInfoUI"));
    EXPECT_FALSE(Shown("BottomUI"));
    struct Look {
        int group;
        const char* icon;  // empty: hidden
        float width;
        const char* ribbon;
        const char* name;
    };
    // The rows stand in the order the right arrow visits them. 8004 is last in the section, so the
    // first press wraps to 8003 and the next ones go down by grade. 8003 and 8002 share icon and
    // ribbon and differ in the rarity name alone. The width of the first row is not compared, as
    // its icon is hidden.
    const Look looks[] = {
        {8004, "", 0, "Sprites/CharacterInfo/Nomal_TitleCommon", "20060"},
        {8003, "Sprites/CharacterInfo/Nomal_LeagndaryIcon", 84,
         "Sprites/CharacterInfo/Nomal_TitleLeagndary", "20064"},
        {8002, "Sprites/CharacterInfo/Nomal_LeagndaryIcon", 84,
         "Sprites/CharacterInfo/Nomal_TitleLeagndary", "20063"},
        {8001, "Sprites/CharacterInfo/character_TitleRarity", 72,
         "Sprites/CharacterInfo/Nomal_TitleEpic", "20062"},
        {5007, "Sprites/CharacterInfo/Nomal_RareIcon", 64, "Sprites/CharacterInfo/Nomal_TitleRare",
         "20061"},
    };
    for (const Look& look : looks) {
        PetInfoUI* info = PetInfo();
        EXPECT_EQ(info->_currentPetData->unitGroup, look.group);
        // Going from 8004 to 8003 shows that an icon hidden for one pet is switched on again for
        // the next.
        EXPECT_EQ(ShownObj(info->_rarityImg.Get()), *look.icon != 0) << look.group;
        if (*look.icon) {
            EXPECT_EQ(SpriteOf(info->_rarityImg.Get()), look.icon) << look.group;
            EXPECT_EQ(Width(info->_rarityImg.Get()), look.width) << look.group;
        }
        EXPECT_EQ(SpriteOf(info->_rarityRibbonImg.Get()), look.ribbon) << look.group;
        EXPECT_EQ(info->_charRarityTxt->text, Str(look.name)) << look.group;
        EXPECT_EQ(info->_charNameTxt->text, Str(info->_currentPetData->stringIndex.c_str()));
        EXPECT_EQ(info->_petSkillTxt->text, Str(info->_currentPetData->abilitystringIndex.c_str()));
        // A pet not rented shows no time box.
        EXPECT_FALSE(ShownObj(info->_remainTimeObj.Get()));
        H().StepFrames(1);
        // One, not two: stepping to another pet replaces the model instead of adding to it.
        EXPECT_EQ(Models(), 1) << look.group;
        // Right on the last pet of the section wraps to the first.
        TapPath("PetInfoUI/ArrowRight");
    }
    // Five presses over five pets end where they began; one press left then gives the neighbour
    // before it, 5007.
    EXPECT_EQ(PetInfo()->_currentPetData->unitGroup, 8004);
    TapPath("PetInfoUI/ArrowLeft");
    EXPECT_EQ(PetInfo()->_currentPetData->unitGroup, 5007);
}

TEST_F(PetInfoTest, TheModelStandsOnItsHolderAndTurnsWithTheDragArea) {
    OpenPets();
    OpenPet(8001, false);
    H().StepFrames(1);
    ASSERT_EQ(Models(), 1);
    engine::GameObject* model = PetInfo()->_modelObj->GetChild(0);
    EXPECT_EQ(model->Name(), "Mossfox(Clone)");
    const glm::vec3 at = model->GetTransform()->LocalPosition();
    // The model is lifted by 2.5 and turned to 172 degrees; the tolerances allow for float
    // rounding in the transform.
    EXPECT_NEAR(at.y, 2.5f, 1e-5);
    EXPECT_NEAR(model->GetTransform()->LocalEulerAngles().y, 172.0f, 1e-3);
    // The drag area turns whatever transform it holds, so it has to be pointed at the model just
    // created.
    EXPECT_EQ(PetInfo()->_viewCharacterRotate->_charTrans.Get(), model->GetTransform());
    EXPECT_TRUE(ShownObj(PetInfo()->_modelCam.Get()));

    // Left: the model goes and closing leaves none; the bottom bar comes back.
    TapPath("PetInfoUI/BackBtn");
    EXPECT_FALSE(Shown("PetInfoUI"));
    EXPECT_TRUE(Shown("BottomUI"));
    H().StepFrames(1);
    EXPECT_EQ(Models(), 0);
    // Opened again from the same list without a new request, to show that the check button closes
    // the screen as the back button does.
    OpenPet(8002, false);
    TapPath("PetInfoUI/CheckBtn");
    EXPECT_FALSE(Shown("PetInfoUI"));
}

TEST_F(PetInfoTest, APetWithoutAModelHidesTheModelCamera) {
    // The table is shared, so the test changes a copy and puts that in place. This happens before
    // the list opens, so that the cards and the screen work with the changed row.
    auto pets = std::make_shared<PetData>(*GameBalance::petData);
    pets->pet.front().modelData = "Prefabs/Pets/NoSuchPet";
    GameBalance::petData = pets;
    OpenPets();
    OpenPet(pets->pet.front().unitGroup, false);
    H().StepFrames(1);
    EXPECT_EQ(Models(), 0);
    // With nothing to show, the camera is switched off, while the texts are still filled in as for
    // other pets.
    EXPECT_FALSE(ShownObj(PetInfo()->_modelCam.Get()));
    EXPECT_EQ(PetInfo()->_charNameTxt->text, Str(pets->pet.front().stringIndex.c_str()));
}

TEST_F(PetInfoTest, ARentedPetCountsDownAndAnEndedOneReadsZeroUntilLeft) {
    data_->SetServerTime(kNow);  // 2026-12-28 10:00:00
    struct Case {
        const char* end;
        const char* text;
    };
    // From 10:00:00 on the 28th to 15:09:40 on the 30th is 2 days, 5 hours, 9 minutes and 40
    // seconds, and the seconds are dropped. The second rental ended 65 minutes ago and reads zero,
    // not a negative time.
    for (const Case& c :
         {Case{"2026-12-30 15:09:40", "02d 05h 09m"}, Case{"2026-12-28 08:55:00", "00d 00h 00m"}}) {
        Restart();
        SetUp();
        data_->SetServerTime(kNow);
        // remain_time is 0 in both replies, yet the first shows more than two days, so the text
        // follows expire_date.
        OpenPets(R"([{"pet_unit_group":8002,"remain_time":0,"expire_date":")" + std::string(c.end) +
                 R"("}])");
        OpenPet(8002, true);
        EXPECT_TRUE(ShownObj(PetInfo()->_remainTimeObj.Get()));
        EXPECT_EQ(PetInfo()->_remainTimeText->text, c.text) << c.end;
        // One pet in the section: both arrows show it again.
        TapPath("PetInfoUI/ArrowRight");
        EXPECT_EQ(PetInfo()->_currentPetData->unitGroup, 8002);
        TapPath("PetInfoUI/ArrowLeft");
        EXPECT_EQ(PetInfo()->_currentPetData->unitGroup, 8002);
        // Five seconds take the 40 spare seconds down to 35, so the minute does not turn and the
        // text must stay the same; the ended rental must stay at zero.
        H().StepFrames(5, 1.0);
        EXPECT_EQ(PetInfo()->_remainTimeText->text,
                  std::string(c.text) == "00d 00h 00m" ? "00d 00h 00m" : "02d 05h 09m");
        // The screen takes no action when the time runs out.
        EXPECT_TRUE(Shown("PetInfoUI"));
        H().StepFrames(1);
        // The arrows showed the same pet twice more, and that too must leave a single model.
        EXPECT_EQ(Models(), 1);
    }
}

}  // namespace
