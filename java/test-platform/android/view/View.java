package android.view;

import android.content.Context;
import android.util.AttributeSet;

public class View {
    public View(Context context) {}

    public View(Context context, AttributeSet attrs) {}

    public boolean onTouchEvent(MotionEvent event) {
        return false;
    }
}
