package android.content.pm;

public class ApplicationInfo {
    /** Full path to the base APK for this application. */
    public String sourceDir;

    public ApplicationInfo() {}
}
