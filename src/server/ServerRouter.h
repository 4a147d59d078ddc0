#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RequestDeclaration;

/// Routes a request by method and path to the client request declaration that sends it. Each
/// route is the declaration's own path: its literal pieces must match exactly and each value
/// piece takes one decimal number (digits only, at least one). A path matches a route only when
/// it is used up exactly, so "users/profile/level/7" never reaches the route of
/// "users/profile/" + id, and a path of another method, a missing or malformed number or extra
/// text matches nothing. A route given as a text route (a search text) takes, for each value
/// piece, one non-empty path segment without "/", percent-decoded.
class ServerRouter {
public:
    /// One matched request: its declaration and the numbers of its value pieces, in order.
    struct Match {
        const RequestDeclaration* declaration = nullptr;
        std::vector<std::int64_t> numbers;
        /// The segments of a text route's value pieces.
        std::vector<std::string> texts;
    };

    /// Adds a route for each declaration; those also in `textRoutes` take text segments.
    explicit ServerRouter(std::vector<const RequestDeclaration*> declarations,
                          std::vector<const RequestDeclaration*> textRoutes = {});

    /// The route of "METHOD path" (the path without the leading slash and without a query), or
    /// no value.
    std::optional<Match> Find(std::string_view method, std::string_view path) const;

    /// The method name a declaration is sent with ("GET", "PUT", "POST").
    static std::string MethodName(const RequestDeclaration& declaration);

    /// `text` with its %XX escapes decoded ("+" stays, as in a path).
    static std::string PercentDecode(std::string_view text);

private:
    std::vector<const RequestDeclaration*> routes_;
    std::vector<const RequestDeclaration*> textRoutes_;
};
