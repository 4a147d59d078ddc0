// Reading reply texts: what counts as a reply of the expected shape.

#include "state/PvpMatchRival.h"
#include "state/PvpMatchRivalData.h"
#include "state/ReplyText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(ReplyTextTest, AnObjectReplyReadsOnlyAsOneJsonObject) {
    // Members that are unknown are skipped and a missing usn reads as 0, but a usn of the wrong
    // type, or anything but whitespace after the object, refuses the whole reply.
    const struct {
        const char* reply;
        std::optional<int> usn;
    } cases[] = {
        {R"({"usn":5,"unknown":[1]})", 5},
        {" {} ", 0},
        {"[]", std::nullopt},
        {"null", std::nullopt},
        {"5", std::nullopt},
        {R"({"usn":"5"})", std::nullopt},
        {R"({"usn":5})"
         "x",
         std::nullopt},
        {"{", std::nullopt},
        {"", std::nullopt},
        {"\xFF", std::nullopt},
    };
    for (const auto& c : cases) {
        // Keeps a refused reply (nullopt) apart from one that was read with usn 0.
        const auto rival = ReadRecord<PvpMatchRival>("", c.reply);
        EXPECT_EQ(rival ? std::optional<int>(rival->usn) : std::nullopt, c.usn) << c.reply;
    }
}

TEST(ReplyTextTest, ABareArrayReplyMustBeExactlyOneArray) {
    // The array is read into the member named by the key. The reply `[],"_rivals":[{"usn":1}]`
    // would turn into valid JSON if it were merely wrapped in an object, so the text must be one
    // array by itself.
    const struct {
        const char* reply;
        std::optional<std::size_t> rows;
    } cases[] = {
        {R"([{"usn":1},{"usn":2}])", 2},
        {" [] \n", 0},
        {R"({"_rivals":[]})", std::nullopt},
        {"null", std::nullopt},
        {R"([],"_rivals":[{"usn":1}])", std::nullopt},
        {R"([{"usn":1}]])", std::nullopt},
        {"[1]", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto list = ReadRecord<PvpMatchRivalData>("_rivals", c.reply);
        EXPECT_EQ(list ? std::optional<std::size_t>(list->_rivals.size()) : std::nullopt, c.rows)
            << c.reply;
    }
}

TEST(ReplyTextTest, TextRepliesAreComparedWhole) {
    EXPECT_TRUE(ReplyIsOne("1"));
    // Not even whitespace around the 1 is accepted here, unlike in ReplyInteger below.
    for (const char* reply : {"", " 1", "1\n", "\"1\"", "01", "true"}) {
        EXPECT_FALSE(ReplyIsOne(reply)) << reply;
    }
    EXPECT_EQ(ReplyInteger(" -12 "), -12);
    EXPECT_EQ(ReplyInteger("12 gold"), std::nullopt);
    // Above 2147483647, so it does not fit an int and is refused, not cut down.
    EXPECT_EQ(ReplyInteger("3000000000"), std::nullopt);
}

}  // namespace
