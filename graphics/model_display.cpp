// The model display: part structures, node structure, part colours (see
// the header).
#include "graphics/model_display.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/messages.h"
#include "base/menus.h"
#include "base/view.h"
#include "edit/active_window.h"
#include "edit/kernel_neighbours.h"
#include "edit/standins_model_edit.h"
#include "edit/surf_shade.h"
#include "geometry/element_queries.h"
#include "geometry/surface_draw.h"
#include "graphics/element_draw.h"
#include "graphics/neighbours.h"
#include "graphics/node_draw.h"
#include "graphics/overlays.h"
#include "graphics/part_grouping.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"
#include "graphics/standard_views.h"
#include "graphics/standins_display.h"
#include "analysis/materials/property_table.h"
#include "graphics/structures.h"
#include "graphics/view_state.h"
#include "model/set_records.h"

int NOREPAINT = -1;

void init_module_list() {}
void free_module_list() {}

namespace {

constexpr int kPrimary[5] = {1521, 1522, 1524, 1525, 1526};
constexpr int kSaved[5] = {1534, 1535, 1537, 1538, 1539};

int clamp_count(int n, int cap) { return n < 0 ? 0 : (n > cap ? cap : n); }

bool transparent_part(int p) { return p >= 1 && p <= PART_SLOTS && PARTTRANSP[p] > 0.001f; }

void reset_previous_colours() {
  GATTR[1541] = GATTR[1542] = GATTR[1543] = 0;
  RESETGATTR();
}

void polygon_mode_from_options() {
  const int mode = (DISPOPT[4] == -1 || DISPOPT[4] == 0) ? 1 : 2;
  set_polygon_mode(mode);
}

std::string part_name(int p) {
  if (p < 1 || p > PART_SLOTS) return "";
  std::string s(PARTNAME[p], PARTNAME_LEN);
  while (!s.empty() && (s.back() == ' ' || s.back() == 0)) s.pop_back();
  return s;
}

// Points of line w: first and last index into LINEXYZ.
void line_range(const int* linepk, int w, int& first, int& last) {
  first = w == 1 ? 1 : IDIV1000(linepk[w - 1]) + 1;
  last = IDIV1000(linepk[w]);
  if (first < 1) first = 1;
  if (last > LPT_SLOTS) last = LPT_SLOTS;
}

void draw_line(int* linepk, float (*linexyz)[3], int w) {
  int first, last;
  line_range(linepk, w, first, last);
  if (last < first) return;
  if (first < last) {
    DRAWPOLYLINE(linexyz + 1, first, last);
  } else {
    const float four = 4.0f;
    DRAWCROSS(linexyz[first], GATTR[1521], four);
  }
}

int surface_style(int s) {
  if (SURFSTYLE == 0) return 2;
  if (SURFSTYLE == 1) return 1;
  return SURFREC[s][6] > 0 ? 2 : 1;
}

void set_status(int* nodeid, int node, int code) {
  if (node >= 1 && node <= clamp_count(NNODE, NODE_SLOTS))
    nodeid[node] = IDIV100(nodeid[node]) * 100 + code;
}
int status_of(const int* nodeid, int node) {
  if (node < 1 || node > clamp_count(NNODE, NODE_SLOTS)) return -1;
  return IMOD100(nodeid[node]);
}

// The colour of the elements of part p by the colouring mode.
void element_colour_mode(int p) {
  if (COLBYMAT == 1) {
    set_part_material_colour(p);
  } else if (COLBYSEC == 1) {
    const int s = PARTPROP[p];
    if (s < 1) {
      const int hl = PARTCAP;
      SETPARTCOLOR(hl);
    } else if (SECCOLON == 1) {
      SETPROPCOLOR(s);
    } else if (DISPOPT[3] == 1) {
      SETPARTCOLOR(p);
    }
  }
}

bool beam_like(int t) {
  return t == 1 || t == 11 || t == 12 || t == 13 || t == 18 || (t >= 21 && t <= 25) || t == 27;
}

}  // namespace

void SETPARTCOLOR(const int& n) {
  if (GATTR[1544] != -1) {
    for (int k = 0; k < 5; ++k) GATTR[kSaved[k]] = GATTR[kPrimary[k]];
    GATTR[1544] = -1;
  }
  const int c = (n >= 1 && n <= GATTR_SLOTS) ? GATTR[n] : 0;
  for (int slot : kPrimary) GATTR[slot] = c;
}

