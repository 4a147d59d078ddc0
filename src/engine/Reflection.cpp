#include "engine/Reflection.h"

#include "engine/Transform.h"

namespace engine {

void FieldCodec<Color>::Read(const DocJson& j, Color& out, ReadContext&) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            throw FieldError("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        auto byte = [&](std::size_t at) {
            return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
        };
        try {
            out = Color(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f);
        } catch (const std::logic_error&) {
            throw FieldError("bad colour \"" + s + "\"");
        }
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        throw FieldError("expected a colour [r, g, b] or [r, g, b, a]");
    out = Color(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
                j.size() == 4 ? j[3].get<float>() : 1.0f);
}

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = types_.find(std::string(name));
    return it == types_.end() ? nullptr : &it->second;
}

void ComponentRegistry::Add(ComponentType type) {
    std::string name = type.name;
    types_.insert_or_assign(std::move(name), std::move(type));
}

}  // namespace engine
