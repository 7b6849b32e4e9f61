// Retained graphics: numbered graphics structures made of display-list
// segments, posting in views, labels, nesting, and the primitive batcher
// that lets runs of triangles or quads share one glBegin.
//
// Structure numbers and display-list names share one name space: the first
// segment of structure n is compiled into display list n (its 32-bit
// pattern as an unsigned name), so calling list n draws structure n.
//
//   1, 2, 3            line-stipple lists
//   100 .. 399         empty lists reserved at start-up
//   1000 + p           part p (see part_structure_number)
//   2000               the nodes
//   10000 + k          contact interface k
//   11000 + 2000 k     result-animation frame k (see frame_structure_base)
//   110000 + k         highlight layers
//   200001 .. 200030   material lists (opaque, transparent)
//   300000 + c         stroke-font glyphs
//   400000             scratch list of the result frame drawing
//   -999999 .. -999950 the overlays
//
// Further segments get names from a private range (GFX_GEN_LIST_FIRST up)
// that no structure number reaches.
#pragma once

#include <cstdint>

struct GfxSegment {
  int label = 0;          // caller's label; 0 unlabelled
  unsigned list = 0;      // display list of the segment; 0 for a label marker
  GfxSegment* next = nullptr;
};

struct GfxStructure {
  int number = 0;
  int posted = 0;               // 1 while posted
  int view = 0;                 // view it is posted in; 0 when not posted
  GfxSegment* segments = nullptr;  // never empty
  GfxSegment* current = nullptr;   // insertion point for the next reopening
  int open = 0;
  int space = 0;                // space kind (1, 2, 4, 8, 19, 20, 0)
  int transparent = 0;          // 1: drawn in the deferred pass
  GfxStructure* next = nullptr;
};

// The store list: head, search cursor, tail (the structure created last).
struct GfxStructList {
  GfxStructure* head = nullptr;
  GfxStructure* cursor = nullptr;
  GfxStructure* tail = nullptr;
};
extern GfxStructList GSTRLIST;

// Open-structure record: number, list in compilation, posted flag, view,
// open flag, space kind.
extern int GOPENST[6];
// Pending primitive: flag (glBegin without glEnd), mode, primitives issued
// under the current glBegin.
extern int GPRIMST[3];

// At most this many primitives share one glBegin.
constexpr int GFX_BATCH_MAX = 8000;

// Generated display-list names come from [GFX_GEN_LIST_FIRST,
// GFX_GEN_LIST_LAST]; structure numbers in that range are refused.
constexpr unsigned GFX_GEN_LIST_FIRST = 0x40000000u;
constexpr unsigned GFX_GEN_LIST_LAST = 0x7fffffffu;

// Fixed structure numbers.
constexpr int STRUCT_NODES = 2000;
constexpr int STRUCT_SCENE = -999999;
constexpr int STRUCT_BANNER = -999998;
constexpr int STRUCT_TRIAD = -999997;
constexpr int STRUCT_HIGHLIGHT = -999994;
constexpr int STRUCT_GAUGE = -999992;
constexpr int STRUCT_CROSS = -999991;
constexpr int STRUCT_LEGEND = -999989;
constexpr int STRUCT_SHARED_NODES = -999985;
constexpr int STRUCT_RESULT_OVERLAY = -999984;
constexpr int STRUCT_CHECK_MARKS = -999972;
constexpr int STRUCT_TITLES = -999967;
constexpr int STRUCT_INTERFACE_LABEL = -999964;
constexpr int STRUCT_PLOT_TITLE = -999962;
constexpr int STRUCT_GRID = -999961;
constexpr int STRUCT_ARROWS = -999955;
constexpr int STRUCT_BEADS = -999953;
constexpr int STRUCT_NODE_PAIRS = -999952;
constexpr int STRUCT_BC_SYMBOLS = -999950;
constexpr int HIGHLIGHT_LAYER_BASE = 110000;
constexpr int MATERIAL_LIST_BASE = 200000;
constexpr int STROKE_GLYPH_BASE = 300000;
constexpr int FRAME_SCRATCH_LIST = 400000;

// Structure of part p (1 .. 1000). the parts 1 .. 999 use 1000 + p; the last
// part slot uses 3000, so that no part reaches the node structure 2000.
// 0 for a part index outside 1 .. 1000.
int part_structure_number(int p);
// Base number of result-animation frame k: 11000 + 2000 k for k in
// 0 .. MAX_RESULT_FRAMES - 1 (a frame uses base .. base + 1999, below the
// highlight layers and the material lists); -1 for any other k.
constexpr int MAX_RESULT_FRAMES = 49;
int frame_structure_base(int k);

// Store operations (the context owning the lists must be current; without
// an OpenGL context the bookkeeping runs and no OpenGL call is made).
void glOpenStructure(int number);
void glOpenNewStructure(int number);
void glCloseStructure();
void glPostStructure(int view, int number);
void glUnPostStructure(int view, int number);
void glDeleteStructure(int number);
void glEmptyStructure(int number);
void glSetStructureSpace(int kind);
void glSetStructureTransparent(int flag);
void glSetLabel(int label);
void glInsertAfterLabel(int label);
void glDeleteBetweenLabels(int label1, int label2);
void glClearLabel(int label);
void glExecuteStructure(int number);
void inquire_open_structure(int& flag, int& number, int& list);
void glInqStructureSpace(int number, int& kind);

// Primitive batching.
void begin_primitive(int mode);
void end_primitive();
void end_primitive_text();  // the same, for the text drawing
void inq_primitive_pending(int& flag);
void set_primitive_pending(int flag);

void release_structures();
void init_structure_store();  // no effect: the list starts empty
void primitive_hook();        // no effect

// The structure of that number (first from the head), or null; leaves the
// search cursor on it.
GfxStructure* find_structure(int number);
// Number of segments of a structure (0 for a number without one).
int structure_segment_count(int number);
// Number of glBegin calls issued by the batcher since start (for checks).
long long batch_begin_count();
// True while an OpenGL context is current on this thread, as last checked.
// The check runs when a display list starts, when the scene is drawn and
// wherever the program makes the view's context current; whoever makes
// another context current calls gfx_check_gl_context().
bool gfx_gl_ready();
void gfx_check_gl_context();
// A fresh display-list name from the private range.
unsigned gfx_gen_list();
