// PicturesOfScene.h — every picture file a running scene's nodes draw from.
//
// Walks a node tree in the runner's `dump` format and answers, for each node's
// shown file: a picture (".png") itself; a skeleton ("X.json") the page pictures
// listed in its atlas "X.atlas"; a bitmap font (".fnt") the pages its `page` lines
// name. Atlas and font files are read from the asset directory given; one that
// cannot be read contributes nothing (the caller's cache check then fails loudly).
#pragma once

#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace pellowin::soak {

std::set<std::string> picturesOfScene(const nlohmann::ordered_json& tree, const std::string& assetDir);

}  // namespace pellowin::soak
