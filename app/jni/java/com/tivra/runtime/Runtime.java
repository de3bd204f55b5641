package com.tivra.runtime;

/** The runtime embedded in a host app: started once, sent messages by object and method name, stepped by frames. */
public final class Runtime {
    private Runtime() {}

    /** Starts the runtime with its data folder and screen size; the first step announces it to the host. */
    public static native void start(String dataFolder, int width, int height, long entropy);

    /** A message to a scene object of the runtime, handled in the next frame. */
    public static native void sendMessage(String objectName, String method, String text);

    /** Runs frames of 1/60 s. */
    public static native void step(int frames);

    public static native void stop();
}
