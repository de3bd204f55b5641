#include "app/hosts/desktop_host.h"

#include "app/hosts/legacy_screen.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

#include "app/hosts/local_stand_ins.h"
#include "engine/core/clock.h"
#include "engine/core/crypto.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/preferences.h"
#include "engine/gfx/display.h"
#include "engine/net/http.h"
#include "engine/scene/engine.h"
#include "engine/ui/input.h"
#include "engine/ui/interface_system.h"
#include "framework/content/game_data.h"
#include "framework/util/proto_convert.h"
#include "sdk/api/sdk_settings.h"
#include "sdk/bridge/host_link.h"
#include "sdk/bridge/native_bridge.h"
#include "sdk/bridge/nimbrel.h"
#include "sdk/host/host_session.h"
#include "sdk/loader/debug_start_screen.h"
#include "services/local_services.h"

namespace tivra_app {

using tivra::Value;
using namespace Tivra3PrimeAPI;

namespace {

constexpr const char* kUser = "3f2b8c1e-5d47-4a96-b0e3-7c19d2f6a845";
constexpr const char* kEntry = "a81d6e40-92bc-4f37-8d05-e6c3b7194f2a";

// The host app's side: answers the start request with the chosen start record and best scores, and reads the
// score it is sent.
class DesktopLink : public HostLink {
public:
    void Call(const std::string& method, const std::vector<HostArg>& args) override {
        if (method == "startGame") {
            Value answer = Value::MakeObject();
            answer["startRecord"] = DebugStartScreen::PendingStartRecord();
            Value scores = Value::MakeObject();
            scores["daily"] = 1200;
            scores["allTime"] = 5400;
            answer["scores"] = scores;
            std::string sealed =
                tivra::Base64Encode(Nimbrel::Encrypt(tivra::ToJson(answer), Nimbrel::DeriveKey(kUser, kEntry)));
            std::string object = NativeBridge::ObjectName();
            tivra::Engine::Get().Post([object, sealed] { NativeBridge::Deliver(object, "startGameReady", sealed); });
        } else if (method == "scoreUpdate") {
            try {
                Value message = tivra::ParseJson(std::get<std::string>(args.at(0)));
                std::string record = Nimbrel::Decrypt(tivra::Base64DecodeText(message["score"].AsString()),
                                                      Nimbrel::DeriveKey(kUser, kEntry));
                tivra::Log::Info("the host received the score " + record);
            } catch (const std::exception& e) {
                tivra::Log::Error(std::string("the host could not read the score: ") + e.what());
            }
        } else if (method == "containerError") {
            tivra::Log::Error("the launch failed: " + std::get<std::string>(args.at(0)));
        }
    }
};

// The density of the window's screen, as the window system reports it, and the window's size, handed on whenever
// either changes (a window dragged to another monitor, or resized).
class ScreenReport {
public:
    void Update() {
        float dpi = tivra::Display::WindowDotsPerInch();
        int width = tivra::Display::Width(), height = tivra::Display::Height();
        if (dpi == reportedDpi && width == reportedWidth && height == reportedHeight) {
            return;
        }
        if (dpi != reportedDpi) {
            tivra::Log::Info(dpi > 0 ? tivra::Format("the screen reports {0} dots per inch", dpi)
                                     : std::string("the screen reports no density"));
        }
        reportedDpi = dpi;
        reportedWidth = width;
        reportedHeight = height;
        TivProto::ProtoConvert::SetDPI(dpi);
        SyncLegacyScreen();
    }

private:
    float reportedDpi = -1;
    int reportedWidth = 0, reportedHeight = 0;
};

// Seeds for a game started from the command line: never 0 or 0x80000000, whose streams are degenerate.
uint32_t DrawSeed() {
    return 1 + uint32_t(tivra::UnseededRandom::Next() % 0x7FFFFFFEull);
}

void SendLaunch(const std::shared_ptr<TivProto::GameData>& game, const TivProto::DebugTournament& preset, uint32_t seed,
                const std::string& apiHost) {
    Value start = preset.startRecord();
    start["Seed"] = seed;
    game->CompleteStartRecord(preset.joinRecord(), start);
    DebugStartScreen::PendingStartRecord() = start;
    Value load = Value::MakeObject();
    load["gameName"] = game->gameName;
    load["gameId"] = "desktop";
    load["applicationVersionId"] = "desktop";
    load["deviceNativeId"] = "desktop";
    load["authToken"] = "desktop";
    load["apiHostname"] = apiHost;
    Value join =
        tivra::ParseJson(R"({"userId":"3f2b8c1e-5d47-4a96-b0e3-7c19d2f6a845","zorwickId":"desk","entryFee":"1.00",)"
                         R"("tournamentId":"desk-tournament","tournamentInstanceId":"desk-instance",)"
                         R"("tournamentInstanceEntryId":"a81d6e40-92bc-4f37-8d05-e6c3b7194f2a","maxSlots":"100",)"
                         R"("payoutTable":{"payouts":[{"place":1,"prize_amount":50,"score":8000},)"
                         R"({"place":2,"prize_amount":20,"score":5000},{"place":3,"prize_amount":5,"score":2000}]}})");
    join["gameName"] = game->gameName;
    join["joinRecord"] = preset.joinRecord();
    // A tournament preset's own size and scheme, in a tournament of its own.
    const Value record = preset.joinRecord();
    if (!record["STGAMENAME"].StringOr("").empty()) {
        DebugStartScreen::FitEntryToTournament(join, record);
    }
    std::string object = NativeBridge::ObjectName();
    std::string loadText = tivra::Base64Encode(tivra::ToJson(load));
    std::string joinText = tivra::Base64Encode(tivra::ToJson(join));
    tivra::Engine::Get().Post([object, loadText, joinText] {
        NativeBridge::Deliver(object, "loadGame", loadText);
        NativeBridge::Deliver(object, "provideJoinRecord", joinText);
    });
}

}  // namespace

int RunDesktopHost(const DesktopOptions& options) {
    std::shared_ptr<TivProto::GameData> game;
    TivProto::DebugTournament preset;
    if (!options.game.empty()) {
        game = TivProto::GameData::GetGameDataForGame(options.game + "tivra3prime");
        if (!game) {
            std::cerr << "no game " << options.game << " in this build\n";
            return 2;
        }
        std::vector<TivProto::DebugTournament> presets = game->GetDebugTournaments();
        auto chosen = std::find_if(presets.begin(), presets.end(),
                                   [&](const auto& p) { return options.preset.empty() || p.Name == options.preset; });
        if (chosen == presets.end()) {
            std::cerr << "no preset " << options.preset << " for " << options.game << "\n";
            return 2;
        }
        preset = *chosen;
    }
    if (options.seed && (*options.seed == 0 || *options.seed == 0x80000000u)) {
        std::cerr << "--seed can't be 0 or 2147483648: their streams are degenerate\n";
        return 2;
    }
    if (!options.dataFolder.empty()) {
        tivra::Paths::SetDataFolder(options.dataFolder);
        tivra::Preferences::Reload();
    }
    ApplySettings(options.settingsFile);
    tivra::UnseededRandom::Seed(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));

