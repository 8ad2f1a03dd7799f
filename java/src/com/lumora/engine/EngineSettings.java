package com.lumora.engine;

/**
 * The engine's settings store, shared with the host.
 *
 * <p>The same store the game writes (an SQLite file in the writable directory, or
 * whatever backend the library installed). Reads give {@code def} when the key is
 * absent or was written with another type; writes become durable at {@link #flush}.
 */
public final class EngineSettings {
    private EngineSettings() {}

    public static native boolean getBool(String key, boolean def);

    public static native void setBool(String key, boolean value);

    public static native int getInt(String key, int def);

    public static native void setInt(String key, int value);

    public static native float getFloat(String key, float def);

    public static native void setFloat(String key, float value);

    public static native String getString(String key, String def);

    public static native void setString(String key, String value);

    /** Commits every write since the last flush. */
    public static native void flush();
}
