/*
 * Finds which request declaration a method and path belong to, and pulls the values out of the
 * path. Find tries the routes in the order given and returns the first that fits, consuming the
 * path from the left piece by piece, so the order matters when two routes could take the same
 * path. The declarations are held as plain pointers and must outlive the router.
 */
#include "server/ServerRouter.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "state/RequestDeclaration.h"

ServerRouter::ServerRouter(std::vector<const RequestDeclaration*> declarations,
                           std::vector<const RequestDeclaration*> textRoutes)
    : routes_(std::move(declarations)), textRoutes_(std::move(textRoutes)) {}

std::string ServerRouter::PercentDecode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bound asks for two characters after the percent sign, so a cut-off escape such as
        // "5%4" is copied unchanged; so is "%zz", which strtol does not consume in full.
        if (text[i] == '%' && i + 2 < text.size()) {
            const std::string hex(text.substr(i + 1, 2));
            char* end = nullptr;
            const long value = std::strtol(hex.c_str(), &end, 16);
            if (end == hex.c_str() + 2) {
                out += static_cast<char>(value);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string ServerRouter::MethodName(const RequestDeclaration& declaration) {
    switch (declaration.method) {
        case RequestMethod::Get:
            return "GET";
        case RequestMethod::Put:
            return "PUT";
        case RequestMethod::Post:
            return "POST";
    }
    return "GET";
}

std::optional<ServerRouter::Match> ServerRouter::Find(std::string_view method,
                                                      std::string_view path) const {
    for (const RequestDeclaration* route : routes_) {
        if (MethodName(*route) != method) {
            continue;
        }
        Match match{route, {}, {}};
        const bool textRoute =
            std::find(textRoutes_.begin(), textRoutes_.end(), route) != textRoutes_.end();
        std::string_view rest = path;
        bool ok = true;
        for (const PathPiece& piece : route->path) {
            if (const std::string* literal = piece.Literal()) {
                if (!rest.starts_with(*literal)) {
                    ok = false;
                    break;
                }
                rest.remove_prefix(literal->size());
                continue;
            }
            if (textRoute) {
                // find gives npos for the last segment, and min turns that into the rest of the
                // path.
                const std::size_t segment = std::min(rest.find('/'), rest.size());
                if (segment == 0) {
                    ok = false;
                    break;
                }
                // Decoding after the cut lets an escaped slash stay inside the value: "a%2Fb" is
                // one segment and becomes "a/b".
                match.texts.push_back(PercentDecode(rest.substr(0, segment)));
                rest.remove_prefix(segment);
                continue;
            }
            std::size_t digits = 0;
            while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') {
                ++digits;
            }
            std::int64_t number = 0;
            // A run of digits too large for 64 bits sets error, so the route is rejected rather
            // than given a wrong number.
            const auto [end, error] = std::from_chars(rest.data(), rest.data() + digits, number);
            if (digits == 0 || error != std::errc{} || end != rest.data() + digits) {
                ok = false;
                break;
            }
            match.numbers.push_back(number);
            rest.remove_prefix(digits);
        }
        if (ok && rest.empty()) {
            return match;
        }
    }
    return std::nullopt;
}
