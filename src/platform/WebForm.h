#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

/// Named form fields for a POST, kept in the order they were added and sent URL-encoded.
class WebForm {
public:
    static constexpr std::string_view ContentType = "application/x-www-form-urlencoded";

    void AddField(std::string name, std::string value);
    /// An integer field is sent as its decimal text.
    void AddField(std::string name, long long value);

    const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields_; }
    /// The body: "name=value" pairs joined by "&", URL-encoded (FormUrlEncode).
    std::string Encode() const;

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace platform
