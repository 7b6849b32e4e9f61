// Windows, message maps and the dialog loop of the auto-setup module.
#include "autosetup/framework/cg_window.h"

#include <cstring>

#include "base/messages.h"
#include "base/questions.h"
#include "base/setup_windows.h"

CeClassRecord CgWnd::class_record{"CgWnd", CE_NO_SCHEMA, nullptr, &CeObject::class_record, nullptr};
CeClassRecord CgDialog::class_record{"CgDialog", CE_NO_SCHEMA, nullptr, &CgWnd::class_record, nullptr};
CeClassRecord CgTabs::class_record{"CgTabs", CE_NO_SCHEMA, nullptr, &CgWnd::class_record, nullptr};

namespace {

struct ControlRecord {
  CeString id;
  void* widget;
};

const CgMsgMapEntry NO_ENTRIES[] = {cg_end()};

void dialog_cancel_cmd(CgWnd& wnd) {
  if (auto* d = cast_to<CgDialog>(&wnd)) d->on_cancel();
}

const CgMsgMapEntry DIALOG_ENTRIES[] = {cg_on(nullptr, dialog_cancel_cmd), cg_end()};

bool has_handler(const CgMsgMapEntry& e) { return e.plain || e.control || e.command; }

void bind_own_entry(CgWnd& wnd) {
  const CgMsgMapEntry* own = find_msg_entry(wnd, nullptr);
  SETUPWNDSVC.set_widget_callback(wnd.widget, wnd_widget_callback, own ? find_or_add_binding(wnd, own) : nullptr);
}

void add_control(void* context, const char* id, void* widget) {
  register_ctrl(*static_cast<CgWnd*>(context), id, widget);
}

void clear_controls(CgWnd& wnd) {
  while (wnd.controls.count()) delete static_cast<ControlRecord*>(wnd.controls.remove(wnd.controls.head()));
}

}  // namespace

const CgMsgMap CgWnd::message_map{nullptr, NO_ENTRIES};
const CgMsgMap CgDialog::message_map{&CgWnd::message_map, DIALOG_ENTRIES};

CgWnd::CgWnd(CgWnd* p) : parent(p) {}

CgWnd::~CgWnd() {
  destroy_wnd_widget(*this);
  while (bindings.count()) delete static_cast<CgCtrlBinding*>(bindings.remove(bindings.head()));
}

const CeClassRecord* CgWnd::get_runtime_class() const { return &class_record; }
const CgMsgMap* CgWnd::get_message_map() const { return &message_map; }

void CgWnd::create_widget(int x, int y, int w, int h) {
  if (widget) return;
  widget = SETUPWNDSVC.create_group(x, y, w, h);
  // A page lies in the window of the one that made it.
  if (widget && parent && parent->widget) SETUPWNDSVC.add_child_widget(parent->widget, widget);
}

void destroy_wnd_widget(CgWnd& wnd) {
  if (!wnd.widget) return;
  wnd.on_destroy();
  void* w = wnd.widget;
  wnd.widget = nullptr;
  SETUPWNDSVC.delete_widget(w);
  clear_controls(wnd);
}

int create_wnd(CgWnd& wnd, int x, int y, int w, int h, const char* caption) {
  if (wnd.widget) return 1;
  wnd.create_widget(x, y, w, h);
  if (!wnd.widget) return 0;
  if (cast_to<CgDialog>(&wnd)) set_wnd_caption(wnd, caption);
  bind_own_entry(wnd);
  const int result = wnd.on_init();
  if (!result) destroy_wnd_widget(wnd);
  return result;
}

int create_wnd_from_template(CgWnd& wnd, int x, int y) {
  if (wnd.widget) return 1;
  char caption[128] = "";
  void* window = SETUPWNDSVC.build_template_window(wnd.template_name.c_str(), x, y, add_control, &wnd, caption,
                                                   static_cast<int>(sizeof caption) - 1);
  if (!window) {
    clear_controls(wnd);
    if (wnd.template_required) return 0;
    return create_wnd(wnd, x, y, wnd.width, wnd.height, wnd.caption.c_str());
  }
  wnd.widget = window;
  wnd.caption = caption;
  if (cast_to<CgDialog>(&wnd)) set_wnd_caption(wnd, caption);
  bind_own_entry(wnd);
  const int result = wnd.on_init();
  if (!result) destroy_wnd_widget(wnd);
  return result;
}

void set_dlg_template(CgWnd& wnd, const char* name, int required) {
  wnd.template_name = name;
  wnd.template_required = required;
}

