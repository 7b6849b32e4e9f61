// The Formula page of the curve editor.
#include "autosetup/curves/curve_formula.h"

#include <cmath>
#include <initializer_list>
#include <cstdio>
#include <cstdlib>

#include "autosetup/curves/curve_canvas.h"
#include "autosetup/curves/curve_data.h"
#include "autosetup/curves/curve_dialog.h"
#include "autosetup/curves/curve_values.h"
#include "base/setup_windows.h"

CeClassRecord CgCrvDef::class_record{"CgCrvDef", CE_NO_SCHEMA, nullptr, &CgWnd::class_record, nullptr};

namespace {

constexpr double TWO_PI = 6.283185307179586;
constexpr long COLOUR_GRAY = 49, COLOUR_RED = 88;
// Single-precision constants of the hardening laws and Keeler's curve.
constexpr double N_FLOOR = static_cast<double>(0.01f);

struct KindInfo {
  const char* entry;
  const char* group;
  int parameters;
  const char* inputs[4];
};

const KindInfo KINDS[FORMULA_KINDS] = {
    {"SIMPLE", "ID_GRP_SIMPLE", 2, {"ID_INP_A", "ID_INP_B"}},
    {"QUADRATIC", "ID_GRP_QUADRATIC", 3, {"ID_INP_A", "ID_INP_B", "ID_INP_C"}},
    {"CUBIC", "ID_GRP_CUBIC", 4, {"ID_INP_A", "ID_INP_B", "ID_INP_C", "ID_INP_D"}},
    {"SIN", "ID_GRP_SIN", 1, {"ID_INP_A"}},
    {"COS", "ID_GRP_COS", 1, {"ID_INP_A"}},
    {"EXPONENT", "ID_GRP_EXPONENT", 3, {"ID_INP_A", "ID_INP_B", "ID_INP_C"}},
    {"LOGARITHM", "ID_GRP_LOG", 2, {"ID_INP_A", "ID_INP_B"}},
    {"FLC_Keeler", "ID_GRP_KEELER", 3, {"ID_INP_N", "ID_INP_THICKNESS", "ID_INP_FLD0"}},
    {"Power law", "ID_GRP_POWERLAW", 3, {"ID_INP_POW_SIGMAY", "ID_INP_POW_K", "ID_INP_POW_N"}},
    {"Hollomon law", "ID_GRP_HOLLOMON", 2, {"ID_INP_HOL_K", "ID_INP_HOL_N"}},
    {"Krupskowsky law", "ID_GRP_SWIFT", 3, {"ID_INP_SWI_EPSSON", "ID_INP_SWI_K", "ID_INP_SWI_N"}},
    {"Voce hardening law", "ID_GRP_VOCE", 4, {"ID_INP_VOC_SIGMAY", "ID_INP_VOC_B", "ID_INP_VOC_R0", "ID_INP_VOC_R8"}},
};

const char* const LAW_GROUPS[] = {"ID_GRP_KEELER", "ID_GRP_POWERLAW", "ID_GRP_HOLLOMON",
                                  "ID_GRP_SWIFT",  "ID_GRP_LUDWIK",   "ID_GRP_VOCE"};

// Index of the interval in a kind's block (the Keeler block puts it last).
int first_sample(int kind) { return kind == FORMULA_KEELER ? 3 : 0; }
int first_parameter(int kind) { return kind == FORMULA_KEELER ? 0 : 3; }

CgCrvDef& self(CgWnd& w) { return static_cast<CgCrvDef&>(w); }
void geometry(void* w, int* r) { SETUPWNDSVC.widget_geometry(w, r); }

double read_value(CgWnd& w, const char* id) {
  void* i = find_ctrl(w, id);
  return i ? std::atof(SETUPWNDSVC.widget_text(i)) : 0;
}

void write_value(CgWnd& w, const char* id, double v) {
  if (void* i = find_ctrl(w, id)) {
    char t[40];
    std::snprintf(t, sizeof t, "%g", v);
    SETUPWNDSVC.set_widget_text(i, t);
  }
}

void mark(CgWnd& w, const char* id, long colour) {
  if (void* b = find_ctrl(w, id)) SETUPWNDSVC.set_widget_colors(b, colour, -1);
}

void show(CgWnd& w, const char* id, int on) {
  if (void* g = find_ctrl(w, id)) SETUPWNDSVC.show_widget(g, on);
}

void activate(CgWnd& w, const char* id, int on) {
  if (void* g = find_ctrl(w, id)) SETUPWNDSVC.activate_widget(g, on);
}

int dialog_kind(CgWnd& w) {
  CgCrvDlg* d = crv_dlg_of(&w);
  return d ? d->kind : CURVE_GENERAL;
}

double y_of(int kind, const double* q, double x) {
  switch (kind) {
    case FORMULA_SIMPLE: return q[0] * x + q[1];
    case FORMULA_QUADRATIC: return q[0] * x * x + q[1] * x + q[2];
    case FORMULA_CUBIC: return q[0] * x * x * x + q[1] * x * x + q[2] * x + q[3];
    case FORMULA_SIN: return q[0] * std::sin(x);
    case FORMULA_COS: return q[0] * std::cos(x);
    case FORMULA_EXPONENT: return q[0] * std::pow(x, q[2]) + q[1];
    case FORMULA_LOGARITHM: return q[0] * std::log(x) + q[1];
    case FORMULA_POWER: return q[0] + q[1] * std::pow(x, q[2]);
    case FORMULA_HOLLOMON: return q[0] * std::pow(x, q[1]);
    case FORMULA_SWIFT: return q[1] * std::pow(q[0] + x, q[2]);
    case FORMULA_VOCE: return q[0] + q[2] * x + q[3] * (1 - std::exp(-q[1] * x));
    default: return 0;
  }
}

void negate_if_negative(double& v) {
  if (v <= -1e-12) v = -v;
}
void cap(double& v) {
  if (v >= 1e6) v = 1e6;
}

void correct_law(int kind, double* q) {
  switch (kind) {
    case FORMULA_POWER:
      negate_if_negative(q[0]);
      cap(q[0]);
      negate_if_negative(q[1]);
      if (q[1] <= 1e-12) q[1] = 1.0;
      cap(q[1]);
      negate_if_negative(q[2]);
      if (q[2] <= 1e-12) q[2] = N_FLOOR;
      cap(q[2]);
      break;
    case FORMULA_HOLLOMON:
      negate_if_negative(q[0]);
      if (q[0] <= 1e-12) q[0] = 1.0;
      negate_if_negative(q[1]);
      if (q[1] <= 1e-12) q[1] = N_FLOOR;
      cap(q[0]);
      cap(q[1]);
      break;
    case FORMULA_SWIFT:
      negate_if_negative(q[0]);
      negate_if_negative(q[1]);
      if (q[1] <= 1e-12) q[1] = 1.0;
      negate_if_negative(q[2]);
      if (q[2] <= 1e-12) q[2] = 0.01;
      cap(q[0]);
      cap(q[1]);
      cap(q[2]);
      break;
    case FORMULA_VOCE:
      for (int i = 0; i < 4; ++i) negate_if_negative(q[i]);
      if (q[3] <= 1e-12) q[3] = 1.0;
      for (int i = 0; i < 4; ++i) cap(q[i]);
      break;
    default: break;
  }
}

void on_refresh(CgWnd& w) { self(w).reset_formula_choice(); }
std::int64_t on_refresh_cmd(CgWnd& w, std::int64_t) {
  on_refresh(w);
  return 0;
}
std::int64_t on_cnv_strain(CgWnd& w, std::int64_t) {
  self(w).convert_keeler_strain();
  update_wnd_controls(w);
  return 0;
}
void on_choice(CgWnd& w) { self(w).select_formula_kind(); }
void on_apply(CgWnd& w) { self(w).apply_formula(); }
void on_fld0_check(CgWnd& w) {
  void* c = find_ctrl(w, "ID_CHK_FLD0");
  const int set = c ? SETUPWNDSVC.widget_value(c) : 0;
  activate(w, "ID_INP_N", !set);
  activate(w, "ID_INP_THICKNESS", !set);
  activate(w, "ID_INP_FLD0", set);
}

const CgMsgMapEntry ENTRIES[] = {
    cg_on_cmd("IDC_FMDEF_REFRESH_", on_refresh_cmd),
    cg_on_cmd("IDC_CNV_STRAIN_", on_cnv_strain),
    cg_on("ID_CHOICE1", on_choice),
    cg_on("ID_BTN_APPLY", on_apply),
    cg_on("ID_BTN_KEELERAPPLY", on_apply),
    cg_on("ID_BTN_POW_APPLY", on_apply),
    cg_on("ID_BTN_HOL_APPLY", on_apply),
    cg_on("ID_BTN_SWI_APPLY", on_apply),
    cg_on("ID_BTN_LUD_APPLY", on_apply),
    cg_on("ID_BTN_VOC_APPLY", on_apply),
    cg_on("ID_CHK_FLD0", on_fld0_check),
    cg_end(),
};

}  // namespace

