// The new-simulation dialog: its choices, how they follow each other on
// screen, and its confirmation.
#include "autosetup/new_simulation.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "autosetup/job_settings.h"
#include "base/setup_windows.h"

CeClassRecord CgNewSml::class_record{"CgNewSml", CE_NO_SCHEMA, nullptr, &CgDialog::class_record, nullptr};

namespace {

struct Entry {
  const char* text;
  int code;
};

const Entry TYPE_ENTRIES[] = {{"Sheet forming", 1}, {"Tube forming", 2}};
const Entry SHEET_ENTRIES[] = {{"Gravity", 1},       {"Crash form", 3}, {"Single action", 4},
                               {"Double action", 5}, {"Triple action", 6}, {"Springback", 2},
                               {"Trimming", 7},      {"Superplastic forming", 9}};
const Entry TUBE_ENTRIES[] = {{"Forming", 8}, {"Springback", 2}, {"Trimming", 7}, {"Superplastic forming", 9}};

template <size_t N>
void fill_choice(void* choice, const Entry (&entries)[N]) {
  if (!choice) return;
  for (const Entry& e : entries) SETUPWNDSVC.choice_add(choice, e.text, e.code);
  SETUPWNDSVC.set_widget_value(choice, 0);
}

// Chooses the entry carrying code; when none does, the first entry, whose
// code comes back.
template <size_t N>
int select_code(void* choice, const Entry (&entries)[N], int code) {
  for (size_t i = 0; i < N; ++i)
    if (entries[i].code == code) {
      if (choice) SETUPWNDSVC.set_widget_value(choice, static_cast<int>(i));
      return code;
    }
  if (choice) SETUPWNDSVC.set_widget_value(choice, 0);
  return entries[0].code;
}

void chosen_code(void* choice, int& field) {
  int found = 0;
  const long code = choice ? SETUPWNDSVC.choice_code(choice, &found) : 0;
  if (found) field = static_cast<int>(code);
}

// Moves widget to the position of place, keeping its own size.
void move_to(void* widget, void* place) {
  if (!widget || !place) return;
  int w[4], p[4];
  SETUPWNDSVC.widget_geometry(widget, w);
  SETUPWNDSVC.widget_geometry(place, p);
  SETUPWNDSVC.resize_widget(widget, p[0], p[1], w[2], w[3]);
}

void show(void* widget, int on) {
  if (widget) SETUPWNDSVC.show_widget(widget, on);
}

CgNewSml& self(CgWnd& w) { return static_cast<CgNewSml&>(w); }

void on_ok_cmd(CgWnd& w) { self(w).on_ok(); }
void on_cancel_cmd(CgWnd& w) { end_dialog(self(w), 0); }

void on_type(CgWnd& w) {
  chosen_code(find_ctrl(w, "IDC_CHC_NSM_TYPE"), self(w).simulation_type);
  update_wnd_controls(w);
}

void on_thickness(CgWnd& w) {
  void* edit = find_ctrl(w, "IDC_EDT_NSM_THK");
  const double t = std::fabs(std::strtod(edit ? SETUPWNDSVC.widget_text(edit) : "", nullptr));
  self(w).thickness = (std::isfinite(t) && t >= 1e-6) ? t : 1.0;
}

void on_template(CgWnd& w, void* widget) {
  CgNewSml& d = self(w);
  if (widget && widget == find_ctrl(w, "IDC_CHC_NSM_TMPL_SHT"))
    chosen_code(widget, d.sheet_template);
  else if (widget && widget == find_ctrl(w, "IDC_CHC_NSM_TMPL_THF"))
    chosen_code(widget, d.tube_template);
  update_wnd_controls(w);
}

void on_surface(CgWnd& w, void* widget) {
  static const char* const IDS[] = {"IDC_RAD_NSM_SRF_DIE", "IDC_RAD_NSM_SRF_PNCH", "IDC_RAD_NSM_SRF_BOTH"};
  for (int i = 0; i < 3; ++i)
    if (widget && widget == find_ctrl(w, IDS[i])) self(w).contact_surface = i + 1;
  update_wnd_controls(w);
}

const CgMsgMapEntry ENTRIES[] = {
    cg_on("IDC_BTN_OK", on_ok_cmd),
    cg_on("IDC_BTN_CANCEL", on_cancel_cmd),
    cg_on("IDC_CHC_NSM_TYPE", on_type),
    cg_on("IDC_EDT_NSM_THK", on_thickness),
    cg_on_ctrl("IDC_CHC_NSM_TMPL_SHT", on_template),
    cg_on_ctrl("IDC_CHC_NSM_TMPL_THF", on_template),
    cg_on_ctrl("IDC_RAD_NSM_SRF_DIE", on_surface),
    cg_on_ctrl("IDC_RAD_NSM_SRF_PNCH", on_surface),
    cg_on_ctrl("IDC_RAD_NSM_SRF_BOTH", on_surface),
    cg_end(),
};

}  // namespace

