#pragma once

// The battle scene as a player meets it: the real "StageScene" on the built content, the fake
// transport, a signed-in user with a deck, the pointer through the harness's scripted input and
// the scene's camera.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "battle/BattleManager.h"
#include "battle/PickingManager.h"
#include "battle/Tile.h"
#include "battle/Unit.h"
#include "battle_ui/StageUIController.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/Camera.h"
#include "state/GameData.h"
#include "state/GameNetwork.h"
#include "state/InventoryData.h"
#include "state/ModeManager.h"
#include "support/FakeWebTransport.h"
#include "support/GameHarness.h"

namespace battletest {

/// Characters of the built content that the battle tests place: army units of two groups (the
/// guard's tiers 1, 2, 3 and 7, the archer's tier 1) and two heroes.
namespace samples {
constexpr int kGuard1 = 100101;
constexpr int kGuard2 = 100102;
constexpr int kGuard3 = 100103;
constexpr int kGuard7 = 100107;
constexpr int kArcher1 = 100201;
constexpr int kHero = 200101;
constexpr int kHero2 = 200102;
}  // namespace samples

/// One deck record: army_idx, char_code, char_pos.
struct Rec {
    int idx = 0;
    int code = 0;
    int pos = -1;
};

class BattleSceneTest : public testsupport::GameTest {
protected:
    static constexpr const char* kBase = "https://game.test:15000/";

    void SetUp() override { Prepare(); }

    /// A fresh user with the fake transport, before the scene is loaded.
    void Prepare() {
        transport_ = &testsupport::FakeWebTransport::InstallOn(H().GetEngine());
        GameNetwork::SetServerIP("game.test:15000");
        engine::Random::InitState(7);
        data_ = GameData::GetInstance();
        data_->userId = "77";
        data_->clearedStage = 0;
    }

    /// The deck of `deck` holds these records.
    static std::vector<std::shared_ptr<InventoryData>> Deck(ZUG::eDeckIndex deck,
                                                            const std::vector<Rec>& records) {
        InventoryArray array;
        for (const Rec& r : records) {
            auto record = std::make_shared<InventoryData>();
            record->army_idx = r.idx;
            record->char_code = r.code;
            record->char_pos = r.pos;
            array.push_back(record);
        }
        GameData::InvenData.RefreshInvenData(deck, array);
        return array;
    }

    /// The battle reset, then the scene of `mode` with the deck `deck`, one frame after its
    /// start.
    void Enter(ZUG::eIngameModeType mode, ZUG::eDeckIndex deck) {
        BattleManager::GetInstance()->Reset_BattleManager();
        ModeManager::GetInstance()->ModeType = mode;
        PickingManager::GetInstance()->CurrentDeckIndex = static_cast<int>(deck);
        sentBeforeScene_ = transport_->Requests().size();
        H().LoadScene("StageScene");
        H().StepFrames(1);
    }

    BattleManager& Battle() { return *BattleManager::GetInstance(); }
    PickingManager& Picking() { return *PickingManager::GetInstance(); }
    StageUIController& Screen() { return *StageUIController::Of(Battle().UIController); }

    /// The screen point of a world position through the scene's camera.
    static glm::vec2 ScreenOf(const glm::vec3& world) {
        const glm::vec3 p = engine::Camera::Main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    glm::vec2 TilePoint(int index, ZUG::eTileType kind = ZUG::eTileType::PlayerNormal) {
        return ScreenOf(Picking().GetTilePos(kind, index));
    }

    /// The friendly unit standing on a tile, or null.
    Unit* UnitOn(int index, ZUG::eTileType kind = ZUG::eTileType::PlayerNormal) {
        const Tile* tile = Picking().GetTileObject(kind, index);
        if (tile == nullptr || !tile->IsOnUnit() || tile->OnTileCharacterObject() == nullptr)
            return nullptr;
        return tile->OnTileCharacterObject()->GetComponent<Unit>();
    }

    /// Presses on the screen point `from`, drags to `to` and releases there, then lets the
    /// placed units settle.
    void DragBoard(glm::vec2 from, glm::vec2 to) {
        H().Drag(from, to, 4);
        H().StepFrames(2);
    }

    /// Method, path after the base and body of every request from `from` on.
    std::vector<std::string> Sent(std::size_t from) const {
        std::vector<std::string> out;
        const auto& requests = transport_->Requests();
        for (std::size_t i = from; i < requests.size(); ++i) {
            std::string url = requests[i]->Url();
            if (url.rfind(kBase, 0) == 0)
                url.erase(0, std::string(kBase).size());
            out.push_back(requests[i]->Method() + " " + url + " " +
                          requests[i]->Body().value_or(""));
        }
        return out;
    }
    std::size_t SentCount() const { return transport_->Requests().size(); }
    /// The requests sent since `from` whose path starts with `prefix`.
    std::vector<std::string> SentTo(std::size_t from, const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& line : Sent(from))
            if (line.find(' ' + prefix) != std::string::npos)
                out.push_back(line);
        return out;
    }
    /// Every unit of a side drops to 0 HP; they die in their next step.
    void KillAll(BattleManager::UnitList& list) {
        for (auto& unit : list)
            if (unit)
                unit->SetCurrentHP(0);
        H().StepFrames(2);
    }

    /// Answers every waiting request with `body`, a frame at a time, until none waits.
    void AnswerPending(const std::string& body = "") {
        for (int round = 0; round < 20 && transport_->Pending() > 0; ++round) {
            for (std::size_t n = transport_->Pending(); n > 0; --n)
                transport_->Script({.body = body});
            H().StepFrames(1);
        }
    }

    testsupport::FakeWebTransport* transport_ = nullptr;
    GameData* data_ = nullptr;
    std::size_t sentBeforeScene_ = 0;
};

}  // namespace battletest
