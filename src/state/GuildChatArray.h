#pragma once

#include "platform/JsonRecord.h"

#include <string>
#include <vector>

/// A guild's chat history; the reply is a bare array of texts read under the key "_chat".
class GuildChatArray {
public:
    /// Each one chat packet as JSON text.
    std::vector<std::string> _chat;
};
ZUG_JSON_DECLARE(GuildChatArray)
