// ViewOptions.h — the command line of skeletonview.
//
//   skeletonview --atlas FILE --json FILE [--skin NAME]... [--animation NAME]
//                [--time SECONDS] [--bounds] [--bones FILE] [--png FILE]
//   skeletonview --help
//
// --skin may be given more than once to wear several skins together.
#pragma once

#include <string>
#include <vector>

namespace skeletonview {

struct ViewOptions {
    std::string atlas, json;
    std::vector<std::string> skins;
    std::string animation;
    float time = 0;
    bool bounds = false;
    std::string bonesFile, pngFile;
    bool help = false;  // --help: print the usage, nothing else
};

// False with `error` set when the arguments are not a valid command line.
bool parseOptions(int argc, char** argv, ViewOptions& options, std::string& error);
// One line; helpText() is the whole of --help.
const char* usage();
const char* helpText();

}  // namespace skeletonview
