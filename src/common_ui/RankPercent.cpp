#include "common_ui/RankPercent.h"

#include <algorithm>

std::string RankPercent::Text(int rank, int allRank) {
    if (allRank <= 0) {
        return std::to_string(rank);
    }
    // Single precision on purpose: the quotient of 106 by 200 lies just below 0.53, so the
    // share shows 52, as it always has.
    const float share = static_cast<float>(rank) / static_cast<float>(allRank) * 100.0f;
    const float capped = std::min(share, 100.0f);
    return std::to_string(static_cast<int>(capped)) + "%";
}
