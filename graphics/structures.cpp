// Graphics structure store and primitive batching.
#include "graphics/structures.h"

#include <GL/gl.h>
#include <GL/glx.h>

#include <new>
#include <vector>

#include "base/messages.h"
#include "graphics/primitives.h"

GfxStructList GSTRLIST;
int GOPENST[6] = {0, 0, 0, 0, 0, 0};
int GPRIMST[3] = {0, 0, 0};

namespace {

enum { OS_NUMBER, OS_LIST, OS_POSTED, OS_VIEW, OS_OPEN, OS_SPACE };
enum { PR_PENDING, PR_MODE, PR_COUNT };

constexpr int MSG_NO_MEMORY = 100040;

long long g_begin_count = 0;
unsigned g_next_gen = GFX_GEN_LIST_FIRST;
std::vector<unsigned> g_free_gen;  // generated names given back

bool is_generated(unsigned name) { return name >= GFX_GEN_LIST_FIRST && name <= GFX_GEN_LIST_LAST; }

void release_list(unsigned name) {
  if (name == 0) return;
  if (gfx_gl_ready() && glIsList(name)) glDeleteLists(name, 1);
  if (is_generated(name)) g_free_gen.push_back(name);
}

// Numbers whose first list would overwrite a fixed list of the layer or a
// generated name: the stipple and reserved lists, the material lists, the
// stroke glyphs, the frame scratch list and the private range.
bool number_allowed(int number) {
  const unsigned name = static_cast<unsigned>(number);
  if (is_generated(name)) return false;
  if (number >= 1 && number <= 3) return false;
  if (number >= 100 && number <= 399) return false;
  if (number > MATERIAL_LIST_BASE && number <= MATERIAL_LIST_BASE + 30) return false;
  if (number >= STROKE_GLYPH_BASE && number < STROKE_GLYPH_BASE + 256) return false;
  if (number == FRAME_SCRATCH_LIST) return false;
  return true;
}

void start_list(unsigned name) {
  gfx_check_gl_context();
  if (gfx_gl_ready()) glNewList(name, GL_COMPILE);
}

void stop_list() {
  if (gfx_gl_ready()) glEndList();
}

void end_pending() {
  if (GPRIMST[PR_PENDING] && gfx_gl_ready()) glEnd();
  GPRIMST[PR_PENDING] = 0;
  GPRIMST[PR_MODE] = 0;
}

GfxStructure* open_structure() {
  if (!GOPENST[OS_OPEN]) return nullptr;
  for (GfxStructure* s = GSTRLIST.head; s; s = s->next)
    if (s->open) return s;
  return nullptr;
}

void free_segments(GfxSegment* seg) {
  while (seg) {
    GfxSegment* next = seg->next;
    release_list(seg->list);
    delete seg;
    seg = next;
  }
}

GfxSegment* new_segment(int label, unsigned list) {
  GfxSegment* seg = new (std::nothrow) GfxSegment;
  if (!seg) {
    print_msg(MSG_NO_MEMORY, "");
    return nullptr;
  }
  seg->label = label;
  seg->list = list;
  return seg;
}

// A new unlabelled segment with a display list of its own; null on failure
// (message MSG_NO_MEMORY).
GfxSegment* new_list_segment() {
  GfxSegment* seg = new_segment(0, gfx_gen_list());
  if (seg && seg->list == 0) {
    print_msg(MSG_NO_MEMORY, "");
    delete seg;
    return nullptr;
  }
  return seg;
}

// Starts compiling the segment as the open structure's list.
void begin_compiling(GfxStructure* s, GfxSegment* seg) {
  GOPENST[OS_NUMBER] = s->number;
  GOPENST[OS_OPEN] = 1;
  GOPENST[OS_LIST] = static_cast<int>(seg->list);
  start_list(seg->list);
  s->open = 1;
  GPRIMST[PR_PENDING] = 0;
}

// Appends a new structure with one segment named by its number.
GfxStructure* append_structure(int number) {
  GfxStructure* s = new (std::nothrow) GfxStructure;
  if (!s) {
    print_msg(MSG_NO_MEMORY, "");
    return nullptr;
  }
  GfxSegment* seg = new_segment(0, static_cast<unsigned>(number));
  if (!seg) {
    delete s;
    return nullptr;
  }
  s->number = number;
  s->segments = seg;
  if (GSTRLIST.tail)
    GSTRLIST.tail->next = s;
  else
    GSTRLIST.head = s;
  GSTRLIST.tail = s;
  return s;
}

void open_created(GfxStructure* s) {
  GOPENST[OS_POSTED] = 0;
  GOPENST[OS_VIEW] = 0;
  GOPENST[OS_SPACE] = 0;
  begin_compiling(s, s->segments);
}

GfxSegment* last_segment(GfxStructure* s) {
  GfxSegment* seg = s->segments;
  while (seg && seg->next) seg = seg->next;
  return seg;
}

}  // namespace