void RESTORECOLOR() {
  // Only a saved set is copied back: without one the colours stay.
  if (GATTR[1544] == -1)
    for (int k = 0; k < 5; ++k) GATTR[kPrimary[k]] = GATTR[kSaved[k]];
  GATTR[1544] = 1;
}

void BUILDPARTS() {
  const int nn = clamp_count(NNODE, NODE_SLOTS);
  if (SHOWEL == 1) {
    const int base = USEDONLY == 1 ? 10 : 0;
    for (int i = 1; i <= nn; ++i) NODEID[i] = IDIV100(NODEID[i]) * 100 + base;
  }
  if (FRAMESON == 0 || FRAMEBASE == 11000) {
    const int all = 0, shown_only = 1;
    if (nn > 0) ELEMSBYPART(ELEMREC, all);
    if (SHOWLN == 1 && NLINE > 0) GROUPLINES(LINEPK, FRAMESON == 1 ? shown_only : all);
    if (SHOWSF == 1 && NSURF > 0) GROUPSURFS(FRAMESON == 1 ? shown_only : all);
  }
  const int np = clamp_count(NPART, PART_SLOTS);
  int epos = 1, lpos = 1, spos = 1;
  int remembered_fill = GATTR[1524];
  bool fill_remembered = false;
  for (int p = 1; p <= np; ++p) {
    RESETGATTR();
    const int number = FRAMESON == 1 ? FRAMEBASE + p : part_structure_number(p);
    open_struct(number);
    if (transparent_part(p)) glSetStructureTransparent(1);
    polygon_mode_from_options();
    set_space_model();
    if (DISPOPT[3] == 1) SETPARTCOLOR(p);
    if (ISHADE[0] == 1) apply_colour_list();
    // Lines.
    const int nlines = (NLINE > 0 && SHOWLN == 1) ? PARTLNCNT[p] : 0;
    for (int k = 0; k < nlines; ++k, ++lpos) {
      const int w = LINEGRPLIST[lpos];
      if (w >= 1 && IMOD1000(LINEPK[w]) > 0) draw_line(LINEPK, LINEXYZ, w);
    }
    // Surfaces.
    const int nsurf = (NSURF > 0 && SHOWSF == 1) ? PARTSFCNT[p] : 0;
    for (int k = 0; k < nsurf; ++k, ++spos) {
      const int s = SURFGRPLIST[spos];
      if (s < 1 || SURFREC[s][1] <= 0) continue;
      if (ISHADE[0] == 1) {
        DRAWSURFSHADE(s, p);
      } else {
        const int zero = 0, style = surface_style(s);
        int n = s;
        DRAWSURF(n, zero, zero, p, style);
      }
    }
    // Elements.
    const int nel = (SHOWEL == 1 && nn > 0) ? PARTELCNT[p] : 0;
    if (nel > 0) {
      element_colour_mode(p);
      if (DISPOPT[4] == -1) set_colour(GATTR[1524]);
      if (DISPOPT[4] == 1 && ISHADE[0] != 1) set_marker_colour(GATTR[1524]);
      if (DISPOPT[4] == 2) {
        if (!fill_remembered) remembered_fill = GATTR[1524];
        fill_remembered = true;
        set_edge_colour(GATTR[1524]);
      }
    }
    const bool part_shown = PARTON[p] >= 1;
    defer_shell_outlines(true);
    for (int k = 0; k < nel; ++k, ++epos) {
      const int e = IWORK[epos];
      if (e < 1 || ELEMREC[e][0] <= 0) continue;
      const int pe = ELPART(ELCODE[e]);
      if (pe <= 0) continue;
      const int t = ELTYPE(ELCODE[e]);
      int n = ELNNODE(ELCODE[e]);
      if (n > 8) n = 8;
      const int* nodes = &ELEMREC[e][2];
      bool visible = part_shown;
      if (visible) {
        const int tt = t == 36 ? 2 : t;
        if (tt >= 0 && tt < 100 && TYPESHOWN[tt] == 1) {
          if (CLIPON == 1 || CLIPON == 3) {
            int r = -1;
            NODESINCLIP(n, nodes, r);
            if (FRAMESON == 1 && CLIPRECORD == 1 && ELEMCLIPFLAG) ELEMCLIPFLAG[e] = r == 1 ? 1 : 0;
            if (r != 1) visible = false;
          }
        } else {
          visible = false;
        }
      }
      if (visible) {
        for (int j = 0; j < n; ++j)
          if (status_of(NODEID, nodes[j]) != 2) set_status(NODEID, nodes[j], 1);
      } else {
        if (USEDONLY != 1) {
          for (int j = 0; j < n; ++j)
            if (status_of(NODEID, nodes[j]) == 0) set_status(NODEID, nodes[j], 10);
          const int o = ELEMREC[e][5];
          if ((t == 1 || t == 11 || t == 18) && status_of(NODEID, o) == 0) set_status(NODEID, o, 10);
        }
        if (part_shown) continue;
      }
      if (beam_like(t) && BEAMCOLMODE == 1) {
        const int k2 = PARTBEAMCOL[p];
        GATTR[1526] = GATTR[k2 > 0 && k2 <= GATTR_SLOTS ? k2 : PARTCAP];
      }
      draw_element_by_type(NODXYZ, ELEMREC, e, DISPOPT[2], true);
      if (!part_shown) continue;
      if (t == 1 || t == 11 || t == 18) {
        const int o = ELEMREC[e][5];
        if (status_of(NODEID, o) >= 0 && status_of(NODEID, o) != 2) set_status(NODEID, o, 1);
      } else if (t == 2 || t == 8 || t == 16 || t == 36) {
        if (DECKKIND == 2) {
          for (int j = 0; j < n; ++j) set_status(NODEID, nodes[j], 2);
        } else {
          const int first = t == 16 ? 2 : 3, rest = t == 16 ? 3 : 2;
          if (n >= 1 && status_of(NODEID, nodes[0]) != 2) set_status(NODEID, nodes[0], first);
          for (int j = 1; j < n; ++j)
            if (status_of(NODEID, nodes[j]) != 2) set_status(NODEID, nodes[j], rest);
        }
      }
    }
    defer_shell_outlines(false);
    close_struct();
  }
  if (DISPOPT[3] == 1) RESTORECOLOR();
  if (DISPOPT[4] == 2 && fill_remembered) GATTR[1524] = remembered_fill;
}

