/*
 * Builds a skeleton node from an atlas and a data file and notes the load in the settings store.
 * createRecordedSkeleton calls recordLoad before it checks the data result, so a failed data read
 * is recorded too.
 */
#include "game/SkeletonLoadRecord.h"

#include <algorithm>
#include <climits>

#include "engine/services/Services.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/platform/Log.h"
#include "game/common/SettingsKeys.h"

namespace pellowin {

namespace {

// The host shares the store and may leave INT_MAX behind; a count never wraps.
int incremented(int value) { return value == INT_MAX ? value : value + 1; }

void recordLoad(const std::string& atlasFile) {
    engine::Settings& store = engine::settings();
    engine::log("%s Created From File ", atlasFile.c_str());

    store.setBool(keys::kSpineDataFlagPrefix + atlasFile, true);
    store.flush();

    // A repeat load overwrites the file's index: stored earlier as 0, it becomes 3 if the counter
    // now stands at 3.
    const int index = store.getInt(keys::kSpineIndex, 0);
    const std::string indexKey = keys::kSpineDataIndexNumberPrefix + atlasFile;
    store.setInt(indexKey, index);
    store.flush();
    engine::log("FileName ==> %s", atlasFile.c_str());
    engine::log("IndexNumber ==> %d", store.getInt(indexKey, 0));

    store.setInt(keys::kSpineIndex, incremented(index));
    store.flush();

    // The bare number is the key: a counter of 2 files the atlas name under "2". Repeat loads add
    // another entry.
    const int entry = store.getInt(keys::kSpineResetData, 0);
    store.setString(std::to_string(entry), atlasFile);
    store.flush();

    // At INT_MAX the counter stays put, so later loads overwrite that last entry.
    store.setInt(keys::kSpineResetData, incremented(store.getInt(keys::kSpineResetData, 0)));
    store.flush();
}

}  // namespace

engine::Ref<engine::SkeletonNode> createRecordedSkeleton(const std::string& skeletonFile,
                                                         const std::string& atlasFile,
                                                         float scale) {
    std::shared_ptr<engine::SkeletonAtlas> atlas = engine::loadSkeletonAtlas(atlasFile);
    if (!atlas) engine::reportFailedCheck("Error reading atlas file.");
    engine::SkeletonReadResult read = engine::readSkeletonData(skeletonFile, atlas, scale);
    recordLoad(atlasFile);
    if (!read.data) {
        engine::reportFailedCheck(read.error.empty() ? "Error reading skeleton data file."
                                                     : read.error.c_str());
    }
    // The move empties read.data, so checks on it must come earlier.
    return engine::SkeletonNode::createWithData(std::move(read.data), skeletonFile);
}

}  // namespace pellowin
