// The Operation page of the curve editor.
#include "autosetup/curves/curve_operation.h"

#include <cmath>
#include <initializer_list>
#include <cstdio>
#include <cstring>

#include "autosetup/curves/curve_canvas.h"
#include "autosetup/curves/curve_data.h"
#include "autosetup/curves/curve_dialog.h"
#include "base/setup_windows.h"

CeClassRecord CgCrvOpr::class_record{"CgCrvOpr", CE_NO_SCHEMA, nullptr, &CgWnd::class_record, nullptr};

namespace {

const char* const GROUPS[] = {"ID_GRP_FUNC_TRANS", "ID_GRP_FUNC_SCALE", "ID_GRP_FUNC_NEGATE", "ID_GRP_FUNC_SWITCH"};
const char* const ENTRIES_TEXT[] = {"Translate", "Scale", "Negate", "Switch X-Y"};
// (e^2 - 1) x 100: engineering percent of a true strain of 2.
const double STRAIN_LIMIT = (std::exp(2.0) - 1) * 100;

CgCrvOpr& self(CgWnd& w) { return static_cast<CgCrvOpr&>(w); }
void geometry(void* w, int* r) { SETUPWNDSVC.widget_geometry(w, r); }

void on_choice(CgWnd& w) {
  self(w).show_chosen_group();
  update_wnd_controls(w);
}
void on_apply(CgWnd& w) { self(w).apply_curve_operation(); }
void on_true(CgWnd& w) { self(w).switch_strain(1); }
void on_engineering(CgWnd& w) { self(w).switch_strain(0); }

const CgMsgMapEntry ENTRIES[] = {
    cg_on("ID_CHOICE1", on_choice),           cg_on("ID_BTN_FUNC_APP1", on_apply),
    cg_on("ID_BTN_FUNC_APP2", on_apply),      cg_on("ID_BTN_FUNC_APP3", on_apply),
    cg_on("ID_BTN_FUNC_APP4", on_apply),      cg_on("ID_RADIO_TRUE_STRAIN", on_true),
    cg_on("ID_RADIO_ENGINEERING", on_engineering), cg_end(),
};

void set_text(CgWnd& w, const char* id, const char* text) {
  if (void* i = find_ctrl(w, id)) SETUPWNDSVC.set_widget_text(i, text);
}

bool read_number(CgWnd& w, const char* id, double& v) {
  void* i = find_ctrl(w, id);
  return i && std::sscanf(SETUPWNDSVC.widget_text(i), "%lf", &v) == 1;
}

// The entry text chosen, or "".
const char* chosen_text(CgWnd& w) {
  void* c = find_ctrl(w, "ID_CHOICE1");
  int found = 0;
  const long code = c ? SETUPWNDSVC.choice_code(c, &found) : 0;
  return found && code >= 0 && code < 4 ? ENTRIES_TEXT[code] : "";
}

int chosen_index(CgWnd& w) {
  void* c = find_ctrl(w, "ID_CHOICE1");
  int found = 0;
  const long code = c ? SETUPWNDSVC.choice_code(c, &found) : 0;
  return found ? int(code) : 0;
}

struct Box {
  double xmin = 1e10, xmax = -1e10, ymin = 1e10, ymax = -1e10;
};

Box bounds(const CePtrList& pts) {
  Box b;
  for (CePtrNode* n = pts.head(); n; n = n->next) {
    const auto* p = static_cast<const CePoint2d*>(n->data);
    b.xmin = std::fmin(b.xmin, p->x);
    b.xmax = std::fmax(b.xmax, p->x);
    b.ymin = std::fmin(b.ymin, p->y);
    b.ymax = std::fmax(b.ymax, p->y);
  }
  return b;
}

// The forming-limit range check of a moved or scaled box.
bool flc_outside(double x0, double x1, double y0, double y1) {
  const double lx = true_strain_mode ? 2 : STRAIN_LIMIT, ly = true_strain_mode ? 2 : STRAIN_LIMIT;
  return x0 < -lx || x1 > lx || y0 < -1e-12 || y1 > ly;
}

bool beyond_mark(double x0, double x1, double y0, double y1) {
  return x0 <= -1e10 || y0 <= -1e10 || x1 >= 1e10 || y1 >= 1e10;
}

void message(const char* text) { show_message_box(text, nullptr, MB_SET_OK, MB_OK); }

}  // namespace

