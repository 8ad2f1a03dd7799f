// Ten rounds (PELLOWIN_SOAK_ROUNDS; three in a sanitizer build) of every word of every
// letter and back to the map, in one launch, then shorter launches on the same
// store: memory, the texture cache and the settings store must all level off
// instead of growing with the session. One test, because the session is the costly
// part and every check reads the same one (about a minute of wall time, Debug).
//
// The store and "bounded": every skeleton load appends one numbered entry to the load
// record ("1000", "1001", …) and nothing removes entries within a process, so after
// ten rounds the file holds ten rounds' worth of them — within a process the list
// grows with the loads, by design. What must not grow is everything else (one flag
// and one running number per distinct atlas, the fixed keys): the rows outside the
// list are the same after the first and the last round. And the list itself is
// bounded across launches: the next launch starts it again at 1000 and overwrites
// entries instead of adding them, so a shorter run after the longest leaves the same
// rows. The file then settles: the store writes with INSERT OR REPLACE, which gives a
// rewritten row a new rowid, so the first rewrite of the longest record may take a
// few pages more before freed pages are reused; from then on a run no longer than
// the longest leaves the file exactly as large.
#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>
#include <utility>

#include <gtest/gtest.h>

#include "SoakRounds.h"
#include "SoakRun.h"

