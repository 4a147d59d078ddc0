#include "state/UserRequests.h"

#include "state/RequestActions.h"

const RequestDeclaration UserRequests::AuthGamebaseToken{
    .name = "RequestAuthGamebaseToken",
    .method = RequestMethod::Post,
    .path = {"login/"},
    .body = {{"userid", Arg(0)}, {"authToken", Arg(1)}},
    .completion = Completion::Plain,
    .onSuccess = {StoreArgument(&GameData::gamebaseId, 0), StoreArgument(&GameData::authToken, 1),
                  StoreReplyId(&GameData::userId)},
};
