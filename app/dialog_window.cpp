#include "app/dialog_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "app/dialog_builder.h"
#include "app/graphics_view.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "blank/springback.h"

// ---------------------------------------------------------------------------
// DialogWindow

void ignore_close(Fl_Widget*, void*) {}

void set_widget_active(Fl_Widget* widget, bool on) {
  if (!widget) return;
  if (on)
    widget->activate();
  else
    widget->deactivate();
}

DialogWindow::DialogWindow(int x, int y, int w, int h, const char* title)
    : Fl_Double_Window(w, h, title) {
  init_dlg_window(x, y);
}

DialogWindow::DialogWindow(int w, int h, const char* title) : Fl_Double_Window(w, h, title) {
  init_dlg_window(0, 0);
}

void DialogWindow::init_dlg_window(int x, int y) {
  type(DLG_WINDOW_TYPE);
  // With the main window at the head of the window list, X11 makes it the
  // owner (transient-for) of this window when it is shown. The close box
  // cannot be removed on X11 (a window-manager matter); ignore_close makes
  // it, and Escape, do nothing.
  if (MAINWIN) Fl::first_window(MAINWIN);
  callback(ignore_close);
  std::memset(saved_active, 1, sizeof saved_active);
  position(x, y);
  force_position(1);
}

DialogWindow::~DialogWindow() {
  focus_view();
  std::memset(saved_active, 0, sizeof saved_active);
}

int DialogWindow::handle(int event) {
  if (event == FL_DEACTIVATE) {
    const int n = children() < DLG_SAVED_ACTIVE ? children() : DLG_SAVED_ACTIVE;
    for (int i = 0; i < n; ++i) {
      Fl_Widget* c = child(i);
      saved_active[i] = c->active() ? 1 : 0;
      c->deactivate();
    }
  } else if (event == FL_ACTIVATE) {
    const int n = children() < DLG_SAVED_ACTIVE ? children() : DLG_SAVED_ACTIVE;
    for (int i = 0; i < n; ++i)
      if (saved_active[i]) child(i)->activate();
  }
  return Fl_Double_Window::handle(event);
}

DialogWindow* new_dlg_window_xy(int x, int y, int w, int h) {
  return new (std::nothrow) DialogWindow(x, y, w, h, nullptr);
}

void delete_dlg_window(DialogWindow* window) { delete window; }

// ---------------------------------------------------------------------------
// DlgPage

void page_binding_callback(Fl_Widget* widget, void* data) {
  auto* b = static_cast<CallbackBinding*>(data);
  if (!b || !b->page) return;
  if (b->form == 'a' && b->call_a)
    b->call_a(b->page);
  else if (b->form == 'b' && b->call_b)
    b->call_b(b->page, widget);
}

DlgPage::DlgPage(DlgPage* owner) : owner_(owner) {}

DlgPage::~DlgPage() {
  // A page deleted with its window still open takes the window with it;
  // the window's widgets must not call into a page that is gone.
  forget_window();
  for (CallbackBinding* b : bindings_) {
    if (b->widget) {  // a widget outside the page's window may outlive it
      if (b->widget->user_data() == b) b->widget->user_data(nullptr);
      Fl::release_widget_pointer(b->widget);
    }
    delete b;
  }
  bindings_.clear();
}

int DlgPage::on_create() { return 1; }
void DlgPage::on_close() {}
void DlgPage::update_controls(int, int, int) {}
void DlgPage::after_create() {}

void DlgPage::refresh(int what, int arg1, int arg2) {
  if (!window_) return;
  update_controls(what, arg1, arg2);
  window_->redraw();
  window_->redraw_label();
}

void DlgPage::notify(void*) {}

int DlgPage::page_set_dlg_name(const char* name) {
  if (!name) return 0;
  std::strncpy(dlg_name_, name, sizeof dlg_name_ - 1);
  dlg_name_[sizeof dlg_name_ - 1] = 0;
  return 1;
}

void DlgPage::page_set_pos(int x, int y) {
  x_ = std::abs(x);
  y_ = std::abs(y);
}

void DlgPage::page_set_pos_move(int x, int y) {
  page_set_pos(x, y);
  if (window_) window_->position(x_, y_);
}

int DlgPage::create(int x, int y, int as_window) {
  if (window_) return 1;
  layout_ = new (std::nothrow) DialogLayout(dlg_name_);
  if (!layout_) {
    std::fputs("Dialog: out of memory for a page\n", stderr);
    return 0;
  }
  build_dlg_layout(layout_, x, y, as_window);
  window_ = layout_->window();
  if (!window_) {
    delete layout_;
    layout_ = nullptr;
    result_ = 0;
    return 0;
  }
  window_->begin();
  result_ = on_create();
  if (result_ == 0) {
    window_->end();
    return 0;
  }
  after_create();
  window_->end();
  if (as_window) window_->take_focus();
  return 1;
}

int DlgPage::page_create_window(int x, int y) {
  if (window_) return 1;
  return create(x, y, 1) ? 1 : 0;
}

int DlgPage::page_create_embedded(int x, int y) {
  if (window_) return result_;
  create(x, y, 0);
  return window_ ? result_ : 0;
}

