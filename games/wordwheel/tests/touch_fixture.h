#pragma once
// Whole entries of the word-wheel game through the host's side of the protocol, played by touches: the title
// screen's PLAY, the turn buttons, the on-screen keys, the board's cells and the results' SUBMIT.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/paths.h"
#include "engine/gfx/display.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "framework/content/game_data.h"
#include "framework/content/game_registry.h"
#include "games/wordwheel/rules/model.h"
#include "games/wordwheel/rules/phrases.h"
#include "games/wordwheel/ui/board_view.h"
#include "games/wordwheel/ui/end_screen.h"
#include "games/wordwheel/ui/keyboard_view.h"
#include "games/wordwheel/world/game_model_host.h"
#include "sdk/testing/player.h"

TIVRA_DECLARE_GAME(wordwheel);

namespace RotawordTivra3Prime::Client::testing {

using tivra::Value;
using Tivra3PrimeAPI::Testing::Player;

constexpr const char* kGame = "wordwheeltivra3prime";

template <typename T>
std::vector<T*> FindAll() {
    std::vector<T*> all;
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        for (T* c : scene->FindComponents<T>(true)) {
            all.push_back(c);
        }
    }
    return all;
}

template <typename T>
T* FindOne() {
    auto all = FindAll<T>();
    return all.empty() ? nullptr : all.front();
}

// The centre of an object in the pipe's pixels, from the top left.
inline std::pair<float, float> Centre(tivra::SceneObject& object) {
    tivra::RectF r = object.GetComponent<tivra::RectTransform>()->ScreenRect();
    return {r.x + r.width / 2, float(tivra::Display::Height()) - (r.y + r.height / 2)};
}

class WordWheelTouch : public ::testing::Test {
protected:
    void SetUp() override {
        tivra::Paths::SetBundleFolder(std::filesystem::path(TIVRA_BINARY_DIR) / "bundles");
        if (!TivProto::GameData::GetGameDataForGame(kGame)) {
            RegisterGame_wordwheel(TivProto::GameRegistry::Get());
        }
    }

    // The shown button of that label (or caption), or nullptr.
    static tivra::Button* ButtonOf(const std::string& label) {
        for (tivra::Button* b : FindAll<tivra::Button>()) {
            if (b->Owner().ActiveInHierarchy() && (b->label == label || b->Caption() == label)) {
                return b;
            }
        }
        return nullptr;
    }

    // Steps until the button is shown and takes presses, then taps it; false when it never does.
    bool Press(const std::string& label, int seconds = 40) {
        for (int frame = 0; frame < seconds * 60; frame += 5) {
            tivra::Button* b = ButtonOf(label);
            if (b && b->IsInteractable()) {
                player.Tap(Centre(b->Owner()));
                player.Step(3);
                return true;
            }
            if (!player.Called("scoreUpdate").empty() && label != "SUBMIT" && label != "Play again") {
                break;
            }
            player.Step(5);
        }
        ADD_FAILURE() << "no pressable " << label;
        return false;
    }

    // A key of the on-screen keyboard, once the keyboard has come to rest.
    bool Key(char letter) {
        for (int frame = 0; frame < 40 * 60; frame += 2) {
            KeyboardView* keyboard = FindOne<KeyboardView>();
            if (keyboard && keyboard->IsKeyboardVisible() && !keyboard->IsLetterSelected()) {
                break;
            }
            player.Step(2);
        }
        return Press(std::string("Key ") + letter);
    }

    // A fresh launch through the title screen: the first PLAY opens the mode's rules, which are closed, and the
    // second PLAY starts.
    void Launch(int gm, Value start, Value join = Value::MakeObject()) {
        join["GM"] = std::to_string(gm);
        if (!start.Has("Seed")) {
            start["Seed"] = 7;
        }
        player.Boot();
        player.Launch(kGame, join, start);
        ASSERT_TRUE(player.Until("gameReady", 20));
        player.Step(30);
        ASSERT_TRUE(Press("PLAY"));
        player.Step(30);
        ASSERT_TRUE(Press("Close"));
        player.Step(30);
        ASSERT_TRUE(Press("PLAY"));
        for (int i = 0; i < 600 && !(Model() && Model()->IsPlaying()); ++i) {
            player.Step(1);
        }
        ASSERT_TRUE(Model() && Model()->IsPlaying());
    }

    static Model::GameModel* Model() {
        Model::GameModelHost* host = FindOne<Model::GameModelHost>();
        return host ? &host->Model() : nullptr;
    }
    static BoardView* Board() { return FindOne<BoardView>(); }

    // The value of the wedge the wheel stands on.
    int WedgeValue() {
        return std::stoi(Model()->GetSettings().WEDGES[size_t(Model()->GetWheelCurrentIndex())]->Option());
    }

    // Spins, waits for the wheel to land and calls the consonant; the wedge's value.
    int SpinAndCall(char consonant) {
        EXPECT_TRUE(Press("SPIN"));
        EXPECT_TRUE(Key(consonant));
        return WedgeValue();
    }

    // Taps the board cell of a puzzle position.
    void TapCell(int position) {
        BoardView* board = Board();
        ASSERT_NE(board, nullptr);
        int cell = board->PuzzleCells().at(size_t(position));
        player.Tap(Centre(board->_cellState[size_t(cell)]->Owner()));
        player.Step(3);
    }

    // Types each letter of the solution whose cell is hidden, in order from the highlighted cell.
    void TypeHidden(const std::string& solution, const std::string& shown) {
        for (size_t i = 0; i < solution.size(); ++i) {
            char c = solution[i];
            if (c >= 'A' && c <= 'Z' && shown.find(c) == std::string::npos) {
                ASSERT_TRUE(Key(c)) << "at " << i;
                player.Step(6);
            }
        }
    }

    static int Count(const std::string& text, char c) { return int(std::count(text.begin(), text.end(), c)); }

    int SubScore(const Value& record, const std::string& name) {
        for (const Value& s : record["expandedResults"]["subScores"].AsArray()) {
            if (s["name"].StringOr("") == name) {
                return int(s["value"].IntOr(-1));
            }
        }
        return -1;
    }

    void PlayUntilScore(int seconds = 300) {
        for (int frame = 0; frame < seconds * 60 && player.Called("scoreUpdate").empty(); frame += 30) {
            player.Step(30);
        }
        ASSERT_FALSE(player.Called("scoreUpdate").empty());
    }

    std::string Shown(const tivra::Ref<tivra::Label>& label) {
        const tivra::Label* l = label.TryGet();
        return l ? l->PlainText() : "";
    }

    Player player;
};

}  // namespace RotawordTivra3Prime::Client::testing
