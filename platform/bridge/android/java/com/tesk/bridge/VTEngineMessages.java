package com.tesk.bridge;

// How the plug-in answers the game: a message to a named engine object,
// delivered on the game's main thread.
public final class VTEngineMessages {
    private VTEngineMessages() {}

    public static native void SendMessage(String object, String method, String arg);
}