void set_wnd_size(CgWnd& wnd, int w, int h, const char* caption) {
  wnd.width = w < 0 ? -w : w;
  wnd.height = h < 0 ? -h : h;
  wnd.caption = caption;
}

void register_ctrl(CgWnd& wnd, const char* id, void* widget) {
  if (!id || !widget) return;
  bool replaced = false;
  for (CePtrNode* n = wnd.controls.head(); n; n = n->next) {
    auto* c = static_cast<ControlRecord*>(n->data);
    if (c->id == id) {
      c->widget = widget;
      replaced = true;
      break;
    }
  }
  if (!replaced) wnd.controls.add_tail(new ControlRecord{CeString(id), widget});
  hook_ctrl(wnd, id, widget);
}

void hook_ctrl(CgWnd& wnd, const char* id, void* widget) {
  if (!widget) return;
  const CgMsgMapEntry* e = id ? find_msg_entry(wnd, id) : nullptr;
  SETUPWNDSVC.set_widget_callback(widget, wnd_widget_callback, e ? find_or_add_binding(wnd, e) : nullptr);
}

void* find_ctrl(const CgWnd& wnd, const char* id) {
  if (!id) return nullptr;
  for (CePtrNode* n = wnd.controls.head(); n; n = n->next) {
    auto* c = static_cast<ControlRecord*>(n->data);
    if (c->id == id) return c->widget;
  }
  return nullptr;
}

const CgMsgMapEntry* find_msg_entry(const CgWnd& wnd, const char* id) {
  for (const CgMsgMap* map = wnd.get_message_map(); map; map = map->base)
    for (const CgMsgMapEntry* e = map->entries; e && e->kind != 0 && has_handler(*e); ++e) {
      if (!id ? !e->id : (e->id && std::strcmp(e->id, id) == 0)) return e;
    }
  return nullptr;
}

CgCtrlBinding* find_or_add_binding(CgWnd& wnd, const CgMsgMapEntry* entry) {
  for (CePtrNode* n = wnd.bindings.head(); n; n = n->next) {
    auto* b = static_cast<CgCtrlBinding*>(n->data);
    if (b->window == &wnd && b->entry == entry) return b;
  }
  auto* b = new CgCtrlBinding{&wnd, entry};
  wnd.bindings.add_head(b);
  return b;
}

void set_ctrl_label(const char* text, void* widget) {
  if (widget) SETUPWNDSVC.set_widget_label(widget, text ? text : "");
}

void set_wnd_caption(CgWnd& wnd, const char* text) { set_ctrl_label(text, wnd.widget); }

std::int64_t dispatch_wnd_cmd(CgWnd* wnd, const char* id, std::int64_t arg) {
  if (!wnd) return CG_NOT_HANDLED;
  const CgMsgMapEntry* e = find_msg_entry(*wnd, id);
  if (!e) return CG_NOT_HANDLED;
  switch (e->kind) {
    case CG_MSG_PLAIN:
      if (!e->plain) return CG_NOT_HANDLED;
      e->plain(*wnd);
      return 0;
    case CG_MSG_CONTROL:
      if (!e->control) return CG_NOT_HANDLED;
      e->control(*wnd, nullptr);
      return 0;
    case CG_MSG_COMMAND: return e->command ? e->command(*wnd, arg) : CG_NOT_HANDLED;
    default: return CG_NOT_HANDLED;
  }
}

void wnd_widget_callback(void* widget, void* data) {
  auto* b = static_cast<CgCtrlBinding*>(data);
  if (!b || !b->window || !b->entry) return;
  const CgMsgMapEntry& e = *b->entry;
  if (e.kind == CG_MSG_PLAIN && e.plain) {
    SETUPWNDSVC.focus_widget(widget);
    e.plain(*b->window);
  } else if (e.kind == CG_MSG_CONTROL && e.control) {
    SETUPWNDSVC.focus_widget(widget);
    e.control(*b->window, widget);
  }
}

void show_wnd(CgWnd& wnd, int show) {
  if (wnd.widget) SETUPWNDSVC.show_widget(wnd.widget, show);
}

CgDialog* find_owner_dialog(CgWnd* wnd) {
  for (; wnd; wnd = wnd->parent)
    if (auto* d = cast_to<CgDialog>(wnd)) return d;
  return nullptr;
}

void show_owner_dialog(CgWnd& wnd, int show) {
  if (CgDialog* d = find_owner_dialog(&wnd)) show_wnd(*d, show);
}

void update_wnd_controls(CgWnd& wnd) {
  if (!wnd.widget) return;
  wnd.on_update_controls();
  if (CgDialog* d = find_owner_dialog(&wnd)) d->refresh_pending = 1;
}