void REDRAWMODEL() {
  const int hold = 1, release = 0;
  set_flush_hold(hold);
  const int saved_hilite = IHILITE;
  int open = 0, number = 0, list = 0;
  inquire_open_structure(open, number, list);
  const bool highlight_open = HLSTATE == 1 || (open && number == STRUCT_HIGHLIGHT);
  const bool checks_open = CHKOPEN == 1 || (open && number == STRUCT_CHECK_MARKS);
  if (highlight_open) {
    close_highlight();
    IHILITE = 0;
  }
  if (checks_open) close_struct();
  inquire_open_structure(open, number, list);
  if (open) close_struct();
  mark_scene_changed();
  if (KEEPSTRUCT != 1) empty_scene_struct();
  build_axis_triad();
  if (KEEPSTRUCT != 1) delete_part_structs();
  if (ISHADE[0] == 1) {
    LASTFILLCOL = -1;
    LASTSOLIDCOL = -1;
    const int np = clamp_count(NPART, PART_SLOTS);
    for (int p = 1; p <= np; ++p)
      if (PARTON[p] == 1 && transparent_part(p)) {
        BLENDON = 1;
        const int on = 1;
        set_blending(on);
        break;
      }
  }
  reset_previous_colours();
  if (ISHADE[0] == 1 && SHOWEL == 1) ELEMNORMALS(NODXYZ, ELEMREC);
  const int saved_idraw = IDRAW;
  BUILDPARTS();
  redraw_profiles();
  redraw_addenda();
  redraw_ctrl_curves();
  redraw_dfe_parts();
  IDRAW = -1;
  DRAWNODES();
  IDRAW = saved_idraw;
  if (DISPOPT[8] == 1 && SHNODLIST.count > 0) {
    open_shared_node_list();
    const int white = 15;
    const float size = 5.0f;
    const int count = SHNODLIST.count < ACTWIN_NODE_SLOTS ? SHNODLIST.count : ACTWIN_NODE_SLOTS;
    for (int k = 1; k <= count; ++k) {
      const int node = SHNODLIST.node[k];
      if (status_of(NODEID, node) < 0 || status_of(NODEID, node) == 10) continue;
      DRAWSQUARE(NODXYZ[node], white, size);
    }
    close_struct();
  }
  apply_shading_mode();
  const int np = clamp_count(NPART, PART_SLOTS);
  for (int p = 1; p <= np; ++p)
    if (PARTON[p] == 1) {
      const int s = part_structure_number(p);
      post_struct(s);
    }
  const int nodes = STRUCT_NODES;
  post_struct(nodes);
  if (DISPOPT[8] == 1) post_shared_node_list();
  show_current_label();
  draw_beads();
  rebuild_node_pair_symbols();
  if (INTFMODE == 1)
    DRAWIFA(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC);
  else if (NOREPAINT == -1)
    redraw_graphics();
  IHILITE = saved_hilite;
  if (saved_hilite == 1 && highlight_open) open_highlight();
  if (checks_open) begin_check_marks();
  set_flush_hold(release);
}

