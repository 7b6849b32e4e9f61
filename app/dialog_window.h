// The window and controller classes that carry every dialog:
//  - DialogWindow: the toolkit window under the described dialogs, the
//    progress dialog and the screen menus; owned by the main window, deaf to
//    the close box, and it restores exactly the children that were active
//    when it is re-activated;
//  - DlgPage: a dialog controller built from a description, either as a
//    window of its own or as a group inside another window (a tab page);
//  - ModalDlg: a page that runs in a loop of its own and ends with a result
//    (OK 1, cancel 0, or 2).
// DialogWindow derives from the toolkit's double window, so this header
// brings in FLTK; only dialog code includes it.
#pragma once

#include <FL/Fl_Double_Window.H>

#include <functional>
#include <vector>

class Fl_Widget;
class Fl_Group;
struct DialogLayout;

constexpr int DLG_WINDOW_TYPE = FL_DOUBLE_WINDOW + 1;  // 242
constexpr int DLG_SAVED_ACTIVE = 100;  // children whose active state is kept

// Window callback of every dialog window: a close request does nothing;
// dialogs close through their own buttons.
void ignore_close(Fl_Widget* widget, void* data);
// Activates the widget when `on`, else deactivates it; nothing for null.
void set_widget_active(Fl_Widget* widget, bool on);

class DialogWindow : public Fl_Double_Window {
 public:
  // init_dlg_window: a top-level window of w x h at (x, y); the title is
  // not copied.
  DialogWindow(int x, int y, int w, int h, const char* title);
  // init_dlg_window_wh: the same at (0, 0).
  DialogWindow(int w, int h, const char* title);
  // Gives the keyboard focus back to the graphics view.
  ~DialogWindow() override;

  // handle_dlg_window: on deactivation remembers which of the first 100
  // children were active and deactivates them; on activation re-activates
  // exactly those.
  int handle(int event) override;

  unsigned char saved_active[DLG_SAVED_ACTIVE];

 private:
  void init_dlg_window(int x, int y);
};

// init_dlg_window_xy: at (x, y) without a title.
DialogWindow* new_dlg_window_xy(int x, int y, int w, int h);
// free_dlg_window / delete_dlg_window.
void delete_dlg_window(DialogWindow* window);

// ---------------------------------------------------------------------------

class DlgPage;

// A widget callback bound to a member function of a page: form 'a' calls
// it without argument, form 'b' with the widget. The binding is the
// widget's user data; the page owns it.
struct CallbackBinding {
  DlgPage* page = nullptr;
  Fl_Widget* widget = nullptr;
  std::function<void(DlgPage*)> call_a;
  std::function<void(DlgPage*, Fl_Widget*)> call_b;
  char form = 'a';
};

// The widget callback of every binding.
void page_binding_callback(Fl_Widget* widget, void* binding);

class DlgPage {
 public:
  // init_dlg_page
  explicit DlgPage(DlgPage* owner = nullptr);
  // free_dlg_page / delete_dlg_page: deletes the bindings, and the window
  // when the page still has one.
  virtual ~DlgPage();

  // Operations a dialog overrides, in this order.
  virtual int on_create();  // 1 success; adds widgets and initial values
  virtual void on_close();  // before the window is destroyed
  virtual void update_controls(int what, int arg1, int arg2);  // data -> widgets
  virtual void after_create();
  // When the window exists: update-controls, then a redraw of the window.
  virtual void refresh(int what, int arg1, int arg2);
  virtual void notify(void* argument);

  int page_set_dlg_name(const char* name);
  void page_set_pos(int x, int y);       // stores |x|, |y|
  void page_set_pos_move(int x, int y);  // and moves an existing window
  int page_create_window(int x, int y);  // 1 created (or already there)
  int page_create_embedded(int x, int y);  // the on-create value, 0 failure
  void page_destroy_window();
  void page_refresh();
  Fl_Widget* page_find_control(const char* id) const;