namespace {
// Whether a context is current, asked of GLX only where a context can have
// changed: asking on every primitive costs a system call each time.
int g_gl_state = -1;  // -1 not asked yet, 0 none, 1 current
}  // namespace

void gfx_check_gl_context() { g_gl_state = glXGetCurrentContext() != nullptr ? 1 : 0; }

bool gfx_gl_ready() {
  if (g_gl_state < 0) gfx_check_gl_context();
  return g_gl_state == 1;
}

unsigned gfx_gen_list() {
  gfx_check_gl_context();
  const bool gl = gfx_gl_ready();
  while (!g_free_gen.empty()) {
    unsigned name = g_free_gen.back();
    g_free_gen.pop_back();
    if (!gl || !glIsList(name)) return name;
  }
  while (g_next_gen < GFX_GEN_LIST_LAST) {
    unsigned name = g_next_gen++;
    // Names another part of the program took from OpenGL are skipped.
    if (!gl || !glIsList(name)) return name;
  }
  return 0;
}

int part_structure_number(int p) {
  if (p < 1 || p > 1000) return 0;
  return p < 1000 ? 1000 + p : 3000;
}

int frame_structure_base(int k) {
  if (k < 0 || k >= MAX_RESULT_FRAMES) return -1;
  return 11000 + 2000 * k;
}

GfxStructure* find_structure(int number) {
  for (GfxStructure* s = GSTRLIST.head; s; s = s->next) {
    if (s->number == number) {
      GSTRLIST.cursor = s;
      return s;
    }
  }
  return nullptr;
}

int structure_segment_count(int number) {
  GfxStructure* s = find_structure(number);
  int n = 0;
  for (GfxSegment* seg = s ? s->segments : nullptr; seg; seg = seg->next) ++n;
  return n;
}

void glOpenStructure(int number) {
  end_pending();
  if (GOPENST[OS_OPEN]) return;
  if (!number_allowed(number)) return;
  GfxStructure* s = find_structure(number);
  if (!s) {
    s = append_structure(number);
    if (s) open_created(s);
    return;
  }
  GfxSegment* seg = new_segment(0, 0);
  if (!seg) return;
  seg->list = gfx_gen_list();
  if (seg->list == 0) {
    delete seg;
    print_msg(MSG_NO_MEMORY, "");
    return;
  }
  if (s->current) {
    seg->next = s->current->next;
    s->current->next = seg;
  } else {
    last_segment(s)->next = seg;
  }
  s->current = seg;
  GOPENST[OS_POSTED] = s->posted;
  GOPENST[OS_VIEW] = s->view;
  GOPENST[OS_SPACE] = s->space;
  begin_compiling(s, seg);
}

void glOpenNewStructure(int number) {
  end_pending();
  if (GOPENST[OS_OPEN]) return;
  if (!number_allowed(number)) return;
  GfxStructure* s = append_structure(number);
  if (s) open_created(s);
}

void glCloseStructure() {
  end_pending();
  if (GOPENST[OS_OPEN]) {
    if (GfxStructure* s = open_structure()) s->open = 0;
    stop_list();
    GOPENST[OS_OPEN] = 0;
  }
  GPRIMST[PR_PENDING] = 0;
}

