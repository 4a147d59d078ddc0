#pragma once

#include "platform/JsonRecord.h"

#include <optional>
#include <string>
#include <utility>

/// One named entry of the local settings record. A value may be absent (the list of scheduled
/// local notifications before any is listed); it is written to the file as "".
struct UserSettingData {
    UserSettingData() = default;
    UserSettingData(std::string name, std::optional<std::string> value)
        : settingName(std::move(name)), settingValue(std::move(value)) {}

    std::string settingName;
    std::optional<std::string> settingValue;
};
ZUG_JSON_DECLARE(UserSettingData)
