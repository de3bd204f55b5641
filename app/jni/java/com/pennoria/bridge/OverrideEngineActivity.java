package com.pennoria.bridge;

/**
 * The host activity as the runtime reaches it: the runtime reads the static "instance" and calls its methods by
 * name. A host app derives from it and overrides what it handles.
 */
public class OverrideEngineActivity {
    public static OverrideEngineActivity instance;

    public void setEngineReady(String containerInfo, String gameCompatibilityVersions, String objectName,
            String ldKey, String sdKey, String rdKey, EngineAndroidBridgeAPI proxy) {}

    public void startGame(String startGame) {}

    public void scoreUpdate(String scoreString) {}

    public void gameReady() {}

    public void setLoadScreenProgress(float progress, String description) {}

    public void returnToContainer() {}

    public void containerError(String errorString, boolean showNativeDialog) {}

    public void resetCompleted() {}

    public void hideEngine(String appNavigationInfo, String error) {}

    public void analyticsQueueEvent(String eventName, String eventObject) {}

    public void brazeEvent(String eventName, String eventObject) {}

    public void uploadReplay(String tournamentInstanceEntryID, String replayFilePath, boolean isUserViewable) {}

    public void prepareForReplay(String tournamentInstanceEntryID) {}
}
