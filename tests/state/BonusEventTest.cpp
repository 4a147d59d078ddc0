// When a bonus event runs: from its start to its end, both included, and never for a row whose
// dates do not read.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/DateTime.h"
#include "state/BonusEvent.h"

namespace {

// Checks IsActiveAt on a BonusEvent row against one fixed moment by moving the row's start and end
// texts around it. Each ActiveCase carries the two texts and the expected answer; the test copies
// them into a fresh row, and the case's name becomes part of the test's name.
struct ActiveCase {
    const char* name;
    const char* start;
    const char* end;
    bool active;
};

void PrintTo(const ActiveCase& c, std::ostream* os) {
    *os << c.name;
}

class BonusEventActiveTest : public testing::TestWithParam<ActiveCase> {};

TEST_P(BonusEventActiveTest, RunsFromItsStartToItsEnd) {
    const ActiveCase& c = GetParam();
    BonusEvent row;
    row.start_date = c.start;
    row.end_date = c.end;
    // The moment is the same for all cases: 10:00:00 on either edge counts as running, while a
    // start at 10:00:01 or an end at 09:59:59 does not.
    EXPECT_EQ(row.IsActiveAt(platform::DateTime(2026, 12, 28, 10, 0, 0)), c.active);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, BonusEventActiveTest,
    testing::Values(
        ActiveCase{"inside", "2026-12-01 00:00:00", "2026-12-31 00:00:00", true},
        ActiveCase{"starts_now", "2026-12-28 10:00:00", "2026-12-31 00:00:00", true},
        ActiveCase{"ends_now", "2026-12-01 00:00:00", "2026-12-28 10:00:00", true},
        ActiveCase{"starts_in_a_second", "2026-12-28 10:00:01", "2026-12-31 00:00:00", false},
        ActiveCase{"ended_a_second_ago", "2026-12-01 00:00:00", "2026-12-28 09:59:59", false},
        ActiveCase{"no_start", "", "2026-12-31 00:00:00", false},
        ActiveCase{"start_no_date", "soon", "2026-12-31 00:00:00", false},
        ActiveCase{"no_end", "2026-12-01 00:00:00", "", false}),
    [](const testing::TestParamInfo<ActiveCase>& param) { return std::string(param.param.name); });

}  // namespace
