// Scene drawing: the repaint of the view from the posted structures, the
// projections of the space kinds, lighting and material lists, the window
// background, and the quick frames of dynamic viewing and animation.
#pragma once

// Overlay switches read by the repaint (1 = shown).
extern int SCENEFLAG;        // the 3-D overlays and the axis triad
extern int HLLAYERON;        // highlight layers 110000 .. + HLLAYERCOUNT
extern int HLLAYERCOUNT;
extern int GRIDON;           // list -999961
extern int BEADDISPON;       // draw-bead display switch
extern int BEADSTRUCTON;     // draw-bead structure exists
extern int CHECKMARKON;      // list -999972
extern int PLOTTITLEON;      // list -999962
extern int XYPLOTCOUNT;      // registered XY plot lists
extern int* XYPLOTLISTS;
extern int OUTLINEMODE;      // dynamic-viewing outline mode
extern int SCENECHANGED;     // outline tables need a rebuild
extern int HIDDENON;         // hidden-surface drawing (depth buffer) on
extern int BLENDON;          // blending for transparent parts
extern int CONTOURLIGHT;     // contour lighting preset selected
extern float TRANSPALPHA;    // opacity of transparent parts
// Quick-overlay switches of draw_overlays.
extern int QTRIADON, QGAUGEON, QCROSSON, QLEGENDON;

// Result-animation frames (set by the results display).
extern int FRAMESON;   // 1 once result frames are built
extern int FRAMEMODE;  // 1 the repaint shows the frame, 2 the post display draws
extern int FRAMEBASE;  // structure number of the frame shown

// Background colours (RGB bytes) and the fade flag (FADEBG, base/view.h).
extern unsigned char BGTOP[3];
extern unsigned char BGBOTTOM[3];

// Sub-view records: pixel width, height and aspect per view number (the
// record of view 0 is the window).
struct SubView {
  int w = 0, h = 0;
  float aspect = 1.0f;
};
constexpr int SUBVIEW_COUNT = 5;
extern SubView SUBVIEWS[SUBVIEW_COUNT];

void draw_gl_scene();
void redraw_graphics();
void draw_posted_structures(int view);
void load_3d_projection();
void load_model_projection();
void load_triad_projection();
void load_normalised_projection();
void load_pixel_projection();
void load_pixel_depth_projection();
void set_space_model();
void set_space_pixels();
void set_space_normalised();
void set_space_screen();
void set_overlay_attribs(const int& push);
void begin_quick_frame();
void draw_overlays();
void draw_background();
void set_background_top(const unsigned char* rgb);
void set_background_bottom(const unsigned char* rgb);
void get_background_top(unsigned char* rgb);
void get_background_bottom(unsigned char* rgb);
void update_background_contrast();
void init_lighting();
// Light settings of the view: ambient, diffuse and specular grey levels of
// light 0 and its position x, y, z (0.22, 0.58, 0.6 and 1, 1, 1.1 at
// start); apply_light_settings hands them to light 0.
extern float LIGHTSET[6];
constexpr float LIGHTSET_DEFAULT[6] = {0.22f, 0.58f, 0.6f, 1.0f, 1.0f, 1.1f};
void apply_light_settings();
void init_transparent_materials();
void apply_lighting_preset();
void rebuild_material_lists();
void set_material_colour(const int& c, const float* rgba);
void copy_palette_to_materials();
void apply_colour_list();
void apply_solid_material();
void apply_transparent_material();
void apply_transparent_solid_material();  // the transparent list of the solid colour
void apply_white_material();
void lighting_on();
void lighting_off();
void depth_test_off();
void mark_scene_changed();
void clear_scene_changed();
int scene_changed();

// Material records: ambient, diffuse, specular (RGBA) of colours 1..15
// (index 0 unused); light 0 position, ambient, diffuse, specular.
struct MaterialRecord {
  float ambient[4], diffuse[4], specular[4];
};
extern MaterialRecord OPAQUEMAT[16];
extern MaterialRecord TRANSPMAT[16];
extern float LIGHT0[4][4];
// Display list of the material of colour c: opaque 200000 + c, transparent
// 200015 + c; colour 0 gives 0 (opaque) or 200015 (transparent); -1 for
// colours outside 0..15.
int material_list(int c, bool transparent);

// Deferred-pass capacity before the list grows.
constexpr int DEFERRED_INITIAL = 1000;
// Structures entered in the deferred list by the last repaint (for checks).
int last_deferred_count();

// Outline display of dynamic viewing (the outline tables are built by the
// outline display; until then these do nothing).
void build_outline_tables();
void draw_outline(const int& mode);
// The tool-animation display over the picture (tool set-up).
void tool_animation_overlay();