const CgMsgMap CgCrvOpr::message_map{&CgWnd::message_map, ENTRIES};

CgCrvOpr::CgCrvOpr(CgWnd* p) : CgWnd(p) { set_dlg_template(*this, "PROC_CURVE_OPERATION", 1); }

const CeClassRecord* CgCrvOpr::get_runtime_class() const { return &class_record; }
const CgMsgMap* CgCrvOpr::get_message_map() const { return &message_map; }

int CgCrvOpr::on_init() {
  if (!widget) return 0;
  void* choice = find_ctrl(*this, "ID_CHOICE1");
  if (choice) {
    for (int i = 0; i < 4; ++i) SETUPWNDSVC.choice_add(choice, ENTRIES_TEXT[i], i);
    SETUPWNDSVC.set_widget_value(choice, 0);
  }
  set_text(*this, "ID_INP_FUNC_SCALE_X", "1.0");
  set_text(*this, "ID_INP_FUNC_SCALE_Y", "1.0");
  set_text(*this, "ID_INP_FUNC_TRANS_X", "0.0");
  set_text(*this, "ID_INP_FUNC_TRANS_Y", "0.0");
  if (void* r = find_ctrl(*this, "ID_RAD_FUNC_NEGATE_X")) SETUPWNDSVC.set_widget_value(r, 1);
  if (void* r = find_ctrl(*this, "ID_RAD_FUNC_NEGATE_Y")) SETUPWNDSVC.set_widget_value(r, 0);
  int t[4];
  geometry(find_ctrl(*this, GROUPS[0]), t);
  for (int i = 1; i < 4; ++i)
    if (void* g = find_ctrl(*this, GROUPS[i])) {
      int r[4];
      geometry(g, r);
      SETUPWNDSVC.resize_widget(g, t[0], t[1], r[2], r[3]);
      SETUPWNDSVC.show_widget(g, 0);
    }
  if (void* g = find_ctrl(*this, GROUPS[0])) SETUPWNDSVC.show_widget(g, 1);
  int c[4];
  geometry(choice, c);
  choice_height = c[3];
  for (int i = 0; i < 4; ++i) {
    int r[4];
    geometry(find_ctrl(*this, GROUPS[i]), r);
    group_heights[i] = r[3];
  }
  int s[4];
  geometry(find_ctrl(*this, "ID_GRP_STRAIN_TYPE"), s);
  group_heights[4] = s[3];
  gap = t[1] - c[1] - choice_height;
  CgCrvDlg* d = crv_dlg_of(this);
  if (d && d->kind == CURVE_FLC && true_strain_mode) convert_strain_points(*this);
  update_wnd_controls(*this);
  return 1;
}

