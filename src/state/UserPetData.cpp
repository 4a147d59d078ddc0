/*
 * Finds pets by group through an index of list positions, which is built on the first lookup or
 * rebuilt on request.
 */
#include "state/UserPetData.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(UserPetData, userPetList)

void UserPetData::IndexingUserPetData() {
    _userPetList.emplace();
    for (std::size_t i = 0; i < userPetList.size(); ++i) {
        // A map's emplace leaves an existing key alone: groups 5, 7, 5 give 5 -> 0 and 7 -> 1.
        _userPetList->emplace(userPetList[i].pet_unit_group, i);
    }
}

void UserPetData::RefreshUserPetData() {
    if (_userPetList) {
        _userPetList->clear();
    }
    IndexingUserPetData();
}

const UserPet* UserPetData::GetUserPet(int PetGroupIndex) {
    // An index that exists is used as it is, so a changed userPetList needs RefreshUserPetData
    // first.
    if (!_userPetList) {
        IndexingUserPetData();
    }
    const auto it = _userPetList->find(PetGroupIndex);
    // The position is checked too, because the list may have shrunk since the index was built.
    if (it == _userPetList->end() || it->second >= userPetList.size()) {
        return nullptr;
    }
    return &userPetList[it->second];
}