namespace pellowin::soak {
namespace {

constexpr int kWords = 104;
constexpr double kMemorySlack = 0.10;
constexpr double kFirstRewriteSlack = 0.10;

std::string at(size_t round, const BuildSnapshot& b) {
    return "round " + std::to_string(round + 1) + ", letter " + std::to_string(b.letter) + " word " +
           std::to_string(b.word);
}

void printMeasures(const SoakResult& r) {
    std::printf("soak: %zu rounds and %zu shorter runs in %.1f s wall time\n", r.rounds.size(),
                r.shorterRuns.size(), r.wallSeconds);
    for (size_t i = 0; i < r.residentAfterRound.size(); ++i)
        std::printf("soak: after round %zu, resident %.1f MB\n", i + 1, r.residentAfterRound[i] / 1048576.0);
    std::printf("soak: store rows %lld after round 1, %lld after the last; file %lld B after the long run\n",
                r.afterFirst.file.rows, r.afterLast.file.rows, r.longRunClosed.fileBytes);
    for (const ShorterRun& s : r.shorterRuns)
        std::printf("soak: shorter run: rows %lld, file %lld B\n", s.closed.rows, s.closed.fileBytes);
}

void expectEveryRoundVisitsAllWordsAndReturnsToTheMap(const SoakResult& r) {
    for (size_t i = 0; i < r.rounds.size(); ++i) {
        const RoundReport& round = r.rounds[i];
        SCOPED_TRACE("round " + std::to_string(i + 1));
        EXPECT_EQ(round.failure, "");
        EXPECT_EQ(round.wordsVisited, kWords);
        EXPECT_TRUE(round.endedOnMap);
        ASSERT_FALSE(round.builds.empty());
        EXPECT_EQ(std::make_pair(round.builds.back().letter, round.builds.back().word), std::make_pair(26, 4));
    }
}

void expectResidentMemoryLevelsOff(const SoakResult& r) {
    const double first = static_cast<double>(r.residentAfterRound.front());
    const double last = static_cast<double>(r.residentAfterRound.back());
    ASSERT_GT(first, 0) << "/proc/self/statm unreadable";
    EXPECT_LE(last, first * (1 + kMemorySlack)) << "after round 1: " << first << " B, after the last: " << last;
}

void expectEachBuildCachesOnlyItsOwnPictures(const SoakResult& r) {
    for (size_t i = 0; i < r.rounds.size(); ++i) {
        for (const BuildSnapshot& b : r.rounds[i].builds) {
            SCOPED_TRACE(at(i, b));
            // Every cached texture is one of the scene's pictures…
            EXPECT_EQ(b.cached, b.cachedOfScene);
            EXPECT_LE(b.cached, b.scenePictures);
            // …and the pictures its sprites were just made from are among them.
            EXPECT_TRUE(b.spritesNotCached.empty()) << b.spritesNotCached.front() << " not cached";
        }
    }
}

// Each build against the same scene reached the same way (arrow or iris) in the
// earliest round that had it.
void expectTextureCacheNeverGrowsRoundAfterRound(const SoakResult& r) {
    using Arrival = std::tuple<int, int, bool>;
    std::map<Arrival, std::pair<size_t, int>> earliest;
    int compared = 0;
    for (size_t i = 0; i < r.rounds.size(); ++i) {
        for (const BuildSnapshot& b : r.rounds[i].builds) {
            const auto [seen, isFirst] = earliest.try_emplace({b.letter, b.word, b.arrivedThroughIris}, i, b.cached);
            if (isFirst || seen->second.first == i) continue;
            ++compared;
            const int before = seen->second.second;
            EXPECT_LE(b.cached, before) << at(i, b) << ", against round " << seen->second.first + 1;
        }
    }
    EXPECT_GE(compared, kWords * (static_cast<int>(r.rounds.size()) - 1));
}

void expectLoadRecordCountsEveryLoadOfTheTrace(const SoakResult& r) {
    for (const StoreCensus* c : {&r.afterFirst, &r.afterLast}) {
        EXPECT_TRUE(c->file.ok()) << c->file.failures.front();
        EXPECT_EQ(c->resetData, 1000 + static_cast<int>(c->loads));
        EXPECT_EQ(c->spineIndex, 1 + static_cast<int>(c->loads));
    }
    EXPECT_GT(r.afterLast.loads, r.afterFirst.loads);
    EXPECT_EQ(r.afterLast.file.rows - r.afterFirst.file.rows, r.afterLast.listEntries() - r.afterFirst.listEntries());
}

void expectRowsOutsideTheListStayTheSame(const SoakResult& r) {
    EXPECT_GT(r.afterFirst.rowsOutsideList(), 0);
    EXPECT_EQ(r.afterLast.rowsOutsideList(), r.afterFirst.rowsOutsideList());
}

void expectShorterRunsStayWithinTheLongestRecord(const SoakResult& r) {
    const tracecheck::StoreReport& longest = r.longRunClosed;
    EXPECT_TRUE(longest.ok()) << longest.failures.front();
    EXPECT_EQ(longest.rows, r.afterLast.file.rows);
    ASSERT_EQ(r.shorterRuns.size(), 2u);
    for (const ShorterRun& s : r.shorterRuns) {
        EXPECT_TRUE(s.roundComplete);
        EXPECT_TRUE(s.closed.ok()) << s.closed.failures.front();
        EXPECT_TRUE(s.recordFailures.empty()) << s.recordFailures.front();
        EXPECT_EQ(s.closed.rows, longest.rows);
    }
    const long long firstRewrite = r.shorterRuns[0].closed.fileBytes;
    EXPECT_LE(firstRewrite, static_cast<long long>(longest.fileBytes * (1 + kFirstRewriteSlack)));
    EXPECT_EQ(r.shorterRuns[1].closed.fileBytes, firstRewrite);
}

TEST(Soak, RoundsOfEveryWordLevelOffInMemoryTextureCacheAndStore) {
    const int rounds = soakRounds();
    const SoakResult result = runSoak(rounds);
    printMeasures(result);
    ASSERT_EQ(static_cast<int>(result.rounds.size()), rounds) << "the long run stopped early";
    ASSERT_EQ(result.rounds.back().failure, "");

    expectEveryRoundVisitsAllWordsAndReturnsToTheMap(result);
    expectResidentMemoryLevelsOff(result);
    expectEachBuildCachesOnlyItsOwnPictures(result);
    expectTextureCacheNeverGrowsRoundAfterRound(result);
    expectLoadRecordCountsEveryLoadOfTheTrace(result);
    expectRowsOutsideTheListStayTheSame(result);
    expectShorterRunsStayWithinTheLongestRecord(result);
}

}  // namespace
}  // namespace pellowin::soak
