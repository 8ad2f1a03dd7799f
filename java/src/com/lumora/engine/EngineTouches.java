package com.lumora.engine;

import android.view.MotionEvent;

/**
 * Android's touch events in the engine's terms: a pointer going down or up is one
 * touch beginning or ending (by its pointer id, which stays the same while it is
 * down), a move reports every pointer, and a cancel ends them all. Coordinates are
 * the event's, surface pixels with the origin top-left.
 */
public final class EngineTouches {
    private EngineTouches() {}

    public static void forward(MotionEvent event) {
        switch (event.getActionMasked()) {
            case MotionEvent.ACTION_DOWN:
            case MotionEvent.ACTION_POINTER_DOWN: {
                int i = event.getActionIndex();
                EngineRenderer.nativeTouchesBegin(event.getPointerId(i), event.getX(i), event.getY(i));
                break;
            }
            case MotionEvent.ACTION_UP:
            case MotionEvent.ACTION_POINTER_UP: {
                int i = event.getActionIndex();
                EngineRenderer.nativeTouchesEnd(event.getPointerId(i), event.getX(i), event.getY(i));
                break;
            }
            case MotionEvent.ACTION_MOVE:
                EngineRenderer.nativeTouchesMove(ids(event), xs(event), ys(event));
                break;
            case MotionEvent.ACTION_CANCEL:
                EngineRenderer.nativeTouchesCancel(ids(event), xs(event), ys(event));
                break;
            default:
                break;   // hover, outside and the like are no touches
        }
    }

    private static int[] ids(MotionEvent event) {
        int[] ids = new int[event.getPointerCount()];
        for (int i = 0; i < ids.length; i++) ids[i] = event.getPointerId(i);
        return ids;
    }

    private static float[] xs(MotionEvent event) {
        float[] xs = new float[event.getPointerCount()];
        for (int i = 0; i < xs.length; i++) xs[i] = event.getX(i);
        return xs;
    }

    private static float[] ys(MotionEvent event) {
        float[] ys = new float[event.getPointerCount()];
        for (int i = 0; i < ys.length; i++) ys[i] = event.getY(i);
        return ys;
    }
}
