#pragma once
// A scene with the runtime and the game model, started from a start record, with helpers that place pieces
// of chosen shapes.

#include "games/blocks/model/events.h"
#include "games/blocks/model/game_model.h"
#include "games/blocks/view/game_model_host.h"
#include "legacy/tests/runtime_fixture.h"

namespace Tivra3PrimeTilepath::testing {

using Tivra3PrimeLegacy::testing::Recorder;

class BlocksFixture : public Tivra3PrimeLegacy::testing::RuntimeFixture {
protected:
    void MakeGame() {
        model = &scene->CreateObject("MainGame")->CreateChild("Model")->AddComponent<GameModelHost>()->Model();
        MakeRuntime();
    }
    static tivra::Value Record(std::initializer_list<std::pair<const char*, tivra::Value>> keys) {
        tivra::Value r = tivra::Value::MakeObject();
        r["Seed"] = 7;
        for (auto& [k, v] : keys) {
            r[k] = v;
        }
        return r;
    }
    void StartGame(tivra::Value record) {
        MakeGame();
        Start(std::move(record));
    }
    BlockPlacementModel& Board() { return *model->BPModel->BPModel; }
    int Score(ScoreTypes type) { return Board().GetScoreByType(type); }
    // Offers one piece of that type and places it at (x, y) through the input queue.
    void Place(int type, int x, int y) {
        Board().SetNextPieces({type});
        int id = Board().CurrentPieces().front()->PieceId;
        runtime->Send(std::make_shared<AddPieceInputEvent>(id, x, y));
        Frame(16);
    }
    bool Busy(int x, int y) { return Board().FieldCells()[size_t(x)][size_t(y)].State == CellState::Busy; }
    int BusyCount() {
        int n = 0;
        for (int x = 0; x < 10; ++x) {
            for (int y = 0; y < 10; ++y) {
                n += Busy(x, y);
            }
        }
        return n;
    }

    GameModel* model = nullptr;
};

}  // namespace Tivra3PrimeTilepath::testing