const CgMsgMap CgCrvDef::message_map{&CgWnd::message_map, ENTRIES};

CgCrvDef::CgCrvDef(CgWnd* p) : CgWnd(p) {
  set_dlg_template(*this, "PROC_CURVE_FORMULA", 1);
  const double defaults[FORMULA_KINDS][7] = {
      {0.1, 0, 1, 1, 0},
      {0.1, 0, 2, 1, 1, 0},
      {0.1, 0, 2, 1, 1, 1, 0},
      {0.1, 0, TWO_PI, 1},
      {0.1, 0, TWO_PI, 1},
      {0.05, 0, 1, 1, 0, 0.5},
      {0.5, 0.5, 10, 1, 0},
      {0.21, 0.75, keeler_fld0(0.21, 0.75), 2, -30, 30},
      {0.02, 0, 1, 274, 648, 0.22},
      {0.02, 0, 1, 648, 0.22},
      {0.02, 0, 1, 0.02, 648, 0.22},
      {0.02, 0, 1, 274, 1, 1.5, 100},
  };
  for (int k = 0; k < FORMULA_KINDS; ++k)
    for (int i = 0; i < 7; ++i) block[k][i] = defaults[k][i];
}

const CeClassRecord* CgCrvDef::get_runtime_class() const { return &class_record; }
const CgMsgMap* CgCrvDef::get_message_map() const { return &message_map; }

