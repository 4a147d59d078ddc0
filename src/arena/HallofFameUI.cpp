#include "arena/HallofFameUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "platform/WebRequest.h"
#include "state/GameData.h"
#include "state/RankRequests.h"

ENGINE_REGISTER_COMPONENT(HallofFameUI);

void HallofFameUI::Reflect(engine::TypeBuilder<HallofFameUI>& builder) {
    builder.Base<LobbyWindow>();
}

void HallofFameUI::OpenHoF() {
    engine::Ref<HallofFameUI> self(this);
    GameData::GetInstance()->Send(RankRequests::RequestGetHallofFame{},
                                  [self](const WebRequestPtr& www, bool ok) {
                                      if (self)
                                          self->CallbackHoF(www, ok);
                                  });
}

void HallofFameUI::CallbackHoF(const WebRequestPtr& www, bool isSuccess) {
    if (!isSuccess || !www)
        return;
    auto list = RankRequests::ReadHallOfFame(www->Text());
    if (!list || std::none_of(list->data.begin(), list->data.end(),
                              [](const HallofFameData& season) { return !season.users.empty(); }))
        return;
    _hofData = std::move(list);
    Open(false, true);
}
