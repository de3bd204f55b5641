// The test console's number fields and its kept settings.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui.h"
#include "tournament/mode/qa_debug/qa_debug_bot_data.h"
#include "tournament/mode/qa_debug/qa_debug_value_group.h"
#include "tournament/mode/qa_debug/qa_debug_window.h"
#include "tournament/mode/st_world.h"
#include "tournament/mode/tournament_settings.h"
#include "tournament/protocol/player_data.h"

namespace TivSuperTournament {
namespace {

// Exercises the console's parts in small scenes built for each test: value groups are set up
// through their fields, stepped one frame and then moved by buttons, typed text and direct sets,
// while a listener collects what they report. A bot panel is bound to a player's data and follows
// its signal, and a settings object is written and read back. The tests that need a scene reset
// the engine first, because it is shared and would otherwise step objects left by an earlier test.
QADebugValueGroup* Group(tivra::Scene& scene) {
    return scene.CreateObject("Group")->AddComponent<QADebugValueGroup>();
}

TEST(QADebugValueGroup, AListWrapsAtBothEndsAndARangeKeepsATypedValueUntilAButtonClampsIt) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("QA");
    QADebugValueGroup* list = Group(scene);
    list->_valueType = QADebugValueGroup::EValueChange::StaticList;
    // The 2 counts from zero, so the group starts on 30. Add then runs off the end to entry 0,
    // which is 10, and Reduce runs off the front back to 30.
    list->_staticListValueConfig = {2, {10, 20, 30}};
    std::vector<float> heard;
    list->OnValueChange.Add([&](float v) { heard.push_back(v); });
    // The configuration must be in place before this frame: the group's starting value is read
    // only after it.
    tivra::Engine::Get().StepFrames(1, 1.0f / 60);
    EXPECT_EQ(list->Value(), 30);  // the initial entry
    list->Add();
    EXPECT_EQ(list->Value(), 10);
    list->Reduce();
    EXPECT_EQ(list->Value(), 30);
    list->SetValue(25, false);  // not in the list: kept, placed nowhere
    EXPECT_EQ(list->Index(), -1);
    // Only the two button presses are heard. The starting 30 and the set with false stay silent,
    // though the listener was there for both.
    EXPECT_EQ(heard, (std::vector<float>{10, 30}));

    QADebugValueGroup* range = Group(scene);
    range->_progressiveValueConfig = {5, 0, 10, 4};
    tivra::Engine::Get().StepFrames(1, 1.0f / 60);
    EXPECT_EQ(range->Value(), 5);
    // Typed text may go past the top of 10 and stands as 40. The next press lands on 10 itself,
    // not one step below 40.
    range->Submit("40");
    EXPECT_EQ(range->Value(), 40);
    range->Reduce();
    EXPECT_EQ(range->Value(), 10);
    range->Add();
    EXPECT_EQ(range->Value(), 10);
    // Text that is no number leaves the value alone instead of turning it into 0.
    range->Submit("twelve");
    EXPECT_EQ(range->Value(), 10);
    // A set from code, unlike typed text, is clamped at once: -3 becomes 0.
    range->SetValue(-3, false);
    EXPECT_EQ(range->Value(), 0);
    // A range upside down refuses a value.
    range->_progressiveValueConfig.Min = 20;
    // With the minimum at 20 and the maximum still 10 no value can fit, so the earlier 0 stays
    // rather than jumping to either end.
    range->SetValue(7, false);
    EXPECT_EQ(range->Value(), 0);

    // Nor do its buttons move it, nor tell anyone.
    heard.clear();
    range->OnValueChange.Add([&](float v) { heard.push_back(v); });
    range->Add();
    range->Reduce();
    EXPECT_EQ(range->Value(), 0);
    EXPECT_TRUE(heard.empty());