void set_keeler_params(CgCrvDef& page, double n, double thickness) {
  n = std::fabs(n);
  if (n < 1e-12) n = 0.21;
  thickness = std::fabs(thickness);
  if (thickness < 1e-12) thickness = 0.75;
  double* b = page.block[FORMULA_KEELER];
  b[0] = n;
  b[1] = thickness;
  const double fld0 = keeler_fld0(n, thickness);
  b[2] = page.keeler_percent ? fld0 : std::log(fld0 / 100 + 1);
}

int CgCrvDef::on_init() {
  if (!widget) return 0;
  activate(*this, "ID_INP_FLD0", 0);
  int label[4], create[4];
  geometry(find_ctrl(*this, "ID_LAB_CRV_EQUATION"), label);
  show(*this, "ID_LAB_CRV_EQUATION", 0);
  void* frame = find_ctrl(*this, "ID_GRP_CREATE");
  geometry(frame, create);
  for (int k = 0; k <= FORMULA_LOGARITHM; ++k)
    if (void* g = find_ctrl(*this, KINDS[k].group)) {
      int r[4];
      geometry(g, r);
      SETUPWNDSVC.resize_widget(g, label[0], label[1], r[2], r[3]);
      SETUPWNDSVC.add_child_widget(frame, g);
    }
  for (const char* id : LAW_GROUPS)
    if (void* g = find_ctrl(*this, id)) {
      int r[4];
      geometry(g, r);
      SETUPWNDSVC.resize_widget(g, create[0], create[1], r[2], r[3]);
    }
  int choice[4], sampling[4];
  geometry(find_ctrl(*this, "ID_CHOICE1"), choice);
  geometry(find_ctrl(*this, "ID_GRP_CTRL_PARA"), sampling);
  choice_height = choice[3];
  sampling_height = sampling[3];
  gap_below_choice = sampling[1] - choice[1] - choice_height;
  gap_below_sampling = create[1] - sampling[1] - sampling_height;
  frame_height = create[3];
  if (true_strain_mode) convert_keeler_strain();
  reset_formula_choice();
  return 1;
}

