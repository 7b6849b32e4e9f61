// The new-simulation dialog of the auto-setup module: sheet or tube
// forming, the blank thickness, the process template and the contact
// surface. OK stores the choices in the job settings and the part list.
#pragma once

#include "autosetup/framework/cg_window.h"

// Template codes of the two template choices.
constexpr int TMPL_GRAVITY = 1;
constexpr int TMPL_SPRINGBACK = 2;
constexpr int TMPL_CRASH_FORM = 3;
constexpr int TMPL_SINGLE_ACTION = 4;
constexpr int TMPL_DOUBLE_ACTION = 5;
constexpr int TMPL_TRIPLE_ACTION = 6;
constexpr int TMPL_TRIMMING = 7;
constexpr int TMPL_TUBE_FORMING = 8;
constexpr int TMPL_SUPERPLASTIC = 9;

class CgNewSml : public CgDialog {
 public:
  explicit CgNewSml(CgWnd* parent = nullptr);  // init_new_sim_dialog
  const CeClassRecord* get_runtime_class() const override;
  static CeClassRecord class_record;
  const CgMsgMap* get_message_map() const override;
  int on_init() override;
  void on_update_controls() override;

  int simulation_type = 1;       // IDC_CHC_NSM_TYPE: 1 sheet, 2 tube forming
  double thickness = 1.0;        // IDC_EDT_NSM_THK
  int sheet_template = TMPL_SINGLE_ACTION;  // IDC_CHC_NSM_TMPL_SHT
  int tube_template = TMPL_TUBE_FORMING;    // IDC_CHC_NSM_TMPL_THF
  int contact_surface = 1;       // 1 die, 2 punch, 3 both

  // IDC_BTN_OK: the choices into the job settings and the part list; the
  // dialog ends with 1.
  void on_ok();

  static const CgMsgMap message_map;
};
