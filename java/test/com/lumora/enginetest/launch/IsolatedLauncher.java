package com.lumora.enginetest.launch;

import java.io.File;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;

/**
 * Runs a main class from jars that the system class loader cannot see, as on a
 * device where app classes live in their own loader: a native thread's FindClass
 * then fails and the engine must go through the loader it cached at load.
 *
 * <p>Usage: IsolatedLauncher MAIN_CLASS JAR[:JAR...] [ARGS...]
 */
public final class IsolatedLauncher {
    private IsolatedLauncher() {}

    public static void main(String[] args) throws Exception {
        String[] jars = args[1].split(File.pathSeparator);
        URL[] urls = new URL[jars.length];
        for (int i = 0; i < jars.length; i++) urls[i] = new File(jars[i]).toURI().toURL();
        ClassLoader appLoader = new URLClassLoader(urls, ClassLoader.getPlatformClassLoader());
        Class<?> main = Class.forName(args[0], true, appLoader);
        String[] rest = new String[args.length - 2];
        System.arraycopy(args, 2, rest, 0, rest.length);
        Method entry = main.getMethod("main", String[].class);
        entry.invoke(null, (Object) rest);
    }
}
