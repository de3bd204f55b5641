#include "framework/content/game_data.h"

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/render3d/render_quality.h"
#include "framework/analytics/funnel_analytics_manager.h"
#include "framework/content/game_registry.h"
#include "sdk/api/tivra3prime_quality_setting.h"

namespace TivProto {

std::vector<std::shared_ptr<GameData>> GameData::GetAll() {
    return GameRegistry::Get().Games();
}

std::shared_ptr<GameData> GameData::GetGameDataForGame(const std::string& name) {
    std::vector<std::shared_ptr<GameData>> all = GetAll();
    for (const auto& game : all) {
        if (game->gameName == name) {
            return game;
        }
    }
    std::string names;
    for (const auto& game : all) {
        names += (names.empty() ? "" : ", ") + game->gameName;
    }
    tivra::Log::Error("failed to get game data for game " + name + ".  All GameDatas: " + names + " ");
    return nullptr;
}

std::vector<DebugTournament> GameData::GetDebugTournaments() const {
    std::vector<DebugTournament> out;
    for (const DebugTournament& tournament : debugTournaments) {
        if (tournament.InPlayTests) {
            out.push_back(tournament);
        }
    }
    return out;
}

void GameData::AddPreset(std::string name, std::vector<DebugTournament::Record> join,
                         std::vector<DebugTournament::Record> start) {
    DebugTournament preset;
    preset.Name = std::move(name);
    preset._joinRecord = std::move(join);
    preset._startRecord = std::move(start);
    debugTournaments.push_back(std::move(preset));
}

void GameData::ApplyQualitySettings() {
    // A launch starts from the render quality a new asset gives over the engine's own, as the container applies it
    // whenever it comes back, and a game's setting applies over that: a game without one would otherwise draw with
    // what the game before it left when the host reset it in play.
    tivra::RenderQuality::Set(Tivra3PrimeAPI::Tivra3PrimeQualitySetting().RenderQualityOver(tivra::RenderQuality()));
    if (!QualitySetting) {
        return;
    }
    FunnelAnalyticsManager::RecordQualitySettings(QualitySetting->Apply());
}

void Tivra2GameData::AppendJoinRecord(tivra::Value& joinRecord) {
    for (const char* key : {kurlOverride, kLoadScreenAutoHide, kloadScreenExtraProgress}) {
        if (joinRecord.Has(key)) {
            tivra::Log::Error(std::string(key) + " is defined in Tivra2GameData");
        }
    }
    joinRecord[kurlOverride] = urlOverride;
    joinRecord[kLoadScreenAutoHide] = loadScreenAutoHide ? "True" : "False";
    joinRecord[kloadScreenExtraProgress] = tivra::ShortestFloat(loadScreenExtraProgress);
}

}  // namespace TivProto