void glPostStructure(int view, int number) {
  if (GOPENST[OS_OPEN] && GOPENST[OS_NUMBER] == number) {
    GOPENST[OS_POSTED] = 1;
    GOPENST[OS_VIEW] = view;
  }
  if (GfxStructure* s = find_structure(number)) {
    s->posted = 1;
    s->view = view;
    return;
  }
  if (GOPENST[OS_OPEN]) return;
  glOpenStructure(number);
  if (GfxStructure* s = find_structure(number)) {
    s->posted = 1;
    s->view = view;
  }
  glCloseStructure();
}

void glUnPostStructure(int, int number) {
  GfxStructure* s = find_structure(number);
  if (!s) return;
  s->posted = 0;
  s->view = 0;
  if (GOPENST[OS_OPEN] && GOPENST[OS_NUMBER] == number) {
    GOPENST[OS_POSTED] = 0;
    GOPENST[OS_VIEW] = 0;
  }
}

void glDeleteStructure(int number) {
  if (GOPENST[OS_OPEN]) {
    end_pending();
    if (GfxStructure* open = open_structure()) open->open = 0;
    stop_list();
    GOPENST[OS_OPEN] = 0;
  }
  if (GOPENST[OS_NUMBER] == number)
    for (int& w : GOPENST) w = 0;
  GfxStructure* prev = nullptr;
  GfxStructure* s = GSTRLIST.head;
  while (s && s->number != number) {
    prev = s;
    s = s->next;
  }
  if (s) {
    if (prev)
      prev->next = s->next;
    else
      GSTRLIST.head = s->next;
    if (GSTRLIST.tail == s) GSTRLIST.tail = prev;
    free_segments(s->segments);
    delete s;
  }
  GPRIMST[PR_PENDING] = 0;
  GSTRLIST.cursor = GSTRLIST.head;
}

void glEmptyStructure(int number) {
  end_pending();
  const int was_open = GOPENST[OS_OPEN];
  const int open_number = GOPENST[OS_NUMBER];
  int posted = 0, view = 0, space = 0;
  if (was_open && open_number == number) {
    posted = GOPENST[OS_POSTED];
    view = GOPENST[OS_VIEW];
    space = GOPENST[OS_SPACE];
  } else if (GfxStructure* s = find_structure(number)) {
    posted = s->posted;
    view = s->view;
    space = s->space;
  }
  if (was_open) glCloseStructure();
  glDeleteStructure(number);
  glOpenStructure(number);
  glSetStructureSpace(space);
  if (!(was_open && open_number == number)) {
    glCloseStructure();
    if (was_open) glOpenStructure(open_number);
  }
  if (posted) glPostStructure(view, number);
}

void glSetStructureSpace(int kind) {
  end_pending();
  if (!GOPENST[OS_OPEN]) return;
  GOPENST[OS_SPACE] = kind;
  if (GfxStructure* s = open_structure()) s->space = kind;
}

// Marks the structure being drawn: the open one, else the one created
// last (a reopened structure is not the last of the list).
void glSetStructureTransparent(int flag) {
  if (GfxStructure* open = open_structure())
    open->transparent = flag;
  else if (GSTRLIST.tail)
    GSTRLIST.tail->transparent = flag;
}

void glSetLabel(int label) {
  GfxStructure* s = open_structure();
  if (!s) return;
  GfxSegment* last = last_segment(s);
  for (GfxSegment* seg = s->segments; seg && seg != last; seg = seg->next)
    if (seg->label == label) return;
  GfxSegment* marker = new_segment(label, 0);
  if (!marker) return;
  GfxSegment* seg = new_list_segment();
  if (!seg) {
    delete marker;
    return;
  }
  stop_list();
  last->next = marker;
  marker->next = seg;
  GOPENST[OS_LIST] = static_cast<int>(seg->list);
  start_list(seg->list);
  // The drawing colour carries over into the new segment.
  if (gfx_gl_ready()) {
    const int c = GLCOLCUR[0];
    if (c >= 0 && c < 260 && (COLRGB[0][c] != 0 || COLRGB[1][c] != 0 || COLRGB[2][c] != 0))
      glColor3f(COLRGB[0][c], COLRGB[1][c], COLRGB[2][c]);
  }
}

