// The graphics layer: retained structures, primitives and attributes, the
// view state, the scene drawing, the pen routines, the overlays and the
// text. Callers include this header; the parts live in the headers below.
#pragma once

#include "graphics/dynamic_view.h"
#include "graphics/mouse3d.h"
#include "graphics/overlays.h"
#include "graphics/pen.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/structures.h"
#include "graphics/text_fonts.h"
#include "graphics/view_state.h"

// First-draw set-up of the view kept by the frame's start-up.
void reset_view_matrices();        // identity and view matrices from the view state
void init_material_colours();      // material colours from the palette
void init_lights_and_materials();  // transparent materials and light 0
void init_label_lists();
