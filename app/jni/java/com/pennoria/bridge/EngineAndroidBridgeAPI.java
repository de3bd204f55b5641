package com.pennoria.bridge;

/** What the host may call on the runtime directly, possibly from a thread of its own. */
public interface EngineAndroidBridgeAPI {
    String getReplayFilePath(String tournamentInstanceEntryId);

    String getDailyRewardFutureTime();

    void appAction(String jsonString);
}