    range->_useLabels = true;
    range->_labelMap = {{0, "NONE"}, {1, "ONE"}};
    EXPECT_EQ(range->Text(), "NONE");
    // The range is put right way up again first; otherwise the 3 would be refused and the text
    // would still read "NONE".
    range->_progressiveValueConfig = {0, 0, 10, 1};
    range->SetValue(3, false);
    // The map names just 0 and 1, so 3 falls back to its plain number.
    EXPECT_EQ(range->Text(), "3");
}

TEST(QADebugBotData, TwoTapsOnTheKickOnlyCountDownAndTheThirdStartsTheCountAgain) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("QA");
    tivra::SceneObject* card = scene.CreateObject("BotPanel");
    QADebugBotData* bot = card->AddComponent<QADebugBotData>();
    // This panel is added bare, without Build, so the caption that a tap rewrites has to be wired
    // by hand.
    bot->_disconnectButtonLabel = tivra::Ref(card->CreateChild("Caption")->AddComponent<tivra::Label>());
    // Each pair is the count left after a tap and the caption shown with it. The third tap brings
    // back 3 instead of reaching 0, and the fourth gives 2, which shows that a whole new count has
    // begun.
    const std::vector<std::pair<int, std::string>> taps = {
        {2, "DC - TAP 2 TIMES"}, {1, "DC - TAP 1 TIMES"}, {3, "DC - TAP 3 TIMES"}, {2, "DC - TAP 2 TIMES"}};
    for (const auto& [left, text] : taps) {
        bot->OnDisconnectButtonClicked();
        EXPECT_EQ(bot->DisconnectCounter(), left);
        EXPECT_EQ(bot->_disconnectButtonLabel->PlainText(), text);
    }
}

TEST(QADebugBotData, ABoundPanelNamesTheBotShowsItsFaceInItsWashAndItsConnection) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("QA");
    QADebugBotData* bot = QADebugBotData::Build(tivra::Ui(scene.CreateObject("Console")));
    // The test keeps its own share of the player, so that it can change the same object the panel
    // was bound to.
    auto player = std::make_shared<TivProtoBroker::PlayerData>(12, 0);
    player->Name = "Bot Ada";
    bot->Bind(12, player, std::make_shared<QADebugGameOptions::BotConfigData>());
    EXPECT_EQ(bot->_botNameText->PlainText(), "Bot Ada");
    const TivProtoBroker::WashColorValue wash = player->WashColor();
    const tivra::Color face = bot->_botImage->color;
    EXPECT_EQ(face.r, wash.r);
    EXPECT_EQ(face.g, wash.g);
    EXPECT_EQ(face.b, wash.b);
    EXPECT_EQ(bot->_botStateText->PlainText(), "Connected");
    player->Type = TivProtoBroker::PlayerData::EType::Disconnected;
    // The signal goes out after the type is set, so a handler that reads the player finds the new
    // state. The caption and the button are checked without stepping a frame.
    player->TypeChanged.Emit();
    EXPECT_EQ(bot->_botStateText->PlainText(), "Disconnected");
    EXPECT_FALSE(bot->_disconnectButton->interactable);
}

// Validated, the console finds the scene's world and names its ghost switches and their labels after their fields.
TEST(QADebugWindow, ValidatedItFindsItsWorldAndNamesItsGhostSwitches) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("QA");
    STWorld* world = scene.CreateObject("SuperTournament")->AddComponent<STWorld>();
    QADebugWindow* console = QADebugWindow::Build(tivra::Ui(scene.CreateObject("Windows")));
    // Called by hand after the world exists, since nothing here passes the world to the console.
    console->OnValidate();
    EXPECT_EQ(console->World(), world);
    EXPECT_EQ(console->_ghostRecordToggle->Owner().Name(), "_ghostRecordToggle");
    EXPECT_EQ(console->_ghostRecordToggleLabel->Owner().Name(), "_ghostRecordToggleLabel");
    EXPECT_EQ(console->_ghostPlayToggle->Owner().Name(), "_ghostPlayToggle");
    EXPECT_EQ(console->_ghostPlayToggleLabel->Owner().Name(), "_ghostPlayToggleLabel");
}

TEST(TournamentSettings, TheKeptDebugSettingsHoldWhatTheConsoleSets) {
    auto kept = SuperTournamentDebugSettings::Create(true);
    EXPECT_TRUE(kept->Kept());
    EXPECT_TRUE(kept->QADebugMenu());
    kept->SetClientBotCount(3);
    kept->SetServerOverride(EServerOverride::RemoteHost);
    kept->SetBotScoreMax(900);
    EXPECT_EQ(kept->ClientBotCount(), 3);
    EXPECT_EQ(kept->ServerOverride(), EServerOverride::RemoteHost);
    EXPECT_EQ(kept->BotScoreMax(), 900);
    // Kept answers with the flag given to Create: true above, false here.
    EXPECT_FALSE(SuperTournamentDebugSettings::Create(false)->Kept());
}

}  // namespace
}  // namespace TivSuperTournament
