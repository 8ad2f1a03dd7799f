// SkeletonSkin.cpp — attachment map of one skin.
#include "engine/skeleton/SkeletonSkin.h"

namespace engine {

// Stores and looks up a skin's attachments in one ordered map keyed by slot and placeholder;
// adding under a key already present replaces and destroys the old attachment, so pointers handed
// out for it stop being valid.
void SkeletonSkin::add(int slot, const std::string& placeholder,
                       std::unique_ptr<SkeletonAttachment> attachment) {
    attachments_[{slot, placeholder}] = std::move(attachment);
}

const SkeletonAttachment* SkeletonSkin::find(int slot, const std::string& placeholder) const {
    const auto it = attachments_.find({slot, placeholder});
    return it == attachments_.end() ? nullptr : it->second.get();
}

SkeletonAttachment* SkeletonSkin::findMutable(int slot, const std::string& placeholder) {
    const auto it = attachments_.find({slot, placeholder});
    return it == attachments_.end() ? nullptr : it->second.get();
}

}  // namespace engine