void CALLREDRAW() { REDRAWMODEL(); }
void CALLREDRAW2() { REDRAWMODEL(); }

void DRAWLINES(const int& count, int* linepk, float (*linexyz)[3]) {
  int previous = 0;
  bool opened = false;
  const int n = clamp_count(count, LINE_SLOTS);
  for (int i = 1; i <= n; ++i) {
    const int b = IMOD1000(linepk[i]);
    if (b <= 0 || b > PART_SLOTS) continue;
    if (b != previous) {
      RESETGATTR();
      if (opened) close_struct();
      const int number = FRAMESON == 1 ? FRAMEBASE + b : part_structure_number(b);
      open_struct(number);
      opened = true;
      previous = b;
    }
    int first, last;
    line_range(linepk, i, first, last);
    if (last - first >= 500) {
      char args[64];
      std::snprintf(args, sizeof args, "%d,%s", i, part_name(b).c_str());
      print_msg(102702, args);
    }
    if (DISPOPT[3] == 1) SETPARTCOLOR(b);
    draw_line(linepk, linexyz, i);
  }
  if (opened) close_struct();
  if (DISPOPT[3] == 1) RESTORECOLOR();
}

int DRAWPART(int* linepk, float (*linexyz)[3], int* nodeid, float (*nodxyz)[3],
             int (*elemrec)[ELEMREC_WORDS], const int& part, const int& mode) {
  const int p = part;
  if (mode == 2 || mode == 3) mark_scene_changed();
  if (PARTDRAWON == -1) return -1;
  if (p < 1 || p > PART_SLOTS) return 1;
  const int c = GATTR[p];
  reset_previous_colours();
  if (mode == 1 || mode == -1) {
    if (FRAMESON == 1) {
      rebuild_frame_structures();
    } else if (IHILPRT != 1) {
      post_visible_parts();
      if (NOREPAINT == -1) redraw_graphics();
    }
    if (FRAMESON == 1 || IHILPRT != 1) {
      if (mode == -1) {
        GATTR[p] = c;
        SETPARTCOLOR(p);
      }
      return 1;
    }
  }
  const bool hl_mode = mode == 0 || mode == 3;
  if (mode == 1 || mode == 2) {
    if (COLBYMAT == 1 && PARTMAT[p] > 0) {
      if (MATCOLON == 1)
        SETMATCOLOR(PARTMAT[p]);
      else if (DISPOPT[3] == 1)
        SETPARTCOLOR(p);
    } else {
      SETPARTCOLOR(p);
    }
  } else if (hl_mode) {
    if (COLBYMAT == 1 || COLBYSEC == 1) GATTR[PARTCAP] = 15;
    const int hl = PARTCAP;
    SETPARTCOLOR(hl);
  } else if (mode == -1) {
    GATTR[p] = 0;
    SETPARTCOLOR(p);
  }
  const int saved_idraw = IDRAW;
  IDRAW = 1;
  const int number = part_structure_number(p);
  if (mode == 2 || mode == 3) {
    open_struct(number);
    empty_struct(number);
  } else if (IHILPRT == -1) {
    begin_highlight();
  }
  polygon_mode_from_options();
  if (SHOWLN > 0) {
    const int nl = clamp_count(NLINE, LINE_SLOTS);
    for (int w = 1; w <= nl; ++w)
      if (IMOD1000(linepk[w]) == p) draw_line(linepk, linexyz, w);
  }
  if (ISHADE[0] == 1) apply_colour_list();
  if (SHOWSF > 0) {
    const int ns = clamp_count(NSURF, SURF_SLOTS);
    const int colour = hl_mode ? PARTCAP : (mode == -1 ? 0 : p);
    for (int s = 1; s <= ns; ++s) {
      if (SURFREC[s][1] != p) continue;
      const int zero = 0, style = surface_style(s);
      int n = s;
      DRAWSURF(n, zero, zero, colour, style);
    }
  }
  if (SHOWEL != 0) {
    const int ne = clamp_count(NELEM, ELEM_SLOTS);
    for (int e = 1; e <= ne; ++e) {
      if (elemrec[e][0] <= 0 || ELPART(ELCODE[e]) != p) continue;
      if ((mode == 1 || mode == 2) && COLBYSEC == 1) {
        int s = element_section_index(elemrec, e, p);
        if (s < 1) {
          const int hl = PARTCAP;
          SETPARTCOLOR(hl);
        } else if (SECCOLON == 1) {
          if (s > NPROP) {
            char args[64];
            std::snprintf(args, sizeof args, "%d,%s", s, part_name(p).c_str());
            print_msg(102730, args);
            s = 0;
          }
          SETPROPCOLOR(s);
        } else if (DISPOPT[3] == 1) {
          SETPARTCOLOR(p);
        }
      }
      DRAWELEM(nodxyz, elemrec, ELCODE, e);
    }
  }
  (void)nodeid;
  if (mode == 2 || mode == 3) {
    close_struct();
    if (IHILPRT == -1) {
      post_visible_parts();
      if (NOREPAINT == -1) redraw_graphics();
    }
  } else {
    if (NOREPAINT == -1) redraw_graphics();
    if (IHILPRT == -1) end_highlight();
  }
  IDRAW = saved_idraw == 1 ? 1 : -1;
  if (hl_mode && (COLBYMAT == 1 || COLBYSEC == 1)) GATTR[PARTCAP] = 15;
  if (mode == -1) {
    GATTR[p] = c;
    SETPARTCOLOR(p);
  }
  return 1;
}

