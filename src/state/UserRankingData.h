#pragma once

#include "state/UserRanking.h"
#include "state/UserRankingList.h"

#include <optional>
#include <vector>

/// A ranking ordered and numbered on the client.
class UserRankingData {
public:
    std::vector<UserRanking> userRankingList;
    /// The own row of the last fill that found it; absent before.
    std::optional<UserRanking> myRanking;

    /// Fills the list from `list.all` ordered by score, highest first (equal scores keep their
    /// reply order), numbers the rows from 1 and takes as myRanking the last row whose usn is the
    /// own row's; myRanking keeps its value when no row matches.
    void SetUserRankInfo(const UserRankingList& list);
    /// The same, ordered by previous rank, lowest first, so the rows are numbered in last week's
    /// order.
    void SetUserRankInfoLastWeak(const UserRankingList& list);
    /// Empties the list.
    void ResetAll();
    const std::vector<UserRanking>& GetUserRankingList() const { return userRankingList; }
    const std::optional<UserRanking>& GetMyRanking() const { return myRanking; }

private:
    template <class Before>
    void Fill(const UserRankingList& list, Before before);
};
