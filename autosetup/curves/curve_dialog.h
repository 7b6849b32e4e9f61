// The curve editor dialog of the auto-setup module: the canvas with its
// tool buttons, the Input, Formula, Operation and Clipboard pages on tabs,
// Import and Export of curve files, OK and Cancel. The pages never call
// each other: they send named commands to the dialog, which forwards them
// to the pages that must react.
#pragma once

#include "autosetup/curves/curve_canvas.h"
#include "autosetup/curves/curve_data.h"
#include "autosetup/framework/cg_window.h"

class CgCrvIpt;
class CgCrvDef;
class CgCrvOpr;
class CgCrvLib;

constexpr int CRV_TOOL_COUNT = 11;

class CgCrvDlg : public CgDialog {
 public:
  explicit CgCrvDlg(CgWnd* parent = nullptr);  // init_crv_dlg
  ~CgCrvDlg() override;                        // destroy_crv_dlg
  const CeClassRecord* get_runtime_class() const override;
  static CeClassRecord class_record;
  const CgMsgMap* get_message_map() const override;
  int on_init() override;
  void on_destroy() override;
  void on_update_controls() override;
  void on_idle() override;

  CgTabs* tabs = nullptr;
  CgCrvIpt* input = nullptr;
  CgCrvDef* formula = nullptr;
  CgCrvOpr* operation = nullptr;
  CgCrvLib* clipboard = nullptr;
  CgCrvDrw* canvas = nullptr;
  int kind = CURVE_GENERAL;
  int edit_mode = EDIT_NONE;
  int min_width = 0, min_height = 0;
  int last_width = 0, last_height = 0;
  int show_all = 0;
  int cursor_line = 1;
  CeString import_path, export_path;
  int button_height = 0;
  int tabs_x = 0, tabs_y = 0, tabs_w = 0, tabs_h = 0;
  int import_gap = 0;
  int bottom_gap = 0;
  void* tool_images[CRV_TOOL_COUNT] = {};

  static const CgMsgMap message_map;
};

void set_curve_in_dlg(CgCrvDlg& dialog, const CsDtCrv& curve);
void get_curve_from_dlg(CgCrvDlg& dialog, CsDtCrv& curve);
CgCrvDrw* get_crv_dlg_canvas(CgCrvDlg& dialog);
int get_crv_dlg_kind(const CgCrvDlg& dialog);
// A hardening exponent and a sheet thickness for the formula page's
// forming-limit curve.
void set_crv_dlg_keeler(CgCrvDlg& dialog, double n, double thickness);
// Fits the canvas to the points and reloads the point table.
void refit_crv_dlg(CgCrvDlg& dialog);
// The curve editor dialog that owns a page, or null.
CgCrvDlg* crv_dlg_of(CgWnd* page);
// Drops trailing zeros after a decimal point, keeping one digit after it
// and at least three characters (1.500000 -> 1.5, 2.000 -> 2.0).
void trim_number_zeros(char* text);
// The caption of a curve kind.
const char* crv_dlg_caption(int kind);
