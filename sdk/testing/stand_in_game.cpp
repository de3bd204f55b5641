/*
 * Plays a whole entry from switches in the join record, leaving a trace that tests can read. The
 * record has to arrive first, because the later lifecycle calls look up their switches in the
 * stored copy. When the load screen hides, the game asks for its start record; the answer reports
 * inputs and a score, and half a second later the entry is completed and control goes back to the
 * container.
 */
#include "sdk/testing/stand_in_game.h"

#include <stdexcept>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "framework/content/game_data.h"
#include "framework/content/game_registry.h"
#include "framework/core/data_locker_classes.h"
#include "sdk/api/tivra3prime.h"

namespace StandIn {

using Tivra3PrimeAPI::Tivra3Prime;

// One list for the whole process, shared by the instances and kept from one launch to the next, so
// a test that counts its entries has to clear it first.
std::vector<std::string>& StandInGame::Seen() {
    static std::vector<std::string> seen;
    return seen;
}

// A missing key reads as empty text, which matches none of the call names, so an ordinary launch
// gets through.
void StandInGame::Throws(const std::string& where) const {
    if (join["THROW_IN"].StringOr("") == where) {
        throw std::runtime_error("the stand-in game fails in " + where);
    }
}

void StandInGame::OnJoinRecordReceived(const tivra::Value& joinRecord) {
    Seen().push_back("OnJoinRecordReceived");
    // Stored before the check below, which reads it, so a record can make its own delivery fail.
    join = joinRecord;
    Throws("OnJoinRecordReceived");
}

void StandInGame::OnAssetsReady() {
    Seen().push_back("OnAssetsReady");
    Throws("OnAssetsReady");
}

// Counts launches in the settings, writing 1 the first time. THROW_IN set to OnAssetsReady fails
// in the overload without arguments, not here.
void StandInGame::OnAssetsReady(Tivra3PrimeAPI::Tivra3PrimeLocalStorage& settings) {
    Seen().push_back("OnAssetsReady(settings)");
    settings.SetInt("launches", settings.GetInt("launches", 0) + 1);
}

void StandInGame::OnLoadScreenHide() {
    Seen().push_back("OnLoadScreenHide");
    Throws("OnLoadScreenHide");
    auto sdk = Tivra3Prime::Instance();
    bool stay = join["NO_RETURN"].StringOr("") == "1";
    sdk->StartGame([this, stay](const tivra::Value& start) {
        Seen().push_back("start record");
        auto sdk = Tivra3Prime::Instance();
        auto& random = sdk->GetRandom();
        // Drawn even when SCORE replaces it, so the generator moves on by the same amount either
        // way.
        int score = int(random.GetNextRange(0, 1000));
        if (const tivra::Value* fixed = join.Find("SCORE")) {
            score = int(fixed->IntOr(score));
        }
        int inputs = int(join["INPUTS"].IntOr(1));
        for (int i = 0; i < inputs; ++i) {
            sdk->GetIRS()->ReportInput("tap", std::to_string(i), "20", "", "");
        }
        sdk->GetIRS()->ReportScoreUpdate(score);
        if (stay) {
            return;
        }
        tivra::DelayedCall(this, 0.5f, [score] {
            auto sdk = Tivra3Prime::Instance();
            sdk->CompleteGame(score);
            sdk->ReturnToContainer();
        });
    });
    if (join["RETURN_FIRST"].StringOr("") == "1") {
        // Gives up before its start record arrives, as a player who closes the game at once.
        sdk->ReturnToContainer();
    }
}

namespace {

// The keys that the launcher's editor offers for the stand-in game, one of each kind of control.
class StandInConfig : public TivProto::DataLockerBase {
public:
    TivProto::DataLockerInt inputs{1};
    TivProto::DataLockerString mode{"easy"};
    TivProto::DataLockerBool bonus{true};
    TivProto::DataLockerDouble rate{1.5};

protected:
    void ListFields(TivProto::DataLockerFields& fields) override {
        // The defaults stand both here and in the field initialisers above, so change them
        // together.
        fields.Add("inputs", inputs, TivProto::JoinRecordOverrideAttribute("INPUTS", 1));
        fields.Add("mode", mode, TivProto::JoinRecordOverrideAttribute("MODE", "easy", "easy,hard"));
        fields.Add("bonus", bonus, TivProto::StartRecordOverrideAttribute("BONUS", 1));
        fields.Add("rate", rate, TivProto::StartRecordOverrideAttribute("RATE", 1.5, "0.5,1.5,3"));
    }
};

}  // namespace

void Register() {
    // The bridge tests call this in every set-up, so a repeated call must not add the game again.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    auto game = std::make_shared<TivProto::GameData>();
    game->gameName = kGameName;
    game->nameSpace = "StandIn";
    TivProto::DataLockerClasses::Register<StandInConfig>(game->nameSpace);
    game->sceneBuilder = [](tivra::Scene& scene) {
        tivra::SceneObject* root = scene.CreateObject("Game");
        // Lifecycle calls reach components on inactive objects as well.
        tivra::SceneObject* hidden = root->CreateChild("Hidden");
        hidden->SetActive(false);
        hidden->AddComponent<StandInGame>();
    };
    game->AddPreset("Default", {}, {{"T", "60"}});
    TivProto::GameRegistry::Get().Add(game);
}

}  // namespace StandIn
