package com.tivra.runtime;

import com.pennoria.bridge.EngineAndroidBridgeAPI;

/** The proxy handed to the host in the announcement; each method goes into the runtime. */
public final class NativeBridgeProxy implements EngineAndroidBridgeAPI {
    @Override
    public native String getReplayFilePath(String tournamentInstanceEntryId);

    @Override
    public native String getDailyRewardFutureTime();

    @Override
    public native void appAction(String jsonString);
}
