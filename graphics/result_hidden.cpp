// Hidden-surface drawing of a result frame.
#include "graphics/result_hidden.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "blank/blank_engineering.h"
#include "geometry/sort_box_frame.h"
#include "graphics/overlays.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/view_state.h"
#include "model/kernel_utils.h"
#include "model/result_element.h"

namespace {

// The variable's value in text, cut to length - 1 characters.
void env_text(const char* name, char* text, int length) {
  const char* v = std::getenv(name);
  text[0] = '\0';
  if (!v || length < 1) return;
  std::strncpy(text, v, size_t(length - 1));
  text[length - 1] = '\0';
}

}  // namespace

void draw_result_hidden(const int (*elements)[ELEMREC_WORDS], const float (*positions)[3],
                        const void*) {
  int first = -1;
  char value[9];
  env_text("KESTROVA_HLHSR", value, sizeof value);
  HIDDENON = std::strncmp(value, "YES", 3) == 0 || std::strncmp(value, "yes", 3) == 0 ? 1 : 0;
  float work[30] = {};
  const int ne = NELEM < ELEM_SLOTS ? NELEM : ELEM_SLOTS;
  if (HIDDENON == 1) {
    if (FRAMEBASE == 0) {
      delete_part_structs();
      FRAMEBASE = 1000;
    }
    IDRAW = 1;
    int part = -1;
    for (int e = 1; e <= ne; ++e) {
      const int p = ELPART(ELCODE[e]);
      if (p != part) {
        RESETGATTR();
        if (first != -1)
          close_struct();
        else
          first = 0;
        const int number = FRAMEBASE + p;
        open_struct(number);
        part = p;
      }
      draw_result_element(e, elements, positions, work);
    }
    IDRAW = -1;
    if (first == 0) close_struct();
    return;
  }
  // Painter's order: the shells of the shown parts by their depth range.
  std::vector<float> lo, hi;
  std::vector<int> index;
  for (int e = 1; e <= ne; ++e) {
    const int p = ELPART(ELCODE[e]);
    if (p < 1 || p > PART_SLOTS || PARTON[p] == 0 || ELTYPE(ELCODE[e]) != 4) continue;
    float a = 100000.0f, b = -100000.0f;
    const int nn = ELNNODE(ELCODE[e]);
    // The element's nodes from word 2 of its record.
    for (int k = 0; k < nn && k < ELEMREC_WORDS - 2; ++k) {
      const float d = DOTPROD(positions[elements[e][2 + k]], VIEWAXES[2]);
      if (d < a) a = d;
      if (d > b) b = d;
    }
    lo.push_back(a);
    hi.push_back(b);
    index.push_back(e);
  }
  const int k = int(index.size());
  if (k < 1) return;
  heap_sort_keys(k, lo.data(), hi.data(), index.data());
  int status = 0;
  draw_depth_sorted_shells(k, lo.data(), hi.data(), index.data(), elements, positions, status,
                           work);
}
