// The curve clipboard: copies of curves kept in memory for the program's
// run (backed up from one curve editor, restored in another, or shown
// behind the edited curve), and the editor's Clipboard page listing them.
#pragma once

#include <cstdint>

#include "autosetup/framework/cg_simple_list.h"

struct CurveClipEntry {
  std::int32_t shown = 0;
  std::int32_t kind = 0;
};

struct CurveClipboard {
  std::int32_t remembered_row = -1;
  CePtrList curves{10};  // owned CePoint2dArray pointers, in backup order
  CurveClipEntry* entries = nullptr;
  int entry_count = 0;
  int entry_capacity = 0;
  ~CurveClipboard();
};

CurveClipboard& curve_clipboard();
int clip_curve_count();
CePtrNode* clip_first_curve();
const CePoint2dArray* clip_curve(int i);
int clip_shown(int i);
int clip_kind(int i);
void clip_set_shown(int i, int shown);
// 0 when the store holds no curve; else 1 when no entry is shown.
int clip_nothing_shown();
// Bounds of one stored curve, starting from 1e8 and -1e8; 0 without points.
int clip_curve_bounds(const CePoint2dArray& pts, double& xmin, double& ymin, double& xmax, double& ymax);
// Union of the bounds of the shown curves with points; 0 when there is none.
int clip_shown_bounds(double& xmin, double& ymin, double& xmax, double& ymax);
// The store takes the array.
void clip_add(CePoint2dArray* pts, int kind);
void clip_delete(int i);
void clip_clear();
// The kind names of the list: 0 "General", 1 "TIME", 2 "FLC", 3 "SSC",
// 4 "TMPR"; and back by their first characters (anything else 0).
const char* clip_kind_name(int kind);
int clip_kind_from_name(const char* text);

class CgCrvLib : public CgSimpleList {
 public:
  explicit CgCrvLib(CgWnd* parent = nullptr);
  const CeClassRecord* get_runtime_class() const override;
  static CeClassRecord class_record;
  const CgMsgMap* get_message_map() const override;
  int on_init() override;
  void on_update_controls() override;
  void on_row_clicked() override;
  void on_cell_activated() override;

  void backup();
  void restore();
  void delete_selected();
  void clear_all();
  void colour_rows();

  int button_height = 0;
  int bottom_distance = 0;
  int row_gap = 0;
  int list_gap = 0;
  int pane_height = 0;

  static const CgMsgMap message_map;
};
