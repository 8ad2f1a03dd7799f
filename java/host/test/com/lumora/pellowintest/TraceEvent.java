package com.lumora.pellowintest;

import java.util.LinkedHashMap;
import java.util.Map;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * One line of the event trace. Reads the flat objects the library writes (string,
 * number, boolean and null values); escapes in strings are kept as written except
 * \" and \\, which is all a check of names and texts needs.
 */
record TraceEvent(long frame, double t, String ev, Map<String, String> fields) {
    private static final Pattern FIELD =
            Pattern.compile("\"([^\"]+)\":(\"(?:[^\"\\\\]|\\\\.)*\"|[^,}]*)");

    static TraceEvent parse(String line) {
        Map<String, String> fields = new LinkedHashMap<>();
        Matcher m = FIELD.matcher(line);
        while (m.find()) fields.put(m.group(1), unquote(m.group(2)));
        long frame = Long.parseLong(fields.getOrDefault("frame", "-1"));
        double t = Double.parseDouble(fields.getOrDefault("t", "-1"));
        return new TraceEvent(frame, t, fields.getOrDefault("ev", ""), fields);
    }

    private static String unquote(String value) {
        if (value.equals("null")) return null;
        if (!value.startsWith("\"")) return value;
        return value.substring(1, value.length() - 1).replace("\\\"", "\"").replace("\\\\", "\\");
    }

    String get(String key) {
        return fields.get(key);
    }

    boolean isLog(String text) {
        return ev.equals("log") && text.equals(get("text"));
    }

    boolean isLogContaining(String part) {
        String text = get("text");
        return ev.equals("log") && text != null && text.contains(part);
    }

    boolean isScene(String name) {
        return ev.equals("scene") && name.equals(get("name"));
    }

    boolean isHost(String method) {
        return ev.equals("host") && method.equals(get("method"));
    }

    @Override
    public String toString() {
        return ev + "@" + frame + fields;
    }
}