const CgMsgMap CgNewSml::message_map{&CgDialog::message_map, ENTRIES};

CgNewSml::CgNewSml(CgWnd* p) : CgDialog(p) {
  set_dlg_template(*this, "PROC_NEW_SML", 1);
  set_dialog_pos(*this, 300, 200);
}

const CeClassRecord* CgNewSml::get_runtime_class() const { return &class_record; }
const CgMsgMap* CgNewSml::get_message_map() const { return &message_map; }

int CgNewSml::on_init() {
  fill_choice(find_ctrl(*this, "IDC_CHC_NSM_TYPE"), TYPE_ENTRIES);
  move_to(find_ctrl(*this, "IDC_LAB_NSM_THK_TB"), find_ctrl(*this, "IDC_LAB_NSM_THK_SHT"));
  void* sheet = find_ctrl(*this, "IDC_CHC_NSM_TMPL_SHT");
  void* tube = find_ctrl(*this, "IDC_CHC_NSM_TMPL_THF");
  fill_choice(sheet, SHEET_ENTRIES);
  move_to(tube, sheet);
  fill_choice(tube, TUBE_ENTRIES);
  const CsDtCfg& cfg = get_job_settings();
  simulation_type = cfg.simulation_type;
  thickness = get_part_list().default_thickness;
  contact_surface = cfg.contact_surface;
  sheet_template = get_process_template(cfg, SIM_SHEET_FORMING);
  tube_template = get_process_template(cfg, SIM_TUBE_FORMING);
  return 1;
}

void CgNewSml::on_update_controls() {
  simulation_type = select_code(find_ctrl(*this, "IDC_CHC_NSM_TYPE"), TYPE_ENTRIES, simulation_type);
  if (void* edit = find_ctrl(*this, "IDC_EDT_NSM_THK"))
    SETUPWNDSVC.set_widget_text(edit, format_real_str(thickness).c_str());
  void* sheet_label = find_ctrl(*this, "IDC_LAB_NSM_THK_SHT");
  void* tube_label = find_ctrl(*this, "IDC_LAB_NSM_THK_TB");
  void* sheet = find_ctrl(*this, "IDC_CHC_NSM_TMPL_SHT");
  void* tube = find_ctrl(*this, "IDC_CHC_NSM_TMPL_THF");
  if (simulation_type == SIM_SHEET_FORMING) {
    show(sheet_label, 1);
    show(tube_label, 0);
    sheet_template = select_code(sheet, SHEET_ENTRIES, sheet_template);
    show(sheet, 1);
    show(tube, 0);
  } else if (simulation_type == SIM_TUBE_FORMING) {
    show(tube_label, 1);
    show(sheet_label, 0);
    tube_template = select_code(tube, TUBE_ENTRIES, tube_template);
    show(tube, 1);
    show(sheet, 0);
  }
  // The surface group: only the sheet templates with tools ask for it.
  void* group = find_ctrl(*this, "IDC_GRP_NSM_SRF");
  int shift = 0;
  if (group) {
    int g[4];
    SETUPWNDSVC.widget_geometry(group, g);
    const int was_shown = SETUPWNDSVC.widget_visible(group);
    if (simulation_type == SIM_SHEET_FORMING && sheet_template >= 3 && sheet_template <= 6) {
      show(group, 1);
      static const char* const IDS[] = {"IDC_RAD_NSM_SRF_DIE", "IDC_RAD_NSM_SRF_PNCH", "IDC_RAD_NSM_SRF_BOTH"};
      for (int i = 0; i < 3; ++i)
        if (void* b = find_ctrl(*this, IDS[i])) SETUPWNDSVC.set_widget_value(b, contact_surface == i + 1);
      if (!was_shown) shift = g[3] + 16;
    } else {
      show(group, 0);
      if (was_shown) shift = -(g[3] + 16);
    }
  }
  SETUPWNDSVC.redraw_widget(widget);
  if (shift) {
    for (const char* id : {"IDC_BTN_OK", "IDC_BTN_CANCEL"})
      if (void* b = find_ctrl(*this, id)) {
        int r[4];
        SETUPWNDSVC.widget_geometry(b, r);
        SETUPWNDSVC.resize_widget(b, r[0], r[1] + shift, r[2], r[3]);
      }
    int r[4];
    SETUPWNDSVC.widget_geometry(widget, r);
    SETUPWNDSVC.resize_widget(widget, r[0], r[1], r[2], r[3] + shift);
  }
}

void CgNewSml::on_ok() {
  CsDtCfg& cfg = get_job_settings();
  set_simulation_type(cfg, simulation_type);
  set_default_thickness(get_part_list(), thickness);
  // The surface is stored even when the template hides its choice.
  set_contact_surface(cfg, contact_surface);
  if (simulation_type == SIM_SHEET_FORMING)
    set_process_template(cfg, sheet_template);
  else if (simulation_type == SIM_TUBE_FORMING)
    set_process_template(cfg, tube_template);
  end_dialog(*this, 1);
}
