/*
 * Turns a ranking reply into a sorted and renumbered list; both setters go through Fill and differ
 * in the ordering they pass.
 */
#include "state/UserRankingData.h"

#include <algorithm>
#include <cstddef>

template <class Before>
void UserRankingData::Fill(const UserRankingList& list, Before before) {
    userRankingList = list.all;
    std::stable_sort(userRankingList.begin(), userRankingList.end(), before);
    for (std::size_t i = 0; i < userRankingList.size(); ++i) {
        UserRanking& row = userRankingList[i];
        // The position replaces the rank from the reply, and ties do not share one: scores 50, 90,
        // 90 sorted by score get 90 -> 1, 90 -> 2, 50 -> 3.
        row.rank = static_cast<int>(i) + 1;
        if (list.user && row.usn == list.user->usn) {
            // Copied after the rank is set, so the own row carries the new number.
            myRanking = row;
        }
    }
}

void UserRankingData::SetUserRankInfo(const UserRankingList& list) {
    Fill(list, [](const UserRanking& a, const UserRanking& b) { return a.score > b.score; });
}

void UserRankingData::SetUserRankInfoLastWeak(const UserRankingList& list) {
    Fill(list, [](const UserRanking& a, const UserRanking& b) { return a.preRank < b.preRank; });
}

// Leaves myRanking alone, so the own row outlives the emptied list.
void UserRankingData::ResetAll() {
    userRankingList.clear();
}
