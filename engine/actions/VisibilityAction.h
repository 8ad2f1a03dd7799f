// VisibilityAction.h — Show or Hide: sets the node's visibility at once.
#pragma once

#include "engine/actions/InstantAction.h"

namespace engine {

class VisibilityAction final : public InstantAction {
public:
    explicit VisibilityAction(bool visible) : visible_(visible) {}

protected:
    void perform() override;

private:
    bool visible_;
};

}  // namespace engine
