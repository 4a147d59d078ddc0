/*
 * Turns JSON descriptions of textures and sprites into assets. Each FromText builds a short-lived
 * Description, which parses the text, insists on an object at the root and then hands out checked
 * numbers. A refused value ends in Fail, so the std::runtime_error opens with the asset kind and
 * the document name.
 */
#include "engine/io/Sprite.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

class Description {
public:
    Description(std::string_view json, std::string document) : document_(std::move(document)) {
        // With exceptions off, malformed text parses to a discarded value, which is not an object
        // either, so bad syntax and a wrong root type share one message.
        root_ = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
        if (!root_.is_object())
            Fail("the description is not a JSON object");
    }

    // A whole number of the int range; 0 when absent. A whole number written with a fraction
    // part ("64.0") is taken; a fraction ("64.5") or a number beyond the range is not.
    int Int(const char* key) const {
        const auto v = root_.find(key);
        if (v == root_.end())
            return 0;
        // Tested before is_number_integer, which is also true for unsigned values:
        // 18446744073709551615 read as int64 would become -1 and pass the range test.
        if (v->is_number_unsigned()) {
            if (const auto n = v->get<std::uint64_t>(); std::in_range<int>(n))
                return static_cast<int>(n);
        } else if (v->is_number_integer()) {
            if (const auto n = v->get<std::int64_t>(); std::in_range<int>(n))
                return static_cast<int>(n);
        } else if (v->is_number_float()) {
            const double n = v->get<double>();
            if (n != std::trunc(n))
                Fail(std::string("\"") + key + "\" is " + v->dump() + ", not a whole number");
            // Both bounds are exact as doubles, and the cast is undefined outside them.
            // 2147483648.0 is whole but falls through to the range message.
            if (n >= -0x1p31 && n < 0x1p31)
                return static_cast<int>(n);
        } else {
            Fail(std::string("\"") + key + "\" is not a number");
        }
        Fail(std::string("\"") + key + "\" is " + v->dump() + ", beyond the int range");
    }

    // A number of the float range.
    float Float(const nlohmann::json& v, const std::string& what) const {
        if (!v.is_number())
            Fail(what + " is not a number");
        const double n = v.get<double>();
        // The range is checked before narrowing, so 1e39 is refused rather than cast. The negated
        // comparison would also refuse a NaN.
        if (!(std::fabs(n) <= std::numeric_limits<float>::max()))
            Fail(what + " is " + v.dump() + ", beyond the float range");
        return static_cast<float>(n);
    }

    const nlohmann::json& Root() const { return root_; }

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(document_ + ": " + what);
    }

private:
    std::string document_;
    nlohmann::json root_;
};

}  // namespace

std::shared_ptr<Texture> Texture::FromText(std::string_view json, const std::string& document) {
    const Description d(json, "texture \"" + document + "\"");
    return std::make_shared<Texture>(d.Int("width"), d.Int("height"));
}

std::shared_ptr<Sprite> Sprite::FromText(std::string_view json, const std::string& document) {
    const Description d(json, "sprite \"" + document + "\"");
    glm::vec4 border(0.0f);
    // An absent border, or one of another shape, keeps the zeros; with exactly four elements, a
    // bad one throws under its index, such as "border"[2].
    if (auto b = d.Root().find("border"); b != d.Root().end() && b->is_array() && b->size() == 4) {
        for (int i = 0; i < 4; ++i)
            border[i] =
                d.Float((*b)[static_cast<std::size_t>(i)], "\"border\"[" + std::to_string(i) + "]");
    }
    return std::make_shared<Sprite>(d.Int("width"), d.Int("height"), border);
}

}  // namespace engine
