package android.view;

public class KeyEvent extends InputEvent {
    public static final int ACTION_DOWN = 0;
    public static final int KEYCODE_BACK = 4;

    public KeyEvent(int action, int code) {
        throw new RuntimeException("Stub!");
    }

    public final int getRepeatCount() {
        throw new RuntimeException("Stub!");
    }
}
