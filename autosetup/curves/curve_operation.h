// The Operation page of the curve editor: translate, scale, negate or
// exchange the canvas points, and for forming-limit curves the switch
// between engineering strain in percent and true strain.
#pragma once

#include "autosetup/framework/cg_window.h"

class CgCrvOpr : public CgWnd {
 public:
  explicit CgCrvOpr(CgWnd* parent = nullptr);
  const CeClassRecord* get_runtime_class() const override;
  static CeClassRecord class_record;
  const CgMsgMap* get_message_map() const override;
  int on_init() override;             // init_opr_page
  void on_update_controls() override;  // update_opr_controls

  void show_chosen_group();
  void apply_curve_operation();
  void switch_strain(int true_strain);

  int gap = 0;
  int choice_height = 0;
  int group_heights[5] = {};  // translate, scale, negate, switch, strain type

  static const CgMsgMap message_map;
};

// Converts every canvas point to the measure true_strain_mode names.
void convert_strain_points(CgCrvOpr& page);
