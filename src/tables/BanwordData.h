#pragma once

#include "platform/JsonRecord.h"

#include <string>
#include <vector>

/// One banned word.
class Banword {
public:
    std::string word;
};
ZUG_JSON_DECLARE(Banword)

/// The banned-word table ("json/banwords"). Its filters belong to the chat and guild screens.
class BanwordData {
public:
    std::vector<Banword> banwords;
};
ZUG_JSON_DECLARE(BanwordData)