void CgCrvOpr::on_update_controls() {
  CgCrvDlg* d = crv_dlg_of(this);
  void* choice = find_ctrl(*this, "ID_CHOICE1");
  if (d && d->kind != CURVE_GENERAL && choice) {
    if (d->kind == CURVE_TIME || d->kind == CURVE_TEMPERATURE) {
      SETUPWNDSVC.choice_remove(choice, "Switch X-Y");
      if (void* r = find_ctrl(*this, "ID_RAD_FUNC_NEGATE_X")) {
        SETUPWNDSVC.set_widget_value(r, 0);
        SETUPWNDSVC.activate_widget(r, 0);
      }
      if (void* r = find_ctrl(*this, "ID_RAD_FUNC_NEGATE_Y")) SETUPWNDSVC.set_widget_value(r, 1);
    } else if (d->kind == CURVE_FLC || d->kind == CURVE_SSC) {
      SETUPWNDSVC.choice_remove(choice, "Negate");
      SETUPWNDSVC.choice_remove(choice, "Switch X-Y");
    }
  }
  void* strain = find_ctrl(*this, "ID_GRP_STRAIN_TYPE");
  if (strain) {
    const bool flc = d && d->kind == CURVE_FLC;
    SETUPWNDSVC.show_widget(strain, flc);
    if (flc) {
      if (void* r = find_ctrl(*this, "ID_RADIO_TRUE_STRAIN")) SETUPWNDSVC.set_widget_value(r, true_strain_mode == 1);
      if (void* r = find_ctrl(*this, "ID_RADIO_ENGINEERING")) SETUPWNDSVC.set_widget_value(r, true_strain_mode != 1);
    }
  }
  int c[4];
  geometry(choice, c);
  if (choice && c[3] != choice_height) {
    SETUPWNDSVC.resize_widget(choice, c[0], c[1], c[2], choice_height);
    if (void* l = find_ctrl(*this, "ID_LAB_MODE")) {
      int r[4];
      geometry(l, r);
      SETUPWNDSVC.resize_widget(l, r[0], c[1], r[2], choice_height);
    }
    const int top = c[1] + choice_height + gap;
    for (int i = 0; i < 4; ++i)
      if (void* g = find_ctrl(*this, GROUPS[i])) {
        int r[4];
        geometry(g, r);
        SETUPWNDSVC.resize_widget(g, r[0], top, r[2], group_heights[i]);
      }
    if (strain) {
      const int below = std::strcmp(chosen_text(*this), "Negate") == 0 ? group_heights[2] : group_heights[0];
      int r[4];
      geometry(strain, r);
      SETUPWNDSVC.resize_widget(strain, r[0], top + below + 20, r[2], group_heights[4]);
    }
  }
  if (widget) SETUPWNDSVC.redraw_widget(widget);
}

void CgCrvOpr::show_chosen_group() {
  const int chosen = chosen_index(*this);
  for (int i = 0; i < 4; ++i)
    if (void* g = find_ctrl(*this, GROUPS[i])) SETUPWNDSVC.show_widget(g, i == chosen);
}

