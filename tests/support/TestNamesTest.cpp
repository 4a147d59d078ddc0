// Linked into every test suite: the names ctest and the reports show are readable and the same
// from run to run.
#include <errno.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// gtest prints a parameter that has no PrintTo (or operator<<) as its raw bytes, "96-byte object
// <60-7E ...>": they hold heap addresses, so the name changes from run to run, and ctest pads
// every result line to the longest such name.
bool Readable(const char* text) {
    if (text == nullptr) {
        return true;
    }
    const std::string s = text;
    if (s.find("-byte object <") != std::string::npos) {
        return false;
    }
    for (const char c : s) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return false;
        }
    }
    return true;
}

class EveryTestNameIsReadable : public ::testing::Test {
protected:
    void TestBody() override {
        const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
        std::vector<std::string> unreadable;
        for (int i = 0; i < unit.total_test_suite_count(); ++i) {
            const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
            for (int j = 0; j < suite.total_test_count(); ++j) {
                const ::testing::TestInfo& test = *suite.GetTestInfo(j);
                for (const char* text :
                     {test.test_suite_name(), test.name(), test.value_param(), test.type_param()}) {
                    if (!Readable(text)) {
                        unreadable.push_back(std::string(test.test_suite_name()) + "." +
                                             test.name() + ": " + text);
                    }
                }
            }
        }
        EXPECT_EQ(unreadable, std::vector<std::string>{})
            << "give the parameter struct a PrintTo(const Case&, std::ostream*) that prints its "
               "name";
    }
};

// Registered as TestNames.<program>, so that each suite's copy has a name of its own in ctest.
[[maybe_unused]] const bool kRegistered = [] {
    ::testing::RegisterTest("TestNames", program_invocation_short_name, nullptr, nullptr, __FILE__,
                            __LINE__,
                            []() -> ::testing::Test* { return new EveryTestNameIsReadable; });
    return true;
}();

}  // namespace
