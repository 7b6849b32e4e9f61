// The part summary window.
#include "app/part_summary.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/button_list.h"
#include "app/dialog_builder.h"
#include "app/messages.h"
#include "app/window_state.h"
#include "app/part_list.h"
#include "model/part_ops.h"
#include "model/parts_messages.h"
#include "model/store.h"

DialogLayout* SUMMARYDLG = nullptr;
Fl_Window* SUMMARYWIN = nullptr;
int SUMMARYOPEN = 0;

namespace {

char g_title[64];

void summary_closed(Fl_Widget*, void*) { close_part_summary(); }

// Forgets the window (deleted once its callback has returned) and frees the
// layout.
void destroy_summary() {
  if (SUMMARYWIN) {
    Fl_Window* w = SUMMARYWIN;
    SUMMARYWIN = nullptr;
    w->hide();
    if (SUMMARYDLG && SUMMARYDLG->built == w) {
      Fl::release_widget_pointer(SUMMARYDLG->built);
      SUMMARYDLG->built = nullptr;
    }
    Fl::delete_widget(w);
  }
  delete SUMMARYDLG;
  SUMMARYDLG = nullptr;
}

void redraw_part_normally(int p) {
  if (p < 1 || p > std::min(NPART, PART_SLOTS)) return;
  int mode = 10;
  SHOWPART(p, mode);
}

Fl_Box* summary_label(int x, int y, const char* text) {
  fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
  const int w = static_cast<int>(fl_width(text)) + 6;
  auto* box = new (std::nothrow) Fl_Box(FL_NO_BOX, x, y, w, 24, nullptr);
  if (!box) return nullptr;
  box->copy_label(text);
  box->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  if (SUMMARYWIN) SUMMARYWIN->add(box);
  return box;
}

}  // namespace

void add_summary_row(const char* text, int value, int k) {
  if (!summary_label(10, 20 * k + 10, text ? text : "")) {
    std::puts("MEMORY ALLOC FAILED");
    return;
  }
  if (value != -1) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    if (!summary_label(150, 20 * k + 10, digits)) std::puts("MEMORY ALLOC FAILED");
  }
}

