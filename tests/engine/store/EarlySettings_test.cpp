// EarlySettings_test.cpp — writes made before the real store exists reach it.
#include "engine/store/EarlySettings.h"

#include <gtest/gtest.h>

#include "ScratchDir.h"
#include "engine/store/SqliteSettings.h"

namespace {

// Follows one EarlySettings through its life: values held alone, handed to a SQLite store, later
// writes forwarded there, then released.
TEST(EarlySettings, HandsEveryTypeOverFlushedAndThenForwards) {
    ScratchDir dir;
    engine::EarlySettings early;
    early.setBool("b", true);
    early.setInt("i", -7);
    early.setFloat("f", 0.92f);
    early.setString("s", "Mia");
    EXPECT_EQ(early.getString("s"), "Mia");
    {
        engine::SqliteSettings store(dir.str());
        // Four keys of four types were set above, so the hand-over counts 4.
        EXPECT_EQ(early.handOverTo(store), 4u);
        {
            // A second store on the same directory sees only what has reached the file.
            engine::SqliteSettings other(dir.str());
            EXPECT_TRUE(other.getBool("b", false)) << "flushed at the hand-over";
            EXPECT_EQ(other.getInt("i"), -7);
            EXPECT_EQ(other.getFloat("f"), 0.92f);
            EXPECT_EQ(other.getString("s"), "Mia");
        }
        early.setString("late", "forwarded");
        early.flush();
        EXPECT_EQ(store.getString("late"), "forwarded");
        // Must come before the closing brace destroys store, because early lives on and is read
        // again below.
        early.release();
    }
    EXPECT_EQ(early.getString("s", "none"), "none") << "released: empty, and the store is no longer reached";
    engine::SqliteSettings again(dir.str());
    EXPECT_EQ(again.getString("late"), "forwarded");
}

}  // namespace