void refresh_wnd(CgWnd& wnd) {
  if (!wnd.widget || wnd.in_refresh) return;
  wnd.in_refresh = 1;
  wnd.on_refresh();
  wnd.in_refresh = 0;
  SETUPWNDSVC.redraw_widget(wnd.widget);
}

CgDialog::CgDialog(CgWnd* p) : CgWnd(p) { set_wnd_size(*this, 100, 40, "Dialog"); }

CgDialog::~CgDialog() { destroy_wnd_widget(*this); }

const CeClassRecord* CgDialog::get_runtime_class() const { return &class_record; }
const CgMsgMap* CgDialog::get_message_map() const { return &message_map; }

void CgDialog::create_widget(int wx, int wy, int w, int h) {
  if (!widget) widget = SETUPWNDSVC.create_dialog_window(wx, wy, w, h);
}

void CgDialog::on_cancel() {
  result = 0;
  done = 1;
}

void set_dialog_pos(CgDialog& dialog, int x, int y) {
  dialog.x = x;
  dialog.y = y;
}

void end_dialog(CgDialog& dialog, int code) {
  dialog.result = code;
  dialog.done = 1;
}

namespace {

int run_dialog(CgDialog& dialog, int modal) {
  dialog.result = 0;
  if (!create_wnd_from_template(dialog, dialog.x, dialog.y)) return 0;
  SETUPWNDSVC.show_dialog(dialog.widget, modal);
  update_wnd_controls(dialog);
  dialog.done = 0;
  while (!dialog.done) {
    if (dialog.refresh_pending) {
      refresh_wnd(dialog);
      dialog.refresh_pending = 0;
    }
    dialog.on_idle();
    if (dialog.done) break;
    SETUPWNDSVC.wait_events();
  }
  destroy_wnd_widget(dialog);
  return dialog.result;
}

}  // namespace

int run_dialog_modal(CgDialog& dialog) { return run_dialog(dialog, 1); }

int run_dialog_nonmodal(CgDialog& dialog) {
  if (dialog.widget) {
    show_wnd(dialog, 1);
    return dialog.result;
  }
  return run_dialog(dialog, 0);
}

CeString format_real_str(double value) {
  CeString s = format_str(40, "%g", value);
  if (!std::strchr(s.c_str(), '.') && !std::strchr(s.c_str(), 'e')) s += ".0";
  return s;
}

int create_page_from_template(CgWnd& wnd, int x, int y) {
  if (wnd.widget) return 1;
  char caption[128] = "";
  void* page = SETUPWNDSVC.build_template_group(wnd.template_name.c_str(), x, y, add_control, &wnd, caption,
                                                static_cast<int>(sizeof caption) - 1);
  if (!page) {
    clear_controls(wnd);
    return 0;
  }
  wnd.widget = page;
  bind_own_entry(wnd);
  const int result = wnd.on_init();
  if (!result) destroy_wnd_widget(wnd);
  return result;
}

const CeClassRecord* CgTabs::get_runtime_class() const { return &class_record; }

void CgTabs::create_widget(int x, int y, int w, int h) {
  if (!widget) widget = SETUPWNDSVC.create_tabs(parent ? parent->widget : nullptr, x, y, w, h);
}

void set_tab_label_size(CgTabs& tabs, int size) {
  tabs.label_size = size < 0 ? 14 : size;
  if (tabs.widget) SETUPWNDSVC.redraw_widget(tabs.widget);
}

int add_tab_page(CgTabs& tabs, CgWnd& page, int position) {
  if (!tabs.widget || !page.widget) return -1;
  return SETUPWNDSVC.add_tab_page(tabs.widget, page.widget, position, tabs.label_size);
}

int show_message_box(const char* text, const char* title, int buttons, int default_button) {
  return SETUPWNDSVC.question_box(text, title, buttons, default_button);
}

void get_setup_dialog_pos(int& x, int& y) { SETUPWNDSVC.dialog_origin(&x, &y); }

int choose_setup_file(int mode, CeString& path, const char* filter) {
  static const char* const TITLES[] = {"Import", "Export", "Open", "Save"};
  static const int CHOOSER_MODES[] = {3, 4, 1, 2};
  if (mode < 1 || mode > 4) return 0;
  char result[1024] = "";
  char folder[1024] = "";
  std::strncpy(result, path.c_str(), sizeof result - 1);
  const int r = choose_file_dialog(TITLES[mode - 1], result, folder, filter, CHOOSER_MODES[mode - 1]);
  if ((r != 1 && r != 2) || !result[0]) return 0;
  path = result;
  return 1;
}

void host_msg_line(const char* text) { add_msg_line(text ? text : ""); }
