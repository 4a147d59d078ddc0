#include "server/ServerRouter.h"

#include <charconv>

#include "state/RequestDeclaration.h"

ServerRouter::ServerRouter(std::vector<const RequestDeclaration*> declarations)
    : routes_(std::move(declarations)) {}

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
        Match match{route, {}};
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
            std::size_t digits = 0;
            while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') {
                ++digits;
            }
            std::int64_t number = 0;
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
