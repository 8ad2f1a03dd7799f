// Settings_test.cpp — the typed contract, run against every backend.
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "ScratchDir.h"
#include "engine/platform/Trace.h"
#include "engine/store/MemorySettings.h"
#include "engine/store/SqliteSettings.h"

namespace {

using engine::Settings;

// Runs the same tests on a memory store and a SQLite store, so both have to keep one contract.
// Each row of kBackends pairs a name with a factory; for each test and row gtest builds a new
// fixture, whose SetUp calls the factory on that test's own directory. The tests then reach the
// store only through the Settings interface, setting values, flushing and reading back. The
// tracing test also uses the process-wide Trace and has to switch its capture off again.
struct Backend {
    const char* name;
    std::function<std::unique_ptr<Settings>(const std::string& dir)> make;
};

// gtest finds this by its name and signature; without it a failure would print the struct as raw
// bytes.
void PrintTo(const Backend& b, std::ostream* os) { *os << b.name; }

const Backend kBackends[] = {
    {"memory", [](const std::string&) { return std::make_unique<engine::MemorySettings>(); }},
    {"sqlite", [](const std::string& dir) { return std::make_unique<engine::SqliteSettings>(dir); }},
};

class SettingsContract : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override { store = GetParam().make(dir.str()); }
    // Declared before store, so it is destroyed after it: the store closes its file before the
    // directory is deleted.
    ScratchDir dir;
    std::unique_ptr<Settings> store;
};

TEST_P(SettingsContract, AbsentKeysGiveTheCallersDefault) {
    EXPECT_TRUE(store->getBool("missing", true));
    EXPECT_EQ(store->getInt("missing", 42), 42);
    EXPECT_FLOAT_EQ(store->getFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store->getString("missing", "fallback"), "fallback");
}

TEST_P(SettingsContract, EveryTypeRoundTripsExactly) {
    store->setBool("b", true);
    // The smallest int, written as a subtraction because 2147483648 alone does not fit an int.
    store->setInt("i", -2147483647 - 1);
    store->setFloat("f", 0.1f);
    store->setString("s", "Jelly fish");
    store->flush();
    EXPECT_TRUE(store->getBool("b", false));
    EXPECT_EQ(store->getInt("i", 0), -2147483647 - 1);
    // Compared exactly, not with a tolerance: the float must come back bit for bit even though 0.1
    // has no exact binary form.
    EXPECT_EQ(store->getFloat("f", 0.0f), 0.1f);
    EXPECT_EQ(store->getString("s"), "Jelly fish");
}

TEST_P(SettingsContract, ReadsBeforeTheFlushSeeTheWrite) {
    store->setInt("SpineIndex", 7);
    EXPECT_EQ(store->getInt("SpineIndex"), 7);
    store->setInt("SpineIndex", 8);
    EXPECT_EQ(store->getInt("SpineIndex"), 8);
}

// No conversion takes place, even where one looks natural: the text "1" is not the int 1, nor is
// the int 1 true. Each default differs from what a conversion would give.
TEST_P(SettingsContract, AValueReadAsAnotherTypeGivesTheDefault) {
    store->setBool("flag", true);
    store->setInt("number", 1);
    store->setFloat("ratio", 1.0f);
    store->setString("text", "1");
    store->flush();
    EXPECT_EQ(store->getInt("flag", -5), -5);
    EXPECT_EQ(store->getString("flag", "d"), "d");
    EXPECT_FALSE(store->getBool("number", false));
    EXPECT_FLOAT_EQ(store->getFloat("number", 9.0f), 9.0f);
    EXPECT_EQ(store->getInt("ratio", 3), 3);
    EXPECT_EQ(store->getInt("text", 4), 4);
    EXPECT_FALSE(store->getBool("text", false));
}

TEST_P(SettingsContract, RewritingAKeyChangesItsType) {
    store->setInt("1000", 5);
    // The string replaces the int instead of standing beside it, so the int read below falls back
    // to -1.
    store->setString("1000", "alphaA.atlas");
    store->flush();
    EXPECT_EQ(store->getInt("1000", -1), -1);
    EXPECT_EQ(store->getString("1000"), "alphaA.atlas");
}

