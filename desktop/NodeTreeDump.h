// NodeTreeDump.h — a node tree as JSON, for scripts, tools and tests to inspect.
//
// Per node, exactly these keys: class, file (picture, skeleton or font shown; ""
// for none), text ("" for none), pos [x, y], anchor [x, y], scale [x, y], rotation
// (degrees clockwise), opacity (0..255), color [r, g, b], visible, z, size [w, h]
// (content size), box [x, y, w, h] (bounding box in the parent's space), actions
// (running action count) and children (in drawing order). A transition lists the
// two scenes it holds first (outgoing, then incoming), as it draws them beneath its
// own children. Numbers are written with a float's shortest exact decimals (0.1,
// not 0.10000000149011612).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Node;
}

namespace pellowin::desktop {

nlohmann::ordered_json dumpNodeTree(const engine::Node& root);
// Writes the tree (indented) to `path`; false, with one log line, when it cannot.
bool writeNodeTree(const engine::Node* root, const std::string& path);

}  // namespace pellowin::desktop