void show_part_summary(int x, int y, int r) {
  destroy_summary();
  set_busy_lamp();
  if (SUMMARYOPEN == 1) redraw_part_normally(LISTROWSEL + 1);
  const int p = r + 1;
  int s[PST_COUNT] = {};
  PARTSTATS(p, s);

  std::string name;
  if (p >= 1 && p <= PART_SLOTS)
    for (int k = 0; k < PARTNAME_LEN; ++k) name += PARTNAME[p][k] ? PARTNAME[p][k] : ' ';
  while (!name.empty() && name.back() == ' ') name.pop_back();
  std::snprintf(g_title, sizeof g_title, "%s Summary", name.c_str());

  SUMMARYDLG = new (std::nothrow) DialogLayout("part_summary.dlg");
  if (!SUMMARYDLG || build_dlg_layout(SUMMARYDLG, 0, 110, 1) != 1 || !SUMMARYDLG->window()) {
    if (SUMMARYDLG) Fl_Group::current(nullptr);
    delete SUMMARYDLG;
    SUMMARYDLG = nullptr;
    print_msg(MSG_PARTS_NO_DIALOG, "part_summary.dlg");
    set_ready_lamp();
    return;
  }
  SUMMARYWIN = SUMMARYDLG->window()->as_window();
  SUMMARYWIN->copy_label(g_title);

  int k = 0;
  char text[128];
  if (s[PST_LINES] > 0) add_summary_row("No. of Lines:", s[PST_LINES], k++);
  if (s[PST_SURFACES] > 0) add_summary_row("No. of Surfaces:", s[PST_SURFACES], k++);
  if (s[PST_ELEMENTS] > 0) {
    add_summary_row("No. of Elements:", s[PST_ELEMENTS], k++);
    static const struct {
      int entry;
      const char* text;
    } kinds[] = {{PST_BEAMS, "Beams/Bars"},        {PST_NODALRB, "Nodal Rigid Body"},
                 {PST_RBE3, "Rbe3s"},              {PST_SPOTWELDS, "Spotwelds"},
                 {PST_PLOTELS, "Plotels"},         {PST_QUADS, "Quad. Elements"},
                 {PST_TRIAS, "Tria. Element"},     {PST_SHELL8, "Quad8. Elements"},
                 {PST_SHELL6, "Tria6. Elements"},  {PST_HEXAS, "hexagons"},
                 {PST_WEDGES, "Wedges"},           {PST_TETRAS, "Tetrahedron"},
                 {PST_SPRINGS, "Springs"},         {PST_MASSES, "Mass(es)"},
                 {PST_CSYS, "Coordinates"},        {PST_RODS, "Crods"},
                 {PST_TUBES, "Ctubes"},            {PST_PARTRUNNERS, "Part Runners"},
                 {PST_COLDRUNNERS, "Cold Runners"}, {PST_HOTRUNNERS, "Hot Runners"},
                 {PST_CONNECTORS, "Connetcors"},   {PST_TSHELLS, "Thick Shell"},
                 {PST_DRAWBEADS, "Drawbeads"}};
    for (const auto& kind : kinds)
      if (s[kind.entry] > 0) {
        std::snprintf(text, sizeof text, "    %8d %s", s[kind.entry], kind.text);
        add_summary_row(text, -1, k++);
      }
    add_summary_row("Min Elem. No.", s[PST_MINEID], k++);
    add_summary_row("Max Elem. No.", s[PST_MAXEID], k++);
  }
  if (s[PST_NODES] > 0) {
    add_summary_row("No. of Nodes:", s[PST_NODES], k++);
    add_summary_row("Min Node. No.", s[PST_MINNID], k++);
    add_summary_row("Max Node. No.", s[PST_MAXNID], k++);
  }
  if (k == 0) add_summary_row("There is NOTHING.", -1, k++);

  char field[PARTNAME_LEN + 1] = {};
  const int mat = p >= 1 && p <= PART_SLOTS ? PARTMAT[p] : 0;
  GETMATNAME(mat, field, PARTNAME_LEN);
  std::snprintf(text, sizeof text, "Material:  %.8s", field);
  add_summary_row(text, -1, k++);
  const int prop = p >= 1 && p <= PART_SLOTS ? PARTPROP[p] : 0;
  if (prop < 1) {
    add_summary_row("Element Property:  Not Defined", -1, k++);
  } else {
    float thickness = -1;
    std::fill(field, field + PARTNAME_LEN + 1, '\0');
    GETPROPINFO(prop, field, thickness, PARTNAME_LEN);
    std::snprintf(text, sizeof text, "Element Property: %.8s", field);
    add_summary_row(text, -1, k++);
    if (thickness > 0)
      std::snprintf(text, sizeof text, "Thickness: %f", thickness);
    else
      std::snprintf(text, sizeof text, "Thickness: %s", "Not Defined");
    add_summary_row(text, -1, k++);
  }
  SUMMARYOPEN = 1;

  if (Fl_Widget* sep = find_layout_control(SUMMARYDLG, "ID_LABEL")) sep->position(0, 20 * k + 23);
  if (Fl_Widget* ok = find_layout_control(SUMMARYDLG, "ID_OK")) {
    ok->position(20, 20 * k + 30);
    ok->callback(summary_closed);
  }
  SUMMARYWIN->callback(summary_closed);
  SUMMARYWIN->end();
  SUMMARYWIN->size(SUMMARY_WIDTH, 20 * k + 55);
  SUMMARYWIN->position(x, y + 2);
  SUMMARYWIN->set_modal();
  set_ready_lamp();
  SUMMARYWIN->show();
}

void close_part_summary() {
  if (!SUMMARYWIN) return;
  redraw_part_normally(LISTROWSEL + 1);
  if (PARTLIST && LISTROWSEL >= 0 && LISTROWSEL < button_list_count(PARTLIST)) {
    set_button_item_label_color(PARTLIST, LISTROWSEL,
                                static_cast<int>(part_palette_color(LISTROWSEL + 1)));
    set_button_item_color(PARTLIST, LISTROWSEL, TOOLKIT_BLACK);
  }
  SUMMARYOPEN = 0;
  destroy_summary();
  set_ready_lamp();
}
