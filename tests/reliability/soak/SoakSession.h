// SoakSession.h — a child's long session, scripted: every word of every letter,
// back to the map, again and again, in one launch.
//
// One round starts on the letter map: tap A (the map keeps the last word, so after
// a first round the play area opens on A word 4 and the previous-word arrow walks
// back to word 1), then the next-word arrow from A1 to Z4 (104 play scenes in all),
// then home to the map, waiting each time until the new screen takes touches again.
// In the first frame each new play scene runs (a word change: the frame of its
// build; from the map: the frame the iris ends) the session compares the texture
// cache with the pictures the scene's build loaded; it counts the skeleton loads the trace
// reports and clears the captured trace after each scene, so the trace's own memory
// does not grow with the session.
//
//   test::Harness h;
//   SoakSession session(h, assetDir);
//   ASSERT_TRUE(session.openMap());
//   RoundReport first = session.playRound();
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace pellowin::test {
class Harness;
}

namespace engine {
class Scene;
}

namespace pellowin::soak {

// The texture cache right after one play scene was built.
struct BuildSnapshot {
    int letter = 0;
    int word = 0;
    bool arrivedThroughIris = false;   // from the map; the arrows replace scenes directly
    int cached = 0;             // TextureCache::count()
    int cachedOfScene = 0;      // of the scene's pictures, how many are cached
    int scenePictures = 0;      // distinct pictures the build and its arrival loaded
    std::vector<std::string> spritesNotCached;   // a sprite's own picture, not in the cache
};

struct RoundReport {
    std::vector<BuildSnapshot> builds;   // in visiting order
    int wordsVisited = 0;                // distinct letter-and-word pairs among the builds
    bool endedOnMap = false;
    std::string failure;                 // where the script lost its way, if it did
};

class SoakSession {
public:
    SoakSession(test::Harness& harness, std::string assetDir);

    bool openMap();              // launch → main screen → play → the map, ready
    RoundReport playRound();     // from the map, see the header comment
    uint64_t skeletonLoads() const { return skeletonLoads_; }   // since launch
    std::vector<std::string> loadedAtlases() const { return atlases_; }  // when kept
    void keepAtlasNames(bool keep) { keepAtlases_ = keep; }

private:
    bool tapAndAwaitPlayScene(float x, float y, RoundReport& round);
    bool awaitScene(engine::Scene* previous, const char* layerClass, double seconds);
    std::set<std::string> picturesLoadedFor(bool arrivedThroughIris) const;
    void snapshotBuild(RoundReport& round, bool arrivedThroughIris);
    void drainTrace();

    test::Harness& h_;
    std::string assetDir_;
    uint64_t skeletonLoads_ = 0;
    bool keepAtlases_ = false;
    std::vector<std::string> atlases_;
};

}  // namespace pellowin::soak