void CgCrvDef::on_update_controls() {
  for (const char* id : {"ID_BOX_INTERVAL", "ID_BOX_START", "ID_BOX_END"}) mark(*this, id, COLOUR_GRAY);
  for (int k = 0; k < FORMULA_KINDS; ++k) show(*this, KINDS[k].group, 0);
  show(*this, "ID_GRP_LUDWIK", 0);
  for (const char* id : {"ID_INP_A", "ID_INP_B", "ID_INP_C", "ID_INP_D"}) activate(*this, id, 0);
  void* choice = find_ctrl(*this, "ID_CHOICE1");
  void* sampling = find_ctrl(*this, "ID_GRP_CTRL_PARA");
  int c[4], s[4];
  geometry(choice, c);
  geometry(sampling, s);
  if (choice && sampling && (c[3] != choice_height || s[3] != sampling_height)) {
    SETUPWNDSVC.resize_widget(choice, c[0], c[1], c[2], choice_height);
    if (void* l = find_ctrl(*this, "ID_LAB_TYPE")) {
      int r[4];
      geometry(l, r);
      SETUPWNDSVC.resize_widget(l, r[0], c[1], r[2], choice_height);
    }
    SETUPWNDSVC.resize_widget(sampling, s[0], c[1] + gap_below_choice + choice_height, s[2], sampling_height);
    geometry(sampling, s);
  }
  const KindInfo& info = KINDS[kind];
  void* frame = nullptr;
  if (kind <= FORMULA_LOGARITHM) {
    show(*this, info.group, 1);
    for (int i = 0; i < info.parameters; ++i) activate(*this, info.inputs[i], 1);
    frame = find_ctrl(*this, "ID_GRP_CREATE");
  } else {
    show(*this, "ID_GRP_CREATE", 0);
    show(*this, info.group, 1);
    frame = find_ctrl(*this, info.group);
  }
  const double* b = block[kind];
  for (int i = 0; i < info.parameters; ++i) write_value(*this, info.inputs[i], b[first_parameter(kind) + i]);
  write_value(*this, "ID_INP_CRT_INTERVAL", b[first_sample(kind)]);
  write_value(*this, "ID_INP_CRT_XSTART", b[first_sample(kind) + 1]);
  write_value(*this, "ID_INP_CRT_XEND", b[first_sample(kind) + 2]);
  if (frame) {
    int r[4];
    geometry(frame, r);
    SETUPWNDSVC.resize_widget(frame, r[0], s[1] + s[3] + gap_below_sampling, r[2], frame_height);
  }
  if (widget) SETUPWNDSVC.redraw_widget(widget);
}

void CgCrvDef::select_formula_kind() {
  void* choice = find_ctrl(*this, "ID_CHOICE1");
  const int i = choice ? SETUPWNDSVC.widget_value(choice) : -1;
  if (i < 0 || i > 7) return;
  const int dk = dialog_kind(*this);
  kind = dk == CURVE_FLC ? FORMULA_KEELER : dk == CURVE_SSC ? i + FORMULA_POWER : i;
  update_wnd_controls(*this);
}

void CgCrvDef::reset_formula_choice() {
  void* choice = find_ctrl(*this, "ID_CHOICE1");
  if (!choice) return;
  while (SETUPWNDSVC.choice_size(choice) > 0) {
    const int before = SETUPWNDSVC.choice_size(choice);
    for (int k = 0; k < FORMULA_KINDS; ++k) SETUPWNDSVC.choice_remove(choice, KINDS[k].entry);
    if (SETUPWNDSVC.choice_size(choice) == before) break;
  }
  const int dk = dialog_kind(*this);
  int first = 0, last = FORMULA_LOGARITHM, selected = 0;
  if (dk == CURVE_TIME || dk == CURVE_TEMPERATURE) last = FORMULA_COS;
  if (dk == CURVE_FLC) first = last = FORMULA_KEELER;
  if (dk == CURVE_SSC) first = FORMULA_POWER, last = FORMULA_VOCE, selected = 2;
  for (int k = first; k <= last; ++k) SETUPWNDSVC.choice_add(choice, KINDS[k].entry, k);
  SETUPWNDSVC.set_widget_value(choice, selected);
  select_formula_kind();
}