    // The backend, content and tournament stand-ins; the launcher's entries carry the token "desktop".
    LocalStandIns standIns;
    tivra_services::LocalServices& services = standIns.Services();
    standIns.OnMessage("token", "desktop");
    // The daily lockers remember their claims in the data folder, so the launcher's button goes on day by day.
    services.KeepDailyClaimsIn(tivra::Paths::DataFolder());
    // The local service serves the build's bundles folder as the content network, where the rules pages' videos
    // are; a settings file that names a content host keeps its own.
    services.ServeContent(tivra::Paths::BundleFolder());
    if (Tivra3PrimeAPI::SdkSettings::Current().contentHost.empty()) {
        Tivra3PrimeAPI::SdkSettings::Current().contentHost = services.HostName();
    }
    // The launcher's daily lockers button speaks to these services with their player's token.
    Value daily = Value::MakeObject();
    daily["Type"] = "daily";
    daily["ApplicationVersionId"] = "desktop";
    daily["DeviceNativeId"] = "desktop";
    daily["AuthToken"] = services.PlayerToken();
    daily["ApiHostname"] = services.HostName();
    DebugStartScreen::DailyRewardsAction() = tivra::ToJson(daily);
    HostLink::Install(std::make_shared<DesktopLink>());
    tivra::DisplayOptions display;
    display.width = options.width;
    display.height = options.height;
    display.window = true;
    display.title = "Tivra";
    if (!tivra::Display::Open(display)) {
        std::cerr << "no window could be opened\n";
        return 1;
    }
    ScreenReport screen;
    screen.Update();
    tivra::InterfaceSystem::Install();
    RegisterContainerScenes(true);
    StartContainer();

    bool launched = game == nullptr;
    auto last = std::chrono::steady_clock::now();
    while (tivra::Input::PumpEvents()) {
        auto now = std::chrono::steady_clock::now();
        // A stall counts as one long frame at most.
        float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.25f);
        last = now;
        if (tivra::Input::WindowMinimised()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));  // no frames until the window returns
            continue;
        }
        tivra::Http::Wait(1);
        screen.Update();
        tivra::Engine::Get().RunFrame(dt);
        standIns.Frame();
        // The running quality settings hold frames to their target rate (the refresh's wait comes on top).
        double interval = tivra::Display::FrameInterval();
        if (interval > 0) {
            std::this_thread::sleep_until(now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                    std::chrono::duration<double>(interval)));
        }
        if (!launched && !NativeBridge::ObjectName().empty() && tivra::Time::FrameCount() > 10) {
            launched = true;
            SendLaunch(game, preset, options.seed.value_or(DrawSeed()), services.HostName());
        }
    }
    tivra::Engine::Get().Reset();
    tivra::InterfaceSystem::Uninstall();
    tivra::Display::Close();
    HostLink::Install(nullptr);
    return 0;
}

}  // namespace tivra_app
