package android.view;

public final class MotionEvent extends InputEvent {
    public static final int ACTION_DOWN = 0;
    public static final int ACTION_UP = 1;
    public static final int ACTION_MOVE = 2;
    public static final int ACTION_CANCEL = 3;
    public static final int ACTION_POINTER_DOWN = 5;
    public static final int ACTION_POINTER_UP = 6;

    private final int action;
    private final int actionIndex;
    private final int[] ids;
    private final float[] xs;
    private final float[] ys;

    MotionEvent(int action, int actionIndex, int[] ids, float[] xs, float[] ys) {
        this.action = action;
        this.actionIndex = actionIndex;
        this.ids = ids.clone();
        this.xs = xs.clone();
        this.ys = ys.clone();
    }

    /** Test only: an event with these pointers (index i: id, x, y), acting on {@code actionIndex}. */
    public static MotionEvent testEvent(int actionMasked, int actionIndex, int[] ids, float[] xs, float[] ys) {
        if (ids.length != xs.length || ids.length != ys.length || ids.length == 0) {
            throw new IllegalArgumentException("one id, x and y per pointer");
        }
        return new MotionEvent(actionMasked, actionIndex, ids, xs, ys);
    }

    public final int getActionMasked() {
        return action;
    }

    public final int getActionIndex() {
        return actionIndex;
    }

    public final int getPointerCount() {
        return ids.length;
    }

    public final int getPointerId(int pointerIndex) {
        return ids[pointerIndex];
    }

    public final float getX(int pointerIndex) {
        return xs[pointerIndex];
    }

    public final float getY(int pointerIndex) {
        return ys[pointerIndex];
    }
}
