// HostPaths.h — what EngineRenderer.nativeSetPaths and nativeSetAssetArchive do,
// callable without a VM.
//
// Sets the asset and writable directories and opens the settings store in the
// writable one when no backend is installed yet; what the host wrote to
// EngineSettings before that moves into it (Services::installSettings). Once the
// store is open, a call naming another writable directory is refused with a log
// line (the asset directory is taken). Runs on the main thread (see
// JniEngineNatives.h); defined with the natives.
#pragma once

#include <string>

namespace engine::jni {

void useHostPaths(const std::string& assetDir, const std::string& writableDir);

// What EngineRenderer.nativeSetAssetArchive does: assets from the archive's entries
// under `prefix` (an app's package and "assets/") in place of the asset folder, until
// a later nativeSetPaths names a folder again. False, with one log line, when the
// archive cannot be read or holds nothing under the prefix; assets are then unchanged.
bool useHostAssetArchive(const std::string& archivePath, const std::string& prefix);

}  // namespace engine::jni
