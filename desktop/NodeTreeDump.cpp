// NodeTreeDump.cpp — node tree → JSON (see NodeTreeDump.h).
#include "desktop/NodeTreeDump.h"

#include <fstream>

#include "engine/core/Node.h"
#include "engine/core/TransitionScene.h"
#include "engine/platform/FloatText.h"
#include "engine/platform/Log.h"

namespace pellowin::desktop {
namespace {

// The shortest decimal that reads back as the same float, as a double: a dump of
// 0.1f shows 0.1, yet parsing it as a float gives the node's value exactly.
double tidy(float value) { return engine::shortestDecimal(value); }

// The two doubles become a two-element JSON array, such as [0.1, 2.0].
nlohmann::ordered_json pair(float a, float b) { return {tidy(a), tidy(b)}; }

void appendChild(nlohmann::ordered_json& children, const engine::Node* child) {
    // Skips null children, so a transition lacking a scene adds no entry; recursion with
    // dumpNodeTree walks the tree depth first.
    if (child) children.push_back(dumpNodeTree(*child));
}

}  // namespace

nlohmann::ordered_json dumpNodeTree(const engine::Node& node) {
    // The ordered type keeps keys in insertion order, so the assignments below fix the layout of
    // the dump.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["class"] = node.className();
    out["file"] = node.shownFile();
    out["text"] = node.shownText();
    out["pos"] = pair(node.position().x, node.position().y);
    out["anchor"] = pair(node.anchorPoint().x, node.anchorPoint().y);
    out["scale"] = pair(node.scaleX(), node.scaleY());
    out["rotation"] = tidy(node.rotation());
    out["opacity"] = node.opacity();
    out["color"] = {node.color().r, node.color().g, node.color().b};
    out["visible"] = node.isVisible();
    out["z"] = node.localZOrder();
    out["size"] = pair(node.contentSize().width, node.contentSize().height);
    engine::Rect box = node.boundingBox();
    out["box"] = {tidy(box.origin.x), tidy(box.origin.y), tidy(box.size.width),
                  tidy(box.size.height)};
    out["actions"] = node.numberOfRunningActions();

    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    // A transition's two scenes are read through its own accessors and listed ahead of its
    // ordinary children, outgoing scene first.
    if (auto* transition = dynamic_cast<const engine::TransitionScene*>(&node)) {
        appendChild(children, transition->outScene());
        appendChild(children, transition->inScene());
    }
    for (const auto& child : node.children()) appendChild(children, child.get());
    out["children"] = std::move(children);
    return out;
}

// A null root is no error: it writes `null` and returns true. False means the file could not be
// opened or written, and an existing file is emptied on opening.
bool writeNodeTree(const engine::Node* root, const std::string& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        engine::log("dump: cannot write '%s'", path.c_str());
        return false;
    }
    nlohmann::ordered_json tree = root ? dumpNodeTree(*root) : nlohmann::ordered_json(nullptr);
    file << tree.dump(1) << '\n';
    // Pushes buffered text out so that a late failure, such as a full disk, shows in the stream
    // state tested next; otherwise it would surface only in the destructor, after true was
    // returned.
    file.flush();
    if (!file) {
        engine::log("dump: writing '%s' failed", path.c_str());
        return false;
    }
    return true;
}

}  // namespace pellowin::desktop