int check_sampling(CgCrvDef& page, double& interval, double& start, double& end) {
  for (const char* id : {"ID_BOX_INTERVAL", "ID_BOX_START", "ID_BOX_END"}) mark(page, id, COLOUR_GRAY);
  interval = read_value(page, "ID_INP_CRT_INTERVAL");
  start = read_value(page, "ID_INP_CRT_XSTART");
  end = read_value(page, "ID_INP_CRT_XEND");
  const double d = end - start;
  if (interval <= 1e-12) mark(page, "ID_BOX_INTERVAL", COLOUR_RED);
  if (d <= 1e-12)
    mark(page, interval <= 1e-12 ? "ID_BOX_START" : "ID_BOX_END", COLOUR_RED);
  else if (interval >= d)
    mark(page, "ID_BOX_INTERVAL", COLOUR_RED);
  bool bad = false;
  CgCrvDlg* dlg = crv_dlg_of(&page);
  const double floor = dlg && dlg->kind != CURVE_GENERAL ? -1e-12 : 1e-12;
  if ((dlg && dlg->kind != CURVE_GENERAL) || page.kind == FORMULA_EXPONENT || page.kind == FORMULA_LOGARITHM) {
    if (start <= floor) {
      mark(page, "ID_BOX_START", COLOUR_RED);
      bad = true;
    }
    if (end <= floor) {
      mark(page, "ID_BOX_END", COLOUR_RED);
      bad = true;
    }
  }
  if (bad || interval <= 1e-12) return 0;
  if (d / interval > 1000) interval = d / 1000;
  return static_cast<int>(d / interval);
}

int CgCrvDef::generate() {
  CgCrvDlg* d = crv_dlg_of(this);
  if (!d || !d->canvas) return 0;
  double interval, start, end;
  const int n = check_sampling(*this, interval, start, end);
  if (n <= 0) return 0;
  double* b = block[kind];
  b[0] = interval;
  b[1] = start;
  b[2] = end;
  const KindInfo& info = KINDS[kind];
  for (int i = 0; i < info.parameters; ++i) b[3 + i] = read_value(*this, info.inputs[i]);
  correct_law(kind, b + 3);
  CePtrList& pts = d->canvas->points;
  free_curve_points(pts);
  double x = start;
  for (int i = 0; i < n; ++i) {
    pts.add_tail(new CePoint2d{x, y_of(kind, b + 3, x)});
    x += interval;
  }
  pts.add_tail(new CePoint2d{end, y_of(kind, b + 3, end)});
  return 1;
}