  // Binds a widget's callback to a member function of the page's class.
  template <class P>
  CallbackBinding* page_bind_callback(Fl_Widget* widget, void (P::*fn)()) {
    CallbackBinding b;
    b.form = 'a';
    b.call_a = [fn](DlgPage* page) { (static_cast<P*>(page)->*fn)(); };
    return add_binding(widget, std::move(b));
  }
  template <class P>
  CallbackBinding* page_bind_callback(Fl_Widget* widget, void (P::*fn)(Fl_Widget*)) {
    CallbackBinding b;
    b.form = 'b';
    b.call_b = [fn](DlgPage* page, Fl_Widget* w) { (static_cast<P*>(page)->*fn)(w); };
    return add_binding(widget, std::move(b));
  }

  DlgPage* page_owner() const { return owner_; }
  Fl_Group* page_window() const { return window_; }
  Fl_Group* page_get_window() const { return window_; }
  int page_is_created() const { return window_ ? 1 : 0; }
  void page_get_geometry(int* x, int* y, int* w, int* h) const;
  void page_set_label(const char* label);
  void page_set_label_size(int size);
  void page_set_label_color(unsigned color);
  void page_move(int x, int y);
  void page_resize(int x, int y, int w, int h);
  void page_show(int flag);
  void page_show2(int flag) { page_show(flag); }
  void page_activate(int flag);

  int page_x() const { return x_; }
  int page_y() const { return y_; }
  int page_result() const { return result_; }
  void page_set_result(int r) { result_ = r; }
  const char* page_dlg_name() const { return dlg_name_; }
  DialogLayout* page_layout() const { return layout_; }
  int page_binding_count() const { return static_cast<int>(bindings_.size()); }

 protected:
  int create(int x, int y, int as_window);
  void forget_window();  // deletes the layout with its window, no on-close

  DlgPage* owner_;
  Fl_Group* window_ = nullptr;
  int x_ = 200;
  int y_ = 110;
  int result_ = 0;
  DialogLayout* layout_ = nullptr;
  std::vector<CallbackBinding*> bindings_;
  char dlg_name_[256] = {};

 private:
  CallbackBinding* add_binding(Fl_Widget* widget, CallbackBinding&& b);
};

// Calls owner->notify(argument) when the owner is set and is not the page.
void notify_page_owner(DlgPage* page, DlgPage* owner, void* argument);

// ---------------------------------------------------------------------------

class ModalDlg;

// The user data of page_tab_callback: the dialog and a command value.
struct CommandSlot {
  ModalDlg* dlg;
  int value;
};

// Command values that dialogs give their buttons by convention.
enum { CMD_OK = 1000, CMD_DEFAULT = 1001, CMD_CANCEL = 1002, CMD_EXIT = 1003 };
constexpr int MODAL_SLOTS = 50;

class ModalDlg : public DlgPage {
 public:
  // init_modal_dlg
  explicit ModalDlg(const char* title = nullptr, DlgPage* owner = nullptr);
  ~ModalDlg() override;

  virtual void further_operation();
  virtual void modal_run_loop();  // the run loop
  virtual void on_command();      // after page_tab_callback stored the command
  virtual void modal_cancel();    // running 0, result 0
  virtual void modal_ok();        // running 0, result 1
  virtual void modal_close();     // running 0, result 0
  virtual void modal_set_result2();  // result 2; the loop keeps running

  // Creates the window when needed, runs the loop modal (flag not 0) or
  // non-modal, then closes and destroys the window. Returns the result; 0
  // when nothing could be built or on-create refused.
  int modal_run(int modal);
  void modal_set_title(const char* title);

  int last_command = 0;
  int running = 1;
  char title[256] = {};
  CommandSlot slots[MODAL_SLOTS];
};

// Widget callback with a command slot as user data: focuses the widget,
// stores the slot's value as the last command and calls on-command.
void page_tab_callback(Fl_Widget* widget, void* slot);

// The system's alert dialog; returns its result (1 OK, 0 cancel, 2).
int alert_dlg(const char* message, const char* title, int flag, int x, int y);
