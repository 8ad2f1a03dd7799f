// LaunchSteps.h — the steps of a launch, in the order AlphabetApp runs them.
#pragma once

#include "engine/core/View.h"

namespace pellowin::launch {

// The one view, attached to the director at launch; its frame follows the surface.
engine::View* theView();

// The 568 x 320 design area stretched to fill the surface on both axes.
void fixDesignArea();

// Clears the "SpineDataFlag_" of every atlas the previous run loaded, walking the
// numbered entries from 1000 up to the stored "SpineResetData" in one transaction.
void resetSkeletonFlags();

// The fixed launch values, each flushed at once.
void writeLaunchSettings();

// Every replacement stops the outgoing scene's actions and gives the incoming scene
// the stored vertical scale (1.0 when what is stored is no finite positive scale).
void installSceneReplacement();

}  // namespace pellowin::launch