void glInsertAfterLabel(int label) {
  GfxStructure* s = open_structure();
  if (!s) return;
  GfxSegment* at = s->segments;
  while (at && at->label != label) at = at->next;
  if (!at) return;
  GfxSegment* seg = new_list_segment();
  if (!seg) return;
  seg->next = at->next;
  at->next = seg;
  s->current = seg;
  stop_list();
  GOPENST[OS_LIST] = static_cast<int>(seg->list);
  start_list(seg->list);
}

void glDeleteBetweenLabels(int label1, int label2) {
  GfxStructure* s = open_structure();
  if (!s) return;
  GfxSegment* at = s->segments;
  while (at && !(at->next && at->label == label1)) at = at->next;
  if (!at) return;
  GfxSegment* seg = new_list_segment();
  if (!seg) return;
  stop_list();
  GfxSegment* p = at->next;
  while (p && p->label != label2) {
    GfxSegment* next = p->next;
    // The segment in compilation has just been ended; its list may go.
    release_list(p->list);
    delete p;
    p = next;
  }
  at->next = seg;
  seg->next = p;
  s->current = seg;
  GOPENST[OS_LIST] = static_cast<int>(seg->list);
  start_list(seg->list);
}

void glClearLabel(int label) {
  GfxStructure* s = open_structure();
  if (!s) return;
  for (GfxSegment* seg = s->segments; seg && seg->next; seg = seg->next) {
    if (seg->label == label) {
      seg->label = 0;
      return;
    }
  }
}

void glExecuteStructure(int number) {
  if (!gfx_gl_ready()) return;
  for (GfxStructure* s = GSTRLIST.head; s; s = s->next) {
    if (s->number != number) continue;
    for (GfxSegment* seg = s->segments; seg; seg = seg->next)
      if (seg->list != 0) glCallList(seg->list);
  }
}

void inquire_open_structure(int& flag, int& number, int& list) {
  if (GOPENST[OS_OPEN]) {
    flag = 1;
    number = GOPENST[OS_NUMBER];
    list = GOPENST[OS_LIST];
  } else {
    flag = number = list = 0;
  }
}

void glInqStructureSpace(int number, int& kind) {
  if (GOPENST[OS_OPEN] && GOPENST[OS_NUMBER] == number) {
    kind = GOPENST[OS_SPACE];
    return;
  }
  GfxStructure* s = find_structure(number);
  kind = s ? s->space : 0;
}

void begin_primitive(int mode) {
  const bool gl = gfx_gl_ready();
  if (GPRIMST[PR_PENDING] && GPRIMST[PR_MODE] == mode && GPRIMST[PR_COUNT] < GFX_BATCH_MAX) {
    ++GPRIMST[PR_COUNT];
    return;
  }
  if (GPRIMST[PR_PENDING]) {
    GPRIMST[PR_MODE] = mode;
    if (gl) glEnd();
  } else {
    GPRIMST[PR_PENDING] = 1;
    GPRIMST[PR_MODE] = mode;
  }
  if (gl) glBegin(static_cast<GLenum>(mode));
  ++g_begin_count;
  GPRIMST[PR_COUNT] = 1;
}

void end_primitive() { end_pending(); }
void end_primitive_text() { end_pending(); }

void inq_primitive_pending(int& flag) { flag = GPRIMST[PR_PENDING]; }

void set_primitive_pending(int flag) {
  GPRIMST[PR_PENDING] = flag;
  if (flag == 0) GPRIMST[PR_MODE] = 0;
}

long long batch_begin_count() { return g_begin_count; }

void release_structures() {
  GfxStructure* s = GSTRLIST.head;
  while (s) {
    GfxStructure* next = s->next;
    GfxSegment* seg = s->segments;
    while (seg) {
      GfxSegment* n = seg->next;
      delete seg;
      seg = n;
    }
    delete s;
    s = next;
  }
  GSTRLIST = GfxStructList{};
  for (int& w : GOPENST) w = 0;
  GPRIMST[PR_PENDING] = GPRIMST[PR_MODE] = GPRIMST[PR_COUNT] = 0;
}

void init_structure_store() {}
void primitive_hook() {}
