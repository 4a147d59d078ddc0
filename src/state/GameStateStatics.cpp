/*
 * Returns the state layer to its starting point by calling six reset functions in sequence, the
 * network and certificate handler last.
 */
#include "state/GameStateStatics.h"

#include "engine/Random.h"
#include "platform/GamePlatformAnalytics.h"
#include "state/GameData.h"
#include "state/GameNetwork.h"
#include "state/RequestStandIn.h"
#include "state/SSLCertificationHandler.h"

void ResetGameStateStatics() {
    GameData::ResetStatics();
    RequestStandIn::Reset();
    platform::GamePlatformAnalytics::ResetCurrent();
    engine::Random::Reset();
    GameNetwork::ResetStatics();
    SSLCertificationHandler::ResetStatics();
}
