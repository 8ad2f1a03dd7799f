// SpawnAction.h — runs its parts together; done when the longest one is.
//
// Parts begin together when the spawn begins. A finished part is left alone while
// the others run on; the leftover time handed on is that of the last part to finish.
#pragma once

#include <vector>

#include "engine/actions/CompositeAction.h"

namespace engine {

class SpawnAction final : public CompositeAction {
public:
    explicit SpawnAction(std::vector<ActionRef> parts);
    void startWithTarget(Node* target) override;
    void stop() override;

private:
    std::optional<double> advanceChildren(double slice) override;
    static double longestDuration(const std::vector<ActionRef>& parts);

    std::vector<ActionRef> parts_;
};

}  // namespace engine
