#pragma once
// The host's messages into the runtime: load, join, start record, reset and app actions, with the pending
// launch they keep. The bridge component forwards each message here; the proxy handed to the host in the
// announcement answers its direct calls.

#include <memory>
#include <optional>
#include <string>

namespace TivProto {
class GameData;
}

namespace Tivra3PrimeAPI {

class EngineNativeAPI {
public:
    static constexpr const char* ST_GAME_NAME = "supertournamenttivra3prime";
    // The error the host hears when a load message comes while an entry is loading or in play, which it ends.
    static constexpr const char* GAME_ALREADY_LOADED = "GAME_ALREADY_LOADED";

    static void loadGame(const std::string& loadString);
    static void provideJoinRecord(const std::string& joinRecordString);
    static void startGameReady(const std::string& startGameReadyString);
    static void reset();
    static void appAction(const std::string& jsonString);
    static void ClearPendingLaunch();
    // Runs the load and join messages that came while the loader was on its way back to the container, in the order
    // they came; the loader calls it once that road has ended with its host call.
    static void RunHeldMessages();
    static std::string replayFilePathProvider(const std::string& tournamentInstanceEntryId);
    static std::string FutureTimeProvider() { return ""; }

    // The pending launch, for tests and the launcher.
    static const std::string& PendingOriginalGameName() { return _pendingOriginalGameName; }

private:
    // True when the message waits for the road back to the container to end (and for those held before it).
    static bool HoldWhileReturning(const char* method, const std::string& text);

    static std::string _pendingOriginalGameName;
    static std::optional<std::string> _pendingBrand;
    static std::shared_ptr<TivProto::GameData> _pendingGameData;
    static bool _joinRecordAlreadyProvided;
    // The join of this launch came before its load: a join message of the host's own may still take its place
    // until the game has been handed one.
    static bool _joinRecordKeptFromBefore;
    // A join message that came while no game was loading, kept for the next load of its game.
    static std::optional<std::string> _joinBeforeLoad;
};

// The object the host holds from the announcement. The host may call it on a thread of its own: the getters
// answer at once, an app action is carried over to the main thread.
class EngineAndroidNativeAPI {
public:
    std::string getReplayFilePath(const std::string& tournamentInstanceEntryId);
    std::string getDailyRewardFutureTime() { return ""; }
    void appAction(const std::string& jsonString);
};

// The two texts of the announcement.
class ContainerInfo {
public:
    struct GameInfo {
        std::string gameName;
        std::string buildHash;
        int32_t compatibilityVersion = 0;
    };

    static std::string getContainerInfo();
    static std::string getGameCompatibilityVersions();
    // Whether the build data lists the game, asked without the lookup's error for a game it lacks.
    static bool HasBuildDataEntry(const std::string& gameName);
    static bool TryGetTivra2GameBuildHash(const TivProto::GameData& gd, std::string& buildHash);
    // Throws std::runtime_error when the build data has no entry for the game.
    static std::string GetBuildHash(const std::string& gameNameToBuild);
    static std::string GetGameNameFromScenePath(const std::string& scenePath);
};

}  // namespace Tivra3PrimeAPI
