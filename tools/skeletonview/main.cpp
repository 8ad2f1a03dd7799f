// skeletonview — shows an artist's skeleton export the way the game will play it.
//
// Loads an atlas and skeleton JSON pair, poses it (setup pose, or an animation at a
// time; skins and constraints applied) and prints its bounds, writes its bones'
// world transforms and/or draws it into a PNG. Exit status: 0 done, 2 the files
// could not be read (the reader's error text on stderr) or a bad command line,
// 1 an output could not be written.
#include <cstdio>
#include <string>

#include "RigLoader.h"
#include "RigOutputs.h"
#include "ViewOptions.h"
#include "engine/platform/Log.h"

int main(int argc, char** argv) {
    using namespace skeletonview;
    ViewOptions options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "skeletonview: %s\n%s\n", error.c_str(), usage());
        return 2;
    }
    if (options.help) {
        std::fputs(helpText(), stdout);
        return 0;
    }
    engine::Ref<engine::SkeletonNode> node = loadPosedRig(options, !options.pngFile.empty(), error);
    if (!node) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (options.bounds) std::printf("%s\n", boundsLine(*node).c_str());
    bool written = true;
    if (!options.bonesFile.empty() && !writeBones(*node, options.bonesFile, error)) written = false;
    if (written && !options.pngFile.empty() && !writePicture(*node, options.pngFile, error)) written = false;
    if (!written) {
        std::fprintf(stderr, "skeletonview: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
