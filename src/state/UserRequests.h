#pragma once

#include "state/RequestDeclaration.h"

/// The declarations of the requests of the login, the user record, the profile, money and the
/// lobby data; GameNetwork's starters of the same names run them.
struct UserRequests {
    /// POST "login/": the platform user id and access token as form fields "userid" and
    /// "authToken"; plain. On success the two texts go to GameData's gamebaseId and authToken,
    /// and the reply (the user number) to userId.
    static const RequestDeclaration AuthGamebaseToken;
};
