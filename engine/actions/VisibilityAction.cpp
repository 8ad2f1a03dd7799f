// VisibilityAction.cpp
#include "engine/actions/VisibilityAction.h"

#include "engine/core/Node.h"

namespace engine {

// Applies the stored flag, or does nothing without a target.
void VisibilityAction::perform() {
    if (target_) target_->setVisible(visible_);
}

}  // namespace engine
