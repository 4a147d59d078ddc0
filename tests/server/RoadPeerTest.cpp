// The channel between the whole road's two clients, against bash standing in for the second
// player's client: its end of the channel comes as the number after "--peer-fd" ($1 of the
// script).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/RoadPeer.h"

namespace {

std::unique_ptr<RoadPeer> Shell(const std::string& script) {
    return RoadPeer::Start("/bin/bash", {"-c", script});
}

TEST(RoadPeerTest, LinesGoBothWaysAndTheEndOfTheOtherProcessIsTheEndOfTheChannel) {
    auto peer =
        Shell("read -r line <&\"$1\"; printf '%s back\\nsecond\\n' \"$line\" >&\"$1\"; exit 7");
    ASSERT_TRUE(peer->Send("hello\tthere"));
    EXPECT_EQ(peer->Receive(30.0), "hello\tthere back");
    // Two lines in one read come out one at a time.
    EXPECT_EQ(peer->Receive(30.0), "second");
    EXPECT_EQ(peer->Receive(30.0), std::nullopt);
    EXPECT_TRUE(peer->Gone());
    // Nothing is written to a closed channel, and nothing kills the writer.
    EXPECT_FALSE(peer->Send("anyone?"));
    EXPECT_EQ(peer->Wait(), 7);
    EXPECT_EQ(peer->Wait(), -1);
}

TEST(RoadPeerTest, ALineBreakInAMessageCannotSplitItAndSilenceIsNoLine) {
    auto peer =
        Shell("read -r line <&\"$1\"; printf '%s\\n' \"$line\" >&\"$1\"; read -r _ <&\"$1\"");
    ASSERT_TRUE(peer->Send("one\ntwo"));
    EXPECT_EQ(peer->Receive(30.0), "one two");
    // The shell waits for a second line: nothing comes meanwhile, and the channel stays.
    EXPECT_EQ(peer->Receive(0.05), std::nullopt);
    EXPECT_FALSE(peer->Gone());
    // Going away closes the channel; the shell reads its end and stops, and is waited for.
    peer.reset();
}

TEST(RoadPeerTest, AProgramThatCannotStartIsNamed) {
    try {
        RoadPeer::Start("/no/such/zug_client", {});
        FAIL() << "started";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/no/such/zug_client"), std::string::npos) << e.what();
    }
}

}  // namespace
