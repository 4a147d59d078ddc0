#pragma once

#include "platform/JsonRecord.h"
#include "state/UserPet.h"

#include <cstddef>
#include <map>
#include <optional>
#include <vector>

/// The player's pets; the reply is a bare array read under the key "userPetList". The index by
/// pet group is not part of the JSON form.
class UserPetData {
public:
    std::vector<UserPet> userPetList;
    /// Each pet's place in userPetList by its pet_unit_group; absent until built.
    std::optional<std::map<int, std::size_t>> _userPetList;

    /// Makes a new index of every pet of userPetList by its group, in list order. A list is
    /// expected to name each group once; of two pets of one group the first is kept.
    void IndexingUserPetData();
    /// Empties the index, if there is one, and indexes again.
    void RefreshUserPetData();
    /// The pet of that group, or nullptr when the player has none; builds the index on first
    /// use. The pointer is valid until userPetList changes.
    const UserPet* GetUserPet(int PetGroupIndex);
};
ZUG_JSON_DECLARE(UserPetData)