void DlgPage::forget_window() {
  delete layout_;  // deletes the window or group it built
  layout_ = nullptr;
  window_ = nullptr;
}

void DlgPage::page_destroy_window() {
  if (!window_) return;
  on_close();
  forget_window();
}

void DlgPage::page_refresh() {
  if (window_) refresh(0, 0, 0);
}

Fl_Widget* DlgPage::page_find_control(const char* id) const {
  if (!id || !layout_) return nullptr;
  return find_layout_control(layout_, id);
}

CallbackBinding* DlgPage::add_binding(Fl_Widget* widget, CallbackBinding&& b) {
  if (!widget) return nullptr;
  auto* binding = new (std::nothrow) CallbackBinding(std::move(b));
  if (!binding) {
    std::fputs("Dialog: out of memory for a callback\n", stderr);
    return nullptr;
  }
  binding->page = this;
  binding->widget = widget;
  Fl::watch_widget_pointer(binding->widget);
  widget->callback(page_binding_callback, binding);
  bindings_.push_back(binding);
  return binding;
}

void DlgPage::page_get_geometry(int* x, int* y, int* w, int* h) const {
  const bool has = window_ != nullptr;
  if (x) *x = has ? window_->x() : 0;
  if (y) *y = has ? window_->y() : 0;
  if (w) *w = has ? window_->w() : 0;
  if (h) *h = has ? window_->h() : 0;
}

void DlgPage::page_set_label(const char* label) {
  if (!window_) return;
  window_->label(label);
  window_->redraw_label();
}

void DlgPage::page_set_label_size(int size) {
  if (window_) window_->labelsize(size);
}

void DlgPage::page_set_label_color(unsigned color) {
  if (window_) window_->labelcolor(static_cast<Fl_Color>(color));
}

void DlgPage::page_move(int x, int y) {
  if (window_) window_->position(x, y);
}

void DlgPage::page_resize(int x, int y, int w, int h) {
  if (window_) window_->resize(x, y, w, h);
}

void DlgPage::page_show(int flag) {
  if (!window_) return;
  if (flag == 1)
    window_->show();
  else if (flag == 0)
    window_->hide();
}

void DlgPage::page_activate(int flag) {
  if (!window_) return;
  if (flag == 1)
    window_->activate();
  else if (flag == 0)
    window_->deactivate();
}

void notify_page_owner(DlgPage* page, DlgPage* owner, void* argument) {
  if (owner && owner != page) owner->notify(argument);
}

// ---------------------------------------------------------------------------
// ModalDlg

ModalDlg::ModalDlg(const char* t, DlgPage* owner) : DlgPage(owner) {
  if (t) {
    std::strncpy(title, t, sizeof title - 1);
    title[sizeof title - 1] = 0;
  }
  for (CommandSlot& s : slots) s = CommandSlot{this, 0};
}

ModalDlg::~ModalDlg() = default;

void ModalDlg::further_operation() {}
void ModalDlg::on_command() {}

void ModalDlg::modal_cancel() {
  running = 0;
  result_ = 0;
}

void ModalDlg::modal_ok() {
  running = 0;
  result_ = 1;
}

void ModalDlg::modal_close() {
  running = 0;
  result_ = 0;
}

void ModalDlg::modal_set_result2() { result_ = 2; }

void ModalDlg::modal_run_loop() {
  Fl_Window* win = window_ ? window_->as_window() : nullptr;
  if (!win) return;
  if (!win->shown()) win->show();
  while (running) {
    // The wait is bounded: a timer or another window's callback may end the
    // dialog, and an unbounded wait would then sleep until the next event.
    Fl::wait(0.1);
    if (!window_) break;  // destroyed from a callback
    if (Fl::event() == FL_MOVE) {
      Fl_Widget* below = Fl::belowmouse();
      if (below && below->window() == win && below->user_data() == nullptr)
        win->cursor(FL_CURSOR_DEFAULT, FL_BLACK, FL_WHITE);
    }
  }
}

int ModalDlg::modal_run(int modal) {
  if (!window_) {
    if (!page_create_window(x_, y_)) {
      // Nothing built, or on-create refused: the window (if any) goes, so
      // that a later run starts afresh instead of showing a half-made one.
      forget_window();
      return 0;
    }
  }
  if (Fl_Window* win = window_->as_window()) {
    if (modal)
      win->set_modal();
    else
      win->set_non_modal();
  }
  refresh(0, 0, 0);
  modal_run_loop();
  on_close();
  forget_window();
  return result_;
}

void ModalDlg::modal_set_title(const char* t) {
  if (!window_) return;
  if (t && t != title) {
    std::strncpy(title, t, sizeof title - 1);
    title[sizeof title - 1] = 0;
  }
  if (std::strlen(title) > 2) {
    window_->label(title);
    window_->redraw_label();
  }
  refresh(0, 0, 0);
}

void page_tab_callback(Fl_Widget* widget, void* data) {
  auto* slot = static_cast<CommandSlot*>(data);
  if (!slot || !slot->dlg) return;
  Fl::focus(widget);
  slot->dlg->last_command = slot->value;
  slot->dlg->on_command();
}

int alert_dlg(const char* message, const char* title, int flag, int x, int y) {
  return show_rdb_alert(message, title, flag, x, y);
}
