#pragma once

// RequestFixture with what the tests of the later request families add: readers checked by
// writing back what they read, and one reply let through with the requests it started.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/JsonRecord.h"
#include "state/RequestFixture.h"

class RequestFamilyFixture : public RequestFixture {
protected:
    /// A reader's record written back as compact JSON (a number as its decimal text), or "none"
    /// when it did not read.
    template <class T>
    static std::string Written(const std::optional<T>& record) {
        return record ? platform::RecordToJson(*record) : "none";
    }
    static std::string Written(const std::optional<int>& value) {
        return value ? std::to_string(*value) : "none";
    }
    template <auto Reader>
    static std::string WrittenBy(std::string_view reply) {
        return Written(Reader(reply));
    }
    /// The text a bare-array reply reads as.
    static std::string Wrapped(const std::string& key, const std::string& reply) {
        return "{\"" + key + "\":" + reply + "}";
    }

    /// A reply reader against a reply as the server sends it (read, then written back, so every
    /// member's name and type shows), a reply of another shape and the empty reply.
    struct ReaderCase {
        const char* name;
        std::function<std::string(std::string_view)> read;
        std::string reply;
        std::string written;
        std::string wrongShape;
    };
    static void ExpectReaders(const std::vector<ReaderCase>& cases) {
        for (const ReaderCase& c : cases) {
            EXPECT_EQ(c.read(c.reply), c.written) << c.name;
            EXPECT_EQ(c.read(c.wrongShape), "none") << c.name << ": " << c.wrongShape;
            EXPECT_EQ(c.read(""), "none") << c.name << ": the empty reply";
        }
    }

    /// Starts `start` and lets one reply (`status`, `body`) arrive for the first request it sends;
    /// returns every request sent meanwhile (Sent), that first one first. The re-reads it started
    /// are then answered with "[]" (AnswerPending), so none is left waiting.
    std::vector<std::string> Answer(const std::function<void()>& start, long status,
                                    std::string body) {
        const std::size_t from = transport_->Requests().size();
        transport_->Script({.status = status, .body = std::move(body)});
        start();
        H().StepFrames(3);
        std::vector<std::string> sent = Sent(from);
        AnswerPending();
        return sent;
    }
};
