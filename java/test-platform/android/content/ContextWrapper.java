package android.content;

import android.content.pm.ApplicationInfo;
import java.io.File;

public class ContextWrapper extends Context {
    private static volatile File testFilesDir = new File(System.getProperty("java.io.tmpdir"));
    private static volatile String testSourceDir = "";
    private final Context base;

    public ContextWrapper(Context base) {
        this.base = base;
    }

    /** Test only: what every later context answers for its files and its package. */
    public static void testUseApp(File filesDir, String sourceDir) {
        testFilesDir = filesDir;
        testSourceDir = sourceDir;
    }

    @Override
    public ApplicationInfo getApplicationInfo() {
        if (base != null) return base.getApplicationInfo();
        ApplicationInfo info = new ApplicationInfo();
        info.sourceDir = testSourceDir;
        return info;
    }

    @Override
    public File getFilesDir() {
        return base != null ? base.getFilesDir() : testFilesDir;
    }
}
