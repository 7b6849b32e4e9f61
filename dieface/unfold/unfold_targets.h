// Where the points of a flange's free edge go when the flange is laid
// into its base: from each foot point on the unfold line along the base's
// own direction away from the line, tilted out of the base by the bent
// angle, at the developed length.
#pragma once

#include "dieface/unfold/unfold_free_edge.h"

// Fills st.targets, st.target_lengths and st.side from the free edge and
// the base meshes of the scratch file. Points with a developed length
// below 0.005, or with no base section near their foot, get no target.
// The tilt turns the base direction t towards the flange's side w as
// cos(angle) t + sin(angle) w. Returns the number of targets.
int place_unfold_targets(UnfoldFlangeState& st, float bent_angle);
