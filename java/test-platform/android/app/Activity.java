package android.app;

import android.os.Bundle;
import android.view.ContextThemeWrapper;
import android.view.KeyEvent;
import android.view.View;
import java.util.ArrayList;
import java.util.List;

public class Activity extends ContextThemeWrapper {
    private final Thread uiThread = Thread.currentThread();
    private final List<Runnable> uiTasks = new ArrayList<>();
    private View contentView;
    private volatile boolean finishing;

    public Activity() {}

    protected void onCreate(Bundle savedInstanceState) {}

    protected void onResume() {}

    protected void onPause() {}

    protected void onDestroy() {}

    public void setContentView(View view) {
        contentView = view;
    }

    public boolean onKeyDown(int keyCode, KeyEvent event) {
        return false;
    }

    public final void runOnUiThread(Runnable action) {
        if (Thread.currentThread() == uiThread) {
            action.run();
            return;
        }
        synchronized (uiTasks) {
            uiTasks.add(action);
        }
    }

    public void finish() {
        finishing = true;
    }

    // ---- test only: the lifecycle calls the platform would make, and the UI thread's queue

    public void testCreate() {
        onCreate(null);
    }

    public void testResume() {
        onResume();
    }

    public void testPause() {
        onPause();
    }

    public void testDestroy() {
        onDestroy();
    }

    /** Runs what other threads posted to the UI thread; call on the UI thread. */
    public int testRunUiTasks() {
        if (Thread.currentThread() != uiThread) throw new IllegalStateException("not the UI thread");
        List<Runnable> tasks;
        synchronized (uiTasks) {
            tasks = new ArrayList<>(uiTasks);
            uiTasks.clear();
        }
        for (Runnable task : tasks) task.run();
        return tasks.size();
    }

    public View testContentView() {
        return contentView;
    }

    public boolean testIsFinishing() {
        return finishing;
    }
}
