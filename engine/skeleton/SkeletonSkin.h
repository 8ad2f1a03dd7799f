// SkeletonSkin.h — a named set of attachments keyed by (slot, placeholder name).
//
// Lookup searches the active skin first and then the "default" skin; that rule lives
// in SkeletonPose, the skin itself is a plain map.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/skeleton/SkeletonAttachment.h"

namespace engine {

class SkeletonSkin {
public:
    explicit SkeletonSkin(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    void add(int slot, const std::string& placeholder,
             std::unique_ptr<SkeletonAttachment> attachment);
    // Null when the skin has no attachment under that key.
    const SkeletonAttachment* find(int slot, const std::string& placeholder) const;
    SkeletonAttachment* findMutable(int slot, const std::string& placeholder);
    const auto& attachments() const { return attachments_; }

    // Skin-only bones and constraints this skin brings (indices into the data).
    std::vector<int> bones, ik, transforms, paths;

private:
    std::string name_;
    std::map<std::pair<int, std::string>, std::unique_ptr<SkeletonAttachment>> attachments_;
};

}  // namespace engine