void CgCrvOpr::apply_curve_operation() {
  CgCrvDlg* d = crv_dlg_of(this);
  CePtrList* pts = d && d->canvas ? &d->canvas->points : nullptr;
  if (pts) {
    const bool flc = d->kind == CURVE_FLC;
    const Box b = bounds(*pts);
    switch (chosen_index(*this)) {
      case 0: {
        double dx, dy;
        if (!read_number(*this, "ID_INP_FUNC_TRANS_X", dx) || !read_number(*this, "ID_INP_FUNC_TRANS_Y", dy)) break;
        if (flc && flc_outside(b.xmin + dx, b.xmax + dx, b.ymin + dy, b.ymax + dy)) {
          message("Curve data exceeds the boundary.");
          break;
        }
        if (beyond_mark(b.xmin + dx, b.xmax + dx, b.ymin + dy, b.ymax + dy)) {
          message("Curve data beyond the mark");
          break;
        }
        for (CePtrNode* n = pts->head(); n; n = n->next) {
          auto* p = static_cast<CePoint2d*>(n->data);
          p->x += dx;
          p->y += dy;
        }
        dispatch_wnd_cmd(parent, "IDC_OPERATION_", 1);
        break;
      }
      case 1: {
        double sx, sy;
        if (!read_number(*this, "ID_INP_FUNC_SCALE_X", sx) || !read_number(*this, "ID_INP_FUNC_SCALE_Y", sy)) break;
        if (std::fabs(sx) <= 1e-12 || std::fabs(sy) <= 1e-12) {
          message("Zero scale is not allowed.");
          break;
        }
        char t[40];
        if (sx < 0) {
          sx = -sx;
          std::snprintf(t, sizeof t, "%g", sx);
          set_text(*this, "ID_INP_FUNC_SCALE_X", t);
        }
        if (sy < 0) {
          sy = -sy;
          std::snprintf(t, sizeof t, "%g", sy);
          set_text(*this, "ID_INP_FUNC_SCALE_Y", t);
        }
        if (flc && flc_outside(b.xmin * sx, b.xmax * sx, b.ymin * sy, b.ymax * sy)) {
          message("Curve data exceeds the boundary.");
          break;
        }
        if (beyond_mark(b.xmin * sx, b.xmax * sx, b.ymin * sy, b.ymax * sy)) {
          message("Curve data beyond the mark");
          break;
        }
        if (std::fabs(b.xmin * sx - b.xmax * sx) <= 1e-12 || std::fabs(b.ymin * sy - b.ymax * sy) <= 1e-12) {
          message("Too small value of data.");
          break;
        }
        for (CePtrNode* n = pts->head(); n; n = n->next) {
          auto* p = static_cast<CePoint2d*>(n->data);
          p->x *= sx;
          p->y *= sy;
        }
        dispatch_wnd_cmd(parent, "IDC_OPERATION_", 2);
        break;
      }
      case 2: {
        void* rx = find_ctrl(*this, "ID_RAD_FUNC_NEGATE_X");
        const bool negate_x = rx && SETUPWNDSVC.widget_value(rx);
        for (CePtrNode* n = pts->head(); n; n = n->next) {
          auto* p = static_cast<CePoint2d*>(n->data);
          if (negate_x)
            p->x = -p->x;
          else
            p->y = -p->y;
        }
        dispatch_wnd_cmd(parent, "IDC_OPERATION_", negate_x ? 3 : 33);
        break;
      }
      case 3:
        for (CePtrNode* n = pts->head(); n; n = n->next) {
          auto* p = static_cast<CePoint2d*>(n->data);
          const double x = p->x;
          p->x = p->y;
          p->y = x;
        }
        dispatch_wnd_cmd(parent, "IDC_OPERATION_", 4);
        break;
      default: break;
    }
  }
  dispatch_wnd_cmd(parent, "IDC_INPUT_UPDATE_", 0);
  update_wnd_controls(*this);
}

void CgCrvOpr::switch_strain(int true_strain) {
  if (void* r = find_ctrl(*this, "ID_RADIO_TRUE_STRAIN")) SETUPWNDSVC.set_widget_value(r, true_strain);
  if (void* r = find_ctrl(*this, "ID_RADIO_ENGINEERING")) SETUPWNDSVC.set_widget_value(r, !true_strain);
  if (true_strain_mode == true_strain) {
    host_msg_line(true_strain ? "THE CURRENT IS THE TRUE STRAIN" : "THE CURRENT IS THE ENGINEERING STRAIN");
    return;
  }
  // A strain of -100 % or below has no true strain: the curve stays as it is.
  CgCrvDlg* d = crv_dlg_of(this);
  if (true_strain && d && d->canvas) {
    const Box b = bounds(d->canvas->points);
    if (d->canvas->points.count() > 0 && (b.xmin <= -100 || b.ymin <= -100)) {
      message("Curve data exceeds the boundary.");
      update_wnd_controls(*this);
      return;
    }
  }
  true_strain_mode = true_strain;
  convert_strain_points(*this);
  dispatch_wnd_cmd(parent, "IDC_CNV_STRAIN_", 0);
  update_wnd_controls(*this);
}

void convert_strain_points(CgCrvOpr& page) {
  CgCrvDlg* d = crv_dlg_of(&page);
  if (!d || !d->canvas) return;
  for (CePtrNode* n = d->canvas->points.head(); n; n = n->next) {
    auto* p = static_cast<CePoint2d*>(n->data);
    if (true_strain_mode) {
      p->x = std::log(p->x / 100 + 1);
      p->y = std::log(p->y / 100 + 1);
    } else {
      p->x = (std::exp(p->x) - 1) * 100;
      p->y = (std::exp(p->y) - 1) * 100;
    }
  }
}