TEST_P(SettingsContract, ABoundedReadGivesTheTextOnlyWhenItFits) {
    store->setString("short", "alphaA.atlas");
    store->setString("long", std::string(5000, 'x'));
    store->setString("empty", "");
    store->setInt("number", 5);
    store->flush();
    // Set after the flush, so the bounded read also has to handle a write that is still waiting.
    store->setString("unflushed", std::string(300, 'y'));
    struct Case { const char* key; bool present, fits; size_t size; std::string text; };
    // With a limit of 255, a text that is too long still reports its full size but comes back
    // empty: 5000 and 300 do not fit, 12 does. An empty text is present, while a value of another
    // type counts as absent.
    const Case cases[] = {
        {"short", true, true, 12, "alphaA.atlas"},
        {"long", true, false, 5000, ""},
        {"empty", true, true, 0, ""},
        {"unflushed", true, false, 300, ""},
        {"number", false, false, 0, ""},
        {"absent", false, false, 0, ""},
    };
    for (const Case& c : cases) {
        engine::BoundedText got = store->getStringWithin(c.key, 255);
        EXPECT_EQ(got.present, c.present) << c.key;
        EXPECT_EQ(got.fits, c.fits) << c.key;
        EXPECT_EQ(got.size, c.size) << c.key;
        EXPECT_EQ(got.text, c.text) << c.key;
    }
    // A text exactly as long as the limit fits.
    EXPECT_EQ(store->getStringWithin("long", 5000).text, std::string(5000, 'x'));
}

TEST_P(SettingsContract, KeysAreArbitraryText) {
    const std::string keys[] = {
        "SpineDataFlag_Jelly fish.atlas", "it's \"quoted\"", "'; DROP TABLE settings; --",
        "caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x90\xA7", " leading and trailing ", "", "a%b_c\\d",
    };
    int n = 0;
    // Keys get 1 to 7 in order, so two keys that were mixed up would show as a wrong number below.
    for (const auto& key : keys) store->setInt(key, ++n);
    store->flush();
    n = 0;
    for (const auto& key : keys) EXPECT_EQ(store->getInt(key, -1), ++n) << "key [" << key << "]";
    // A prefix of the first key, cut at its space, must not match it.
    EXPECT_EQ(store->getInt("SpineDataFlag_Jelly", -1), -1);
}

TEST_P(SettingsContract, EverySetAndFlushIsTraced) {
    auto& trace = engine::Trace::instance();
    trace.setCapture(true);
    // Drops whatever was traced before, including the opening of the store.
    trace.clearCaptured();
    store->setBool("Ad_Gravity_Bottom", true);
    store->setInt("SpineResetData", 1000);
    store->setFloat("Scale_Ratio", 0.1f);
    store->setString("1000", "alphaA.atlas");
    store->flush();
    std::vector<engine::TraceFields> events;
    for (const auto& e : trace.captured()) {
        if (e.value("ev", "") == "store") events.push_back(e);
    }
    // Comes before the ASSERT, which leaves the test on failure and would keep capture on for
    // later tests.
    trace.setCapture(false);
    ASSERT_EQ(events.size(), 5u);
    struct Expected { const char* key; const char* type; engine::TraceFields value; };
    const Expected expected[] = {
        {"Ad_Gravity_Bottom", "bool", true},
        {"SpineResetData", "int", 1000},
        {"Scale_Ratio", "float", 0.1},
        {"1000", "string", "alphaA.atlas"},
    };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(events[i]["op"], "set");
        EXPECT_EQ(events[i]["key"], expected[i].key);
        EXPECT_EQ(events[i]["type"], expected[i].type);
        EXPECT_EQ(events[i]["value"], expected[i].value) << events[i].dump();
    }
    EXPECT_EQ(events[4]["op"], "flush");
}

TEST_P(SettingsContract, TenThousandKeys) {
    for (int i = 0; i < 10000; ++i) {
        store->setString(std::to_string(1000 + i), "atlas" + std::to_string(i));
        // Flushes after each hundredth write, at i = 99, 199 and so on up to 9999.
        if (i % 100 == 99) store->flush();
    }
    store->flush();
    for (int i = 0; i < 10000; i += 37) {
        ASSERT_EQ(store->getString(std::to_string(1000 + i)), "atlas" + std::to_string(i));
    }
    // The keys run from 1000 to 10999, so 11000 is the first one never written.
    EXPECT_EQ(store->getString("11000", "none"), "none");
}

// The host writes the shared store from its own thread while the game writes from
// the main one: neither may tear the other's writes.
TEST_P(SettingsContract, TwoThreadsWritingAtOnceKeepEveryValue) {
    auto writer = [this](const std::string& prefix) {
        for (int i = 0; i < 500; ++i) {
            store->setInt(prefix + std::to_string(i), i);
            if (i % 50 == 49) store->flush();
            // Reads a key this same thread has already set, so that reads mix with the other
            // thread's writes and flushes.
            store->getInt(prefix + std::to_string(i / 2), 0);
        }
        store->flush();
    };
    std::thread host(writer, "host_");
    // The test's own thread acts as the game, so both loops run at once.
    writer("game_");
    host.join();
    for (int i = 0; i < 500; i += 7) {
        EXPECT_EQ(store->getInt("host_" + std::to_string(i), -1), i);
        EXPECT_EQ(store->getInt("game_" + std::to_string(i), -1), i);
    }
}

// The lambda turns the row's name into the test's suffix, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Backends, SettingsContract, ::testing::ValuesIn(kBackends),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