void DRAWPART(const int& part, const int& mode) {
  DRAWPART(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, part, mode);
}

void REDRAWPART(const int& part, const int& mode) {
  DRAWPART(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, part, mode);
}

void DRAWFRAMEMODEL(int*, float (*)[3], int*, const float* framexyz,
                    int (*)[ELEMREC_WORDS]) {
  if (FRAMESON == 1 && CLIPON == 1 && framexyz) {
    const int count = ACTWINNODES.count < ACTWIN_NODE_SLOTS ? ACTWINNODES.count : ACTWIN_NODE_SLOTS;
    for (int k = 1; k <= count; ++k) {
      const int node = ACTWINNODES.node[k];
      if (node >= 1 && node <= NODE_SLOTS) ACTWINGROW(framexyz, node);
    }
    std::memcpy(CLIPBOX, ACTWINEXT, sizeof CLIPBOX);
  }
  if (ISHADE[0] == 1) {
    LASTFILLCOL = -1;
    LASTSOLIDCOL = -1;
    const int np = clamp_count(NPART, PART_SLOTS);
    int first = 0;
    for (int p = 1; p <= np && !first; ++p)
      if (PARTON[p] == 1 && transparent_part(p)) first = p;
    if (first) {
      BLENDON = 1;
      const int on = 1;
      set_blending(on);
      for (int p = 1; p <= np; ++p)
        if (PARTON[p] == 1) {
          const int number = FRAMEBASE + p;
          open_struct(number);
          close_struct();
        }
    }
  }
  reset_previous_colours();
  if (SHOWEL == 1) BUILDPARTS();
  DRAWNODES();
}

void REBUILDDISPLAY() {
  if (INTFMODE == 1) {
    for (int k = 0; k <= NINTF; ++k) {
      const int number = 10000 + k;
      delete_struct(number);
    }
    return;
  }
  NOREPAINT = 1;
  REDRAWMODEL();
  NOREPAINT = -1;
}

void SETSHADECOLOR(const int& part) {
  const int fill = GATTR[1524];
  if (BLENDON == 1) {
    if (transparent_part(part))
      apply_transparent_material();
    else
      apply_colour_list();
    LASTFILLCOL = fill;
    return;
  }
  if (fill != LASTFILLCOL) apply_colour_list();
  LASTFILLCOL = fill;
}
