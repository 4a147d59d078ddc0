/*
 * Holds the JSON binding of the opponent list and three helpers over its rows; only the sort
 * changes the record.
 */
#include "state/PvPList.h"

#include "platform/JsonRecordImpl.h"

#include <cstddef>
#include <utility>

ZUG_JSON_DEFINE(PvPList, userList, userGamebaseRank)

std::vector<int> PvPList::GetUSNs() const {
    std::vector<int> out;
    out.reserve(userList.size());
    for (const PvPUser& user : userList) {
        out.push_back(user.usn);
    }
    return out;
}

const std::vector<RankingGamebase>* PvPList::GetRankingGamebase(GamebaseRankType type) const {
    const bool wave = type == GamebaseRankType::WaveCurrent || type == GamebaseRankType::WavePast;
    const std::size_t index = wave ? 0 : 1;
    // A reply with one factor serves the wave kinds but gives nullptr for the others, since index
    // 1 is out of range.
    return index < userGamebaseRank.size() ? &userGamebaseRank[index].userInfos : nullptr;
}

void PvPList::SortUserList() {
    for (std::size_t i = 0; i < userList.size(); ++i) {
        // Ratings 10, 30, 20 become 30, 10, 20, then 30, 20, 10.
        for (std::size_t j = i; j < userList.size(); ++j) {
            if (userList[i].mmr < userList[j].mmr) {
                std::swap(userList[i], userList[j]);
            }
        }
    }
}
