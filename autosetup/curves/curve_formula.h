// The Formula page of the curve editor: curves sampled from an elementary
// function, the forming-limit curve after Keeler, or a hardening law.
#pragma once

#include "autosetup/framework/cg_window.h"

enum FormulaKind {
  FORMULA_SIMPLE,
  FORMULA_QUADRATIC,
  FORMULA_CUBIC,
  FORMULA_SIN,
  FORMULA_COS,
  FORMULA_EXPONENT,
  FORMULA_LOGARITHM,
  FORMULA_KEELER,
  FORMULA_POWER,
  FORMULA_HOLLOMON,
  FORMULA_SWIFT,
  FORMULA_VOCE,
  FORMULA_KINDS
};

class CgCrvDef : public CgWnd {
 public:
  explicit CgCrvDef(CgWnd* parent = nullptr);
  const CeClassRecord* get_runtime_class() const override;
  static CeClassRecord class_record;
  const CgMsgMap* get_message_map() const override;
  int on_init() override;              // init_formula_page
  void on_update_controls() override;  // update_formula_page

  void select_formula_kind();
  void reset_formula_choice();
  void apply_formula();
  int generate();  // the common generator
  int generate_keeler_flc();
  void convert_keeler_strain();

  int keeler_percent = 1;
  int kind = FORMULA_SIMPLE;
  int gap_below_choice = 0;
  int gap_below_sampling = 0;
  int choice_height = 0;
  int sampling_height = 0;
  int frame_height = 0;
  // Per kind: interval, start, end, then the parameters; the Keeler block
  // holds n, thickness, FLD0, then interval, start, end.
  double block[FORMULA_KINDS][7] = {};

  static const CgMsgMap message_map;
};

void set_keeler_params(CgCrvDef& page, double n, double thickness);
// The sampling of a kind: the step count (<= 0 invalid) with the interval
// possibly enlarged to 1,000 steps.
int check_sampling(CgCrvDef& page, double& interval, double& start, double& end);
