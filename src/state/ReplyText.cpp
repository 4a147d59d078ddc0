#include "state/ReplyText.h"

#include "platform/Format.h"
#include "platform/JsonRecordImpl.h"

std::optional<std::string> WrapArrayReply(std::string_view wrapKey, std::string_view reply) {
    try {
        if (!platform::ParseJson(reply).is_array()) {
            return std::nullopt;
        }
    } catch (const platform::JsonError&) {
        return std::nullopt;
    }
    // The reply is one whole array, so the wrapped text cannot hold anything else.
    return platform::WrapJsonArray(wrapKey, reply);
}

bool ReplyIsOne(std::string_view reply) {
    return reply == "1";
}

std::optional<int> ReplyInteger(std::string_view reply) {
    return platform::ParseInt(reply);
}
