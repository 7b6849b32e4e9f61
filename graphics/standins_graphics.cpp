// Stand-ins for services of other subsystems that the graphics layer calls
// before their owners build them. All are weak: the owner's definition
// (of exactly the same type) replaces them.

#include "graphics/neighbours.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/text_fonts.h"
#include "model/db_tables.h"

#define KV_WEAK [[gnu::weak]]
// Drawing palette defaults of the model initialisation.
KV_WEAK int DRAWPALETTE[16][3] = {
    {0, 0, 0},      {255, 0, 0},    {255, 157, 146}, {216, 83, 9},   {210, 120, 0},   {124, 216, 131},
    {50, 250, 0},   {1, 175, 79},   {84, 222, 255},  {77, 174, 255}, {54, 59, 200},   {150, 50, 255},
    {255, 90, 148}, {220, 0, 210},  {150, 147, 143}, {255, 255, 255}};
KV_WEAK int ISHADE[2] = {0, 1};

// Results display: no frames.
KV_WEAK int FRAMESON = 0;
KV_WEAK int FRAMEMODE = 1;
KV_WEAK int FRAMEBASE = 0;
KV_WEAK void rebuild_legend() {}
KV_WEAK void fit_result_model() {}

// XY plots: no recording of postings.
KV_WEAK int RECORDFLAG = 0;
KV_WEAK int record_posting(int, int) { return 1; }

// Curves and utilities: no exploded view.
KV_WEAK int exploded_view_on() { return 0; }
KV_WEAK void exploded_part_offset(int, float& dx, float& dy, float& dz) { dx = dy = dz = 100000.0f; }

// Mesh editing kernel: no pick finds anything.
KV_WEAK void PICKNODEPT(float*, float&, float&, int& status) { status = 0; }
KV_WEAK void PICKPOINTPT(float*, float&, float&, int& status) { status = 0; }

// Contact interfaces from the interface table.
KV_WEAK int INTFMODE = 0;
KV_WEAK int interface_on(int k) { return k >= 1 && k <= INTF_MAX && INTFROW[0][k] == 1; }
KV_WEAK int interface_colour(int) { return 15; }
KV_WEAK const char* interface_name(int k) {
  static const char blank[9] = "        ";
  return k >= 1 && k <= INTF_MAX ? INTFNAME[k] : blank;
}
KV_WEAK int current_interface() { return 0; }

// Tool set-up: no waiting.
KV_WEAK void wait_ms(int) {}

// Model display: no fit, no rebuild.
KV_WEAK void FITMODEL() {}
KV_WEAK void REBUILDDISPLAY() {}

// Outline display: no tables yet.
KV_WEAK void build_outline_tables() {}
KV_WEAK void draw_outline(const int&) {}

// Tool set-up: no tool animation.
KV_WEAK void tool_animation_overlay() {}

// Auto-setup: no node pairs.
KV_WEAK int get_node_pairs(int*, int) { return 0; }

// Text: nothing drawn until the fonts exist.
KV_WEAK void build_bitmap_font() {}
KV_WEAK void build_stroke_font() {}
KV_WEAK void draw_bitmap_text(const char*) {}
KV_WEAK void draw_text_at_pen(const char*) {}