int CgCrvDef::generate_keeler_flc() {
  CgCrvDlg* d = crv_dlg_of(this);
  if (!d || !d->canvas) return 0;
  // The sampling, in single precision.
  for (const char* id : {"ID_BOX_INTERVAL", "ID_BOX_START", "ID_BOX_END"}) mark(*this, id, COLOUR_GRAY);
  float I = static_cast<float>(read_value(*this, "ID_INP_CRT_INTERVAL"));
  const float S = static_cast<float>(read_value(*this, "ID_INP_CRT_XSTART"));
  const float E = static_cast<float>(read_value(*this, "ID_INP_CRT_XEND"));
  const float span = E - S;
  if (I <= 1e-12f) mark(*this, "ID_BOX_INTERVAL", COLOUR_RED);
  if (span <= 1e-12f)
    mark(*this, I <= 1e-12f ? "ID_BOX_START" : "ID_BOX_END", COLOUR_RED);
  else if (I >= span)
    mark(*this, "ID_BOX_INTERVAL", COLOUR_RED);
  if (I <= 1e-12f || span <= 1e-12f || I >= span) return 0;
  int left = 0, right = 0;
  if (S >= 0) {
    right = static_cast<int>(span / I);
    if (right > 500) I = span / 500, right = static_cast<int>(span / I);
  } else if (E <= 0) {
    left = static_cast<int>(span / I);
    if (left > 500) I = span / 500, left = static_cast<int>(span / I);
  } else {
    left = static_cast<int>(-S / I);
    right = static_cast<int>(E / I);
    if (left + right > 1000) {
      I = span / 1000;
      left = static_cast<int>(-S / I);
      right = static_cast<int>(E / I);
    }
  }
  double* b = block[FORMULA_KEELER];
  b[3] = I;
  b[4] = S;
  b[5] = E;
  double fld0;  // percent
  void* check = find_ctrl(*this, "ID_CHK_FLD0");
  if (check && SETUPWNDSVC.widget_value(check)) {
    fld0 = read_value(*this, "ID_INP_FLD0");
    if (fld0 < -1e-12) fld0 = -fld0;
    if (fld0 < 1) fld0 *= 100;
  } else {
    double n = read_value(*this, "ID_INP_N");
    if (n < -1e-12) n = -n;
    if (n < 1e-12) n = N_FLOOR;
    if (n > 1e6) n = 1e6;
    double t = read_value(*this, "ID_INP_THICKNESS");
    if (t < -1e-12) t = -t;
    if (t < 1e-12) t = static_cast<double>(0.1f);
    if (t >= 1e6) t = 1e6;
    b[0] = n;
    b[1] = t;
    fld0 = keeler_fld0(n, t);
  }
  // In true-strain mode the page holds FLD0 as a true strain, like the
  // curve it belongs to once the dialog has converted it.
  b[2] = true_strain_mode ? std::log(fld0 / 100 + 1) : fld0;
  CePtrList& pts = d->canvas->points;
  free_curve_points(pts);
  float step = I, m = S;
  if (!true_strain_mode) {
    step = I / 100.0f;
    m = S / 100.0f;
  }
  for (int i = 0; i < left; ++i) {
    pts.add_tail(new CePoint2d{100.0 * m, (422.3 * m - 62.75) * m + fld0});
    m += step;
  }
  if (right > 0) {
    const float first = true_strain_mode ? S : S / 100.0f;
    float u = first > 0 ? first : 0.0f;
    for (int i = 0; i <= right; ++i) {
      pts.add_tail(new CePoint2d{100.0 * u, 18 * (1 - std::exp(-5.838 * u)) + fld0});
      u += step;
    }
  } else if (left > 0) {
    pts.add_tail(new CePoint2d{100.0 * m, (422.3 * m - 62.75) * m + fld0});
  }
  dispatch_wnd_cmd(parent, "IDC_CREATE_KEELER_", 0);
  return 1;
}

void CgCrvDef::apply_formula() {
  int ok = 0;
  if (kind == FORMULA_KEELER)
    ok = generate_keeler_flc();
  else if (kind >= 0 && kind < FORMULA_KINDS)
    ok = generate();
  else
    return;
  if (ok) {
    update_wnd_controls(*this);
    dispatch_wnd_cmd(parent, "IDC_DEF_APPLY_", reinterpret_cast<std::int64_t>(&block[FORMULA_KEELER][2]));
  } else {
    show_message_box("Invalid parameters.", nullptr, MB_SET_OK, MB_OK);
  }
  if (CgCrvDlg* d = crv_dlg_of(this)) update_wnd_controls(*d);
}

void CgCrvDef::convert_keeler_strain() {
  double* b = block[FORMULA_KEELER];
  if (true_strain_mode && keeler_percent == 1) {
    b[3] /= 100, b[4] /= 100, b[5] /= 100;
    b[2] = std::log(b[2] / 100 + 1);
    keeler_percent = 0;
  } else if (!true_strain_mode && keeler_percent == 0) {
    b[3] *= 100, b[4] *= 100, b[5] *= 100;
    b[2] = (std::exp(b[2]) - 1) * 100;
    keeler_percent = 1;
  }
}
