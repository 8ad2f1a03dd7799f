package com.lumora.enginetest.platform;

import java.io.File;
import java.lang.reflect.Constructor;
import java.lang.reflect.Field;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;
import java.util.TreeSet;
import java.util.jar.JarFile;
import java.util.stream.Collectors;

/**
 * The test platform declares every class and member of the compile-only Android
 * API copy, with the same kind, modifiers, superclass, interfaces and constant
 * values, so what the JVM tests run is binary compatible with what the kit was
 * compiled against.
 *
 * <p>Usage: PlatformMatchesApi API_JAR PLATFORM_JAR. Exit status 0 when all match.
 */
public final class PlatformMatchesApi {
    private static final int SHAPE = Modifier.PUBLIC | Modifier.PROTECTED | Modifier.PRIVATE | Modifier.STATIC
            | Modifier.FINAL | Modifier.ABSTRACT | Modifier.INTERFACE;

    private PlatformMatchesApi() {}

    public static void main(String[] args) throws Exception {
        List<String> failures = new ArrayList<>();
        int passed = 0;
        try (URLClassLoader api = loader(args[0]); URLClassLoader platform = loader(args[1])) {
            for (String name : classNames(args[0])) {
                List<String> problems = compare(api.loadClass(name), platform, name);
                if (problems.isEmpty()) passed++;
                failures.addAll(problems);
            }
        }
        System.out.println("android-api: " + passed + " passed, " + failures.size() + " failed");
        for (String f : failures) System.out.println("FAILED: " + f);
        System.exit(failures.isEmpty() ? 0 : 1);
    }

    static URLClassLoader loader(String jar) throws Exception {
        return new URLClassLoader(new URL[] {new File(jar).toURI().toURL()}, ClassLoader.getPlatformClassLoader());
    }

    static List<String> classNames(String jar) throws Exception {
        try (JarFile file = new JarFile(jar)) {
            return Collections.list(file.entries()).stream().map(e -> e.getName())
                    .filter(n -> n.endsWith(".class"))
                    .map(n -> n.substring(0, n.length() - 6).replace('/', '.')).sorted().toList();
        }
    }

    static List<String> compare(Class<?> api, ClassLoader platform, String name) {
        List<String> problems = new ArrayList<>();
        Class<?> twin;
        try {
            twin = platform.loadClass(name);
        } catch (ClassNotFoundException e) {
            return List.of(name + ": missing from the test platform");
        }
        if ((api.getModifiers() & SHAPE) != (twin.getModifiers() & SHAPE)) {
            problems.add(name + ": modifiers " + Modifier.toString(twin.getModifiers()) + ", the API has "
                    + Modifier.toString(api.getModifiers()));
        }
        if (!nameOf(api.getSuperclass()).equals(nameOf(twin.getSuperclass()))) {
            problems.add(name + ": extends " + nameOf(twin.getSuperclass()) + ", the API's " + nameOf(api.getSuperclass()));
        }
        if (!names(api.getInterfaces()).equals(names(twin.getInterfaces()))) {
            problems.add(name + ": implements " + names(twin.getInterfaces()) + ", the API's " + names(api.getInterfaces()));
        }
        TreeSet<String> members = new TreeSet<>();
        for (Method m : twin.getDeclaredMethods()) members.add(describe(m));
        for (Constructor<?> c : twin.getDeclaredConstructors()) members.add(describe(c));
        for (Field f : twin.getDeclaredFields()) members.add(describe(f));
        // What code outside the package can reach: the kit sees nothing else.
        List<String> wanted = new ArrayList<>();
        for (Method m : api.getDeclaredMethods()) if (visible(m.getModifiers())) wanted.add(describe(m));
        for (Constructor<?> c : api.getDeclaredConstructors()) if (visible(c.getModifiers())) wanted.add(describe(c));
        for (Field f : api.getDeclaredFields()) if (visible(f.getModifiers())) wanted.add(describe(f));
        for (String member : wanted) {
            if (!members.contains(member)) problems.add(name + ": the test platform lacks " + member);
        }
        return problems;
    }

    static boolean visible(int modifiers) {
        return (modifiers & (Modifier.PUBLIC | Modifier.PROTECTED)) != 0;
    }

    static String describe(Method m) {
        return Modifier.toString(m.getModifiers() & SHAPE) + " " + m.getReturnType().getName() + " " + m.getName()
                + names(m.getParameterTypes());
    }

    static String describe(Constructor<?> c) {
        return Modifier.toString(c.getModifiers() & SHAPE) + " <init>" + names(c.getParameterTypes());
    }

    static String describe(Field f) {
        String value = "";
        if (Modifier.isStatic(f.getModifiers()) && Modifier.isFinal(f.getModifiers())) {
            try {
                f.setAccessible(true);
                value = " = " + f.get(null);
            } catch (ReflectiveOperationException | RuntimeException e) {
                value = " = ?";
            }
        }
        return Modifier.toString(f.getModifiers() & SHAPE) + " " + f.getType().getName() + " " + f.getName() + value;
    }

    static String nameOf(Class<?> c) {
        return c == null ? "-" : c.getName();
    }

    static String names(Class<?>[] classes) {
        return Arrays.stream(classes).map(Class::getName).collect(Collectors.joining(",", "(", ")"));
    }
}
