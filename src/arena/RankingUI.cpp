#include "arena/RankingUI.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(RankingUI);

void RankingUI::Reflect(engine::TypeBuilder<RankingUI>& builder) {
    builder.Base<LobbyWindow>();
}
