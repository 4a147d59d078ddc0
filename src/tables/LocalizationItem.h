#pragma once

#include "platform/JsonRecord.h"

#include <string>

/// One text of a language table: the lookup key (a short numeric text) and its text.
struct LocalizationItem {
    std::string key;
    std::string value;
};
ZUG_JSON_DECLARE(LocalizationItem)
