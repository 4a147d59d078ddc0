#pragma once

#include "platform/JsonRecord.h"

#include <string>
#include <vector>

/// One pet and its bonus.
class Pet {
public:
    int unitGroup = 0;  // the pet's id
    std::string content;
    int valueType = 0;
    int variation = 0;
    int amount = 0;
    int currency = 0;
    int rarity = 0;
    std::string modelData;
    std::string stringIndex;
    std::string abilitystringIndex;
    std::string thumbnail;
};
ZUG_JSON_DECLARE(Pet)

/// The pets ("json/pet").
class PetData {
public:
    std::vector<Pet> pet;

    /// The last row with that unitGroup, or nullptr.
    const Pet* GetPetData(int id) const;
};
ZUG_JSON_DECLARE(PetData)
