// Overlay and model structures: highlight, check marks, boundary-condition
// symbols, annotations, axis triad, banner, view gauges, node-pair symbols,
// the scene structure and part postings, animation frames.
#pragma once

extern int HLOPEN;    // 1 while a highlight exists
extern int HLSTATE;   // 1 while the highlight is open for drawing
extern int HLCOUNT;   // begin_highlight calls since the last end_highlight
extern int MARKSON;   // 1 while the check-mark structure exists
extern int SYMDRAW;   // set by begin_check_marks and begin_bc_symbols
extern int SCENEON;   // 1 while the scene structure is posted
extern int TITLEANNON;   // title annotations exist
extern int BEADOVLON;    // draw-bead overlay exists
extern int NODEPAIRON;   // node-pair symbols exist
extern int SHAREDNODEON; // shared-node marks exist
extern int LEGENDON;     // result legend shown
extern char IFACELABEL[9];
extern unsigned char TRIADRGB[3];

// Highlight (-999994).
void begin_highlight();
void open_highlight();
void close_highlight();
void end_highlight();
void reset_highlight();
void delete_highlight();

// Check marks (-999972) and boundary-condition symbols (-999950).
void init_check_marks();
void begin_check_marks();
void reset_check_marks();
void delete_check_marks();
void begin_bc_symbols();
void reset_bc_symbols();

// Annotations (-999967 titles, -999955 arrows).
void init_title_annotations();
void init_arrow_annotations();
void open_title_annotations();
void open_arrow_annotations();
void close_annotations();
void close_annotations2();
void reset_title_annotations();
void reset_annotations();
void clear_title_annotation_list();

// Other overlays.
void reset_grid_overlay();
void reset_bead_overlay();
void close_bead_overlay();
void delete_bead_overlay();
void hide_legend();
void build_axis_triad();
void build_banner();
void rebuild_banner_and_triad();
int get_contrast_colour();
void show_current_label();
void build_view_gauges();
int build_node_pair_symbols();
int rebuild_node_pair_symbols();
int show_node_pair_symbols();
void draw_node_pairs_list();
void delete_view_lists();

// Scene, parts and frames.
void empty_scene_struct();
void post_scene_struct();
void unpost_model_structs();
void delete_part_structs();
void post_visible_parts();
void build_raw_scene_list();
void build_raw_scene_list2();
void open_shared_node_list();
void post_shared_node_list();
void execute_shared_node_list();
void show_anim_frame(const int& n, const int& delay);
void show_result_frame(const int& n, const int& delay, const int& state);
void release_anim_frames();
void redraw_model_busy();
void rebuild_display_ref(const int& unused);

// Node pairs of the auto-setup: with no array the number of node indices
// (two per pair); with an array at most `capacity` indices.
int get_node_pairs(int* array, int capacity);
