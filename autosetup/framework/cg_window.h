// The windows of the auto-setup module: CgWnd owns one toolkit widget,
// knows its controls by text ids and routes their callbacks through
// per-class message maps; CgDialog is a CgWnd with a top-level window of
// its own, built from its dialog description and run in a local loop until
// a handler ends it. The toolkit is reached through SETUPWNDSVC.
#pragma once

#include <cstdint>

#include "autosetup/framework/ce_containers.h"
#include "autosetup/framework/ce_object.h"

class CgWnd;

// Kinds of message map entries.
constexpr int CG_MSG_PLAIN = 1;    // handler (window)
constexpr int CG_MSG_CONTROL = 2;  // handler (window, widget that fired)
constexpr int CG_MSG_COMMAND = 3;  // handler (window, argument) -> result
constexpr std::int64_t CG_NOT_HANDLED = -100;

struct CgMsgMapEntry {
  const char* id;  // null: the window's own entry
  int kind;        // 0 ends the table
  void (*plain)(CgWnd&);
  void (*control)(CgWnd&, void*);
  std::int64_t (*command)(CgWnd&, std::int64_t);
};

struct CgMsgMap {
  const CgMsgMap* base;
  const CgMsgMapEntry* entries;
};

struct CgCtrlBinding {
  CgWnd* window;
  const CgMsgMapEntry* entry;
};

class CgWnd : public CeObject {
 public:
  explicit CgWnd(CgWnd* parent = nullptr);  // init_wnd
  ~CgWnd() override;                        // destroy_wnd
  const CeClassRecord* get_runtime_class() const override;
  static CeClassRecord class_record;

  virtual const CgMsgMap* get_message_map() const;
  virtual void create_widget(int x, int y, int w, int h);  // create_wnd_widget
  virtual int on_init() { return 1; }
  virtual void on_destroy() {}
  virtual void on_update_controls() {}
  virtual void on_refresh() {}

  CgWnd* parent;
  void* widget = nullptr;
  int template_required = 0;
  CeString template_name;
  int width = 100, height = 40;
  CeString caption;
  int in_refresh = 0;
  CePtrList controls{10};  // ControlRecord pointers, owned
  CePtrList bindings{10};  // CgCtrlBinding pointers, owned

  static const CgMsgMap message_map;
};

int create_wnd(CgWnd& wnd, int x, int y, int w, int h, const char* caption);
int create_wnd_from_template(CgWnd& wnd, int x, int y);
void destroy_wnd_widget(CgWnd& wnd);
void set_dlg_template(CgWnd& wnd, const char* name, int required);
void set_wnd_size(CgWnd& wnd, int w, int h, const char* caption);
void register_ctrl(CgWnd& wnd, const char* id, void* widget);
void hook_ctrl(CgWnd& wnd, const char* id, void* widget);
void* find_ctrl(const CgWnd& wnd, const char* id);
const CgMsgMapEntry* find_msg_entry(const CgWnd& wnd, const char* id);
CgCtrlBinding* find_or_add_binding(CgWnd& wnd, const CgMsgMapEntry* entry);
void set_ctrl_label(const char* text, void* widget);
void set_wnd_caption(CgWnd& wnd, const char* text);
std::int64_t dispatch_wnd_cmd(CgWnd* wnd, const char* id, std::int64_t arg);
// The toolkit callback of every bound widget.
void wnd_widget_callback(void* widget, void* binding);
void show_wnd(CgWnd& wnd, int show);
void show_owner_dialog(CgWnd& wnd, int show);
void update_wnd_controls(CgWnd& wnd);
void refresh_wnd(CgWnd& wnd);

class CgDialog : public CgWnd {
 public:
  explicit CgDialog(CgWnd* parent = nullptr);  // init_dialog
  ~CgDialog() override;                        // destroy_dialog
  const CeClassRecord* get_runtime_class() const override;
  static CeClassRecord class_record;
  const CgMsgMap* get_message_map() const override;
  void create_widget(int x, int y, int w, int h) override;  // create_dialog_window
  virtual void on_idle() {}
  virtual void on_cancel();  // result 0, done

  int x = 0, y = 110;
  int result = 0;
  int done = 1;
  int refresh_pending = 0;

  static const CgMsgMap message_map;
};

CgDialog* find_owner_dialog(CgWnd* wnd);
void set_dialog_pos(CgDialog& dialog, int x, int y);
void end_dialog(CgDialog& dialog, int code);
int run_dialog_modal(CgDialog& dialog);
int run_dialog_nonmodal(CgDialog& dialog);

// Message map helpers for the derived classes.
constexpr CgMsgMapEntry cg_on(const char* id, void (*h)(CgWnd&)) { return {id, CG_MSG_PLAIN, h, nullptr, nullptr}; }
constexpr CgMsgMapEntry cg_on_ctrl(const char* id, void (*h)(CgWnd&, void*)) {
  return {id, CG_MSG_CONTROL, nullptr, h, nullptr};
}
constexpr CgMsgMapEntry cg_on_cmd(const char* id, std::int64_t (*h)(CgWnd&, std::int64_t)) {
  return {id, CG_MSG_COMMAND, nullptr, nullptr, h};
}
constexpr CgMsgMapEntry cg_end() { return {nullptr, 0, nullptr, nullptr, nullptr}; }

// Builds the window's widget as a plain group (a page of a dialog) from its
// description at (x, y) and runs its init; 0 on failure.
int create_page_from_template(CgWnd& wnd, int x, int y);

// A window holding pages on toolkit tabs.
class CgTabs : public CgWnd {
 public:
  explicit CgTabs(CgWnd* parent = nullptr) : CgWnd(parent) {}
  const CeClassRecord* get_runtime_class() const override;
  static CeClassRecord class_record;
  void create_widget(int x, int y, int w, int h) override;
  int label_size = 14;
};
// A negative size means 14; applies to the pages there and to later ones.
void set_tab_label_size(CgTabs& tabs, int size);
// Adds a page whose widget exists; the position or -1.
int add_tab_page(CgTabs& tabs, CgWnd& page, int position);

// Button sets and codes of the module's message box.
constexpr int MB_OK = 1, MB_CANCEL = 2, MB_YES = 4, MB_NO = 8;
constexpr int MB_SET_OK = 1, MB_SET_OK_CANCEL = 3, MB_SET_YES_NO = 12, MB_SET_YES_NO_CANCEL = 14;
// The pressed button's code.
int show_message_box(const char* text, const char* title, int buttons, int default_button);
// Where the host places the next dialog.
void get_setup_dialog_pos(int& x, int& y);
// The host's file chooser: mode 1 Import, 2 Export, 3 Open, 4 Save; filter
// entries "label (pattern)" separated by '|'. 1 and the path when a file
// was chosen, else 0.
int choose_setup_file(int mode, CeString& path, const char* filter);
// A line in the host's message history.
void host_msg_line(const char* text);

// "%g", with ".0" added when the text has neither "." nor "e".
CeString format_real_str(double value);
