// The mesh quality summary window.
#include "app/mesh_quality.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <cmath>
#include <cstdio>

#include "app/dialog_builder.h"
#include "app/frame_services.h"

namespace {

DialogLayout* g_summary = nullptr;

void set_text(const char* id, const char* text) {
  if (Fl_Widget* w = find_layout_control(g_summary, id)) w->copy_label(text);
}

}  // namespace

void mesh_quality_share_texts(const MeshQualityCounts& c, char* first, char* second, char* failing) {
  const int total = c.words[0];
  double s1 = 0, s2 = 0, sf = 0;
  if (total != 0) {
    const double r = std::round(static_cast<double>(c.words[1]) / total * 1000.0);
    s1 = r / 10.0;
    s2 = (1000.0 - r) / 10.0;
    sf = static_cast<double>(c.words[3]) / total * 100.0;
  }
  std::snprintf(first, 24, "%d (%5.1f%%)", c.words[1], s1);
  std::snprintf(second, 24, "%d (%5.1f%%)", c.words[2], s2);
  std::snprintf(failing, 24, "%d (%5.1f%%)", c.words[3], sf);
}

void mesh_quality_summary_dlg(const MeshQualityCounts& counts) {
  if (g_summary) return;
  auto* layout = new DialogLayout("uidf_meshqualitycheck.dlg");
  if (build_dlg_layout(layout, 0, 110, 1) != 1 || !layout->window()) {
    delete layout;
    return;
  }
  g_summary = layout;
  Fl_Group* win = layout->window();

  char total[24], first[24], second[24], failing[24];
  std::snprintf(total, sizeof total, "%d", counts.words[0]);
  mesh_quality_share_texts(counts, first, second, failing);
  set_text("ID_LABEL3", total);
  set_text("ID_LABEL5", first);
  set_text("ID_LABEL7", second);
  set_text("ID_LABEL10", failing);

  // One row per criterion: its caption as wide as the text, its count.
  win->begin();
  fl_font(FL_HELVETICA, 12);
  for (int i = 0; i < 12; ++i) {
    const int y = 195 + 30 * i;
    const int w = static_cast<int>(fl_width(MESH_QUALITY_CRITERIA[i]) + 0.5);
    auto* caption = new Fl_Box(20, y, w, 15, MESH_QUALITY_CRITERIA[i]);
    caption->labelsize(12);
    caption->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    char n[24];
    std::snprintf(n, sizeof n, "%d", counts.words[4 + i]);
    auto* count = new Fl_Box(200, y, 80, 15);
    count->copy_label(n);
    count->labelsize(12);
    count->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  }
  win->end();

  win->resize(win->x(), win->y(), 300, 575);
  win->position(0, 110);
  Fl_Widget* ok = find_layout_control(layout, "ID_OK");
  if (Fl_Window* w = win->as_window()) {
    w->set_modal();
    w->show();
  }
  for (bool done = false; !done;) {
    Fl::wait(0.1);
    while (Fl_Widget* w = Fl::readqueue())
      if (w == ok || w == win) done = true;
    if (!ok) done = true;  // nothing could end it
  }
  delete layout;
  g_summary = nullptr;
}

DialogLayout* mesh_quality_layout() { return g_summary; }

void frame::show_mesh_quality_summary(const int* stats) {
  MeshQualityCounts counts{};
  for (int k = 0; k < 16; ++k) counts.words[k] = stats[k];
  mesh_quality_summary_dlg(counts);
}
