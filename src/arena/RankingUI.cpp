#include "arena/RankingUI.h"

#include "engine/Reflection.h"

ENGINE_REGISTER_COMPONENT(RankingUI);

void RankingUI::Reflect(engine::TypeBuilder<RankingUI>& builder) {
    builder.Base<LobbyWindow>();
}
