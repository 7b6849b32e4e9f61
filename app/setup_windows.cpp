// The FLTK side of the auto-setup module's windows (SETUPWNDSVC): dialog
// windows built from their descriptions, and the few widget operations the
// module's dialogs use on them.
#include "app/setup_windows.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Float_Input.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Valuator.H>
#include <FL/fl_ask.H>

#include <cstdio>
#include <cstring>

#include "app/dialog_builder.h"
#include "app/utilities/dialog_placement.h"
#include "base/setup_windows.h"

namespace {

Fl_Widget* W(void* w) { return static_cast<Fl_Widget*>(w); }

struct CallbackSlot {
  SetupWidgetCallback fn;
  void* data;
};

// The kernel's callback and its data ride on the widget: the toolkit's user
// data holds a small record that the widget owns through its callback.
void forward(Fl_Widget* w, void* slot) {
  auto* s = static_cast<CallbackSlot*>(slot);
  if (s && s->fn) s->fn(w, s->data);
}

void* create_group(int x, int y, int w, int h) {
  auto* g = new Fl_Group(x, y, w, h);
  g->end();
  return g;
}

// While another modal window runs, a dialog window deactivates its first
// 100 direct children and later activates again exactly those that were
// active.
struct ActiveMemory {
  unsigned char was_active[100];
  ActiveMemory() { std::memset(was_active, 1, sizeof was_active); }
  void handle(Fl_Group* g, int event) {
    const int n = g->children() < 100 ? g->children() : 100;
    if (event == FL_DEACTIVATE) {
      for (int i = 0; i < n; ++i) {
        was_active[i] = g->child(i)->active() ? 1 : 0;
        g->child(i)->deactivate();
      }
    } else if (event == FL_ACTIVATE) {
      for (int i = 0; i < n; ++i)
        if (was_active[i]) g->child(i)->activate();
    }
  }
};

class SetupDialogWindow : public Fl_Double_Window {
 public:
  SetupDialogWindow(int x, int y, int w, int h) : Fl_Double_Window(x, y, w, h) {}
  int handle(int event) override {
    if (event == FL_DEACTIVATE || event == FL_ACTIVATE) memory_.handle(this, event);
    return Fl_Double_Window::handle(event);
  }

 private:
  ActiveMemory memory_;
};

void* create_dialog_window(int x, int y, int w, int h) {
  Fl_Group::current(nullptr);
  auto* win = new SetupDialogWindow(x, y, w, h);
  win->end();
  return win;
}

// The window of a described dialog: Escape runs the window's callback (the
// dialog's cancel) before the frame's own handling of Escape can take it.
class SetupTemplateWindow : public DialogForm2 {
 public:
  using DialogForm2::DialogForm2;
  int handle(int event) override {
    if ((event == FL_KEYBOARD || event == FL_SHORTCUT) && Fl::event_key() == FL_Escape) {
      do_callback();
      return 1;
    }
    if (event == FL_DEACTIVATE || event == FL_ACTIVATE) memory_.handle(this, event);
    return DialogForm2::handle(event);
  }

 private:
  ActiveMemory memory_;
};

// A described page: a plain group holding the group that the description
// builds; the builder (labels, control table) lives as long as the page.
class SetupTemplateGroup : public Fl_Group {
 public:
  SetupTemplateGroup(int x, int y) : Fl_Group(x, y, 10, 10) { end(); }
  ~SetupTemplateGroup() override { delete layout; }
  DialogLayout* layout = nullptr;
};

void* build_template_group(const char* name, int x, int y, SetupControlSink sink, void* context, char* caption,
                           int max) {
  if (!name || !*name) return nullptr;
  char entry[160];
  std::snprintf(entry, sizeof entry, "%s.dlg", name);
  Fl_Group::current(nullptr);
  auto* page = new SetupTemplateGroup(x, y);
  page->layout = new DialogLayout(entry);
  page->begin();
  const int built = build_dlg_layout(page->layout, x, y, 0);
  page->end();
  Fl_Group::current(nullptr);
  Fl_Group* inner = page->layout->window();
  if (built < 0 || !inner) {
    delete page;
    return nullptr;
  }
  // The page takes the description's rectangle without scaling what it
  // holds (a group's resize would stretch its children from the 10 x 10
  // it was made with), and later moves of the page only translate them.
  page->Fl_Widget::resize(inner->x(), inner->y(), inner->w(), inner->h());
  page->init_sizes();
  if (caption && max > 0) caption[0] = 0;  // the page's owner names its tab
  for (const ControlRef* c : page->layout->controls)
    if (c && c->widget) sink(context, c->id, c->widget);
  return page;
}

void* build_template_window(const char* name, int x, int y, SetupControlSink sink, void* context, char* caption,
                            int max) {
  if (!name || !*name) return nullptr;
  char entry[160];
  std::snprintf(entry, sizeof entry, "%s.dlg", name);
  Fl_Group::current(nullptr);
  auto* form = new SetupTemplateWindow(entry, x, y);
  form->end();
  if (form->build_result < 0) {
    delete form;
    return nullptr;
  }
  if (caption && max > 0) {
    std::strncpy(caption, form->label() ? form->label() : "", static_cast<size_t>(max));
    caption[max] = 0;
  }
  for (const ControlRef* c : form->controls)
    if (c && c->widget) sink(context, c->id, c->widget);
  return form;
}

void clear_slots(Fl_Widget* w) {
  if (w->callback() == forward) {
    delete static_cast<CallbackSlot*>(w->user_data());
    w->callback(static_cast<Fl_Callback*>(nullptr), nullptr);
  }
  if (Fl_Group* g = w->as_group())
    for (int i = 0; i < g->children(); ++i) clear_slots(g->child(i));
}

void delete_widget(void* w) {
  if (!w) return;
  Fl_Widget* widget = W(w);
  widget->hide();
  clear_slots(widget);
  if (Fl_Group* parent = widget->parent()) parent->remove(widget);
  delete widget;
}

void set_widget_callback(void* w, SetupWidgetCallback fn, void* data) {
  if (!w) return;
  Fl_Widget* widget = W(w);
  if (widget->callback() == forward) delete static_cast<CallbackSlot*>(widget->user_data());
  if (!fn) {
    widget->callback(static_cast<Fl_Callback*>(nullptr), nullptr);
    return;
  }
  widget->callback(forward, new CallbackSlot{fn, data});
}

void focus_widget(void* w) {
  if (w && W(w)->visible_focus()) Fl::focus(W(w));
}

void show_widget(void* w, int show) {
  if (!w) return;
  if (show)
    W(w)->show();
  else
    W(w)->hide();
}

int widget_visible(void* w) { return w && W(w)->visible() ? 1 : 0; }

void show_dialog(void* w, int modal) {
  Fl_Window* win = w ? W(w)->as_window() : nullptr;
  if (!win) return;
  win->hide();
  if (modal)
    win->set_modal();
  else
    win->set_non_modal();
  win->show();
}

void wait_events() { Fl::wait(); }

void set_widget_label(void* w, const char* text) {
  if (!w) return;
  W(w)->copy_label(text && *text ? text : nullptr);
}

int widget_value(void* w) {
  if (!w) return 0;
  if (auto* m = dynamic_cast<Fl_Menu_*>(W(w))) return m->value();
  if (auto* b = dynamic_cast<Fl_Button*>(W(w))) return b->value();
  if (auto* v = dynamic_cast<Fl_Valuator*>(W(w))) return static_cast<int>(v->value());
  return 0;
}

void set_widget_value(void* w, int value) {
  if (!w) return;
  if (auto* m = dynamic_cast<Fl_Menu_*>(W(w)))
    m->value(value);
  else if (auto* b = dynamic_cast<Fl_Button*>(W(w)))
    b->value(value);
  else if (auto* v = dynamic_cast<Fl_Valuator*>(W(w)))
    v->value(value);
}

const char* widget_text(void* w) {
  auto* in = w ? dynamic_cast<Fl_Input_*>(W(w)) : nullptr;
  return in && in->value() ? in->value() : "";
}

void set_widget_text(void* w, const char* text) {
  if (auto* in = w ? dynamic_cast<Fl_Input_*>(W(w)) : nullptr) in->value(text ? text : "");
}

void choice_add(void* w, const char* text, long code) {
  auto* m = w ? dynamic_cast<Fl_Menu_*>(W(w)) : nullptr;
  if (!m || !text) return;
  m->add(text, 0, nullptr, reinterpret_cast<void*>(code), 0);
}

int choice_size(void* w) {
  auto* m = w ? dynamic_cast<Fl_Menu_*>(W(w)) : nullptr;
  return m && m->size() > 0 ? m->size() - 1 : 0;
}

long choice_code(void* w, int* found) {
  auto* m = w ? dynamic_cast<Fl_Menu_*>(W(w)) : nullptr;
  const Fl_Menu_Item* item = m ? m->mvalue() : nullptr;
  if (found) *found = item ? 1 : 0;
  return item ? reinterpret_cast<long>(item->user_data()) : 0;
}

void widget_geometry(void* w, int* xywh) {
  if (!w) {
    xywh[0] = xywh[1] = xywh[2] = xywh[3] = 0;
    return;
  }
  xywh[0] = W(w)->x();
  xywh[1] = W(w)->y();
  xywh[2] = W(w)->w();
  xywh[3] = W(w)->h();
}

void resize_widget(void* w, int x, int y, int width, int height) {
  if (w) W(w)->resize(x, y, width, height);
}

void redraw_widget(void* w) {
  if (w) W(w)->redraw();
}

// A scroll whose callback hears of a mouse push before the scroll handles
// it (the list finds the row and column clicked).
class ListScroll : public Fl_Scroll {
 public:
  ListScroll(int x, int y, int w, int h) : Fl_Scroll(x, y, w, h) {}
  int handle(int event) override {
    if (event == FL_PUSH) do_callback();
    return Fl_Scroll::handle(event);
  }
};

void* create_list_scroll(void* parent, int x, int y, int w, int h) {
  Fl_Group::current(nullptr);
  auto* s = new ListScroll(x, y, w, h);
  s->end();
  s->type(Fl_Scroll::VERTICAL);
  if (parent && W(parent)->as_group()) W(parent)->as_group()->add(s);
  return s;
}

void* create_list_cell(int kind, int x, int y, int w, int h) {
  Fl_Group::current(nullptr);
  Fl_Widget* cell = nullptr;
  switch (kind) {
    case 0: cell = new Fl_Input(x, y, w, h); break;
    case 1: cell = new Fl_Output(x, y, w, h); break;
    case 2: cell = new Fl_Box(x, y, w, h); break;
    case 3: cell = new Fl_Button(x, y, w, h); break;
    case 4: cell = new Fl_Check_Button(x, y, w, h); break;
    default: return nullptr;
  }
  if (auto* in = dynamic_cast<Fl_Input_*>(cell)) in->textsize(12);
  cell->labelsize(12);
  return cell;
}

void add_child_widget(void* parent, void* child) {
  if (parent && child && W(parent)->as_group()) W(parent)->as_group()->add(W(child));
}

void remove_child_widget(void* parent, void* child) {
  if (parent && child && W(parent)->as_group()) W(parent)->as_group()->remove(W(child));
}

int scroll_position(void* w) {
  auto* s = w ? dynamic_cast<Fl_Scroll*>(W(w)) : nullptr;
  return s ? s->yposition() : 0;
}

void event_position(int* x, int* y) {
  *x = Fl::event_x();
  *y = Fl::event_y();
}

int question_box(const char* text, const char* title, int buttons, int default_button) {
  const char* t = title && *title ? title : (buttons == 1 ? "Confirmation" : "Question");
  struct Button {
    int code;
    const char* label;
  };
  Button shown[3];
  int n = 0;
  for (Button b : {Button{1, "OK"}, Button{4, "Yes"}, Button{8, "No"}, Button{2, "Cancel"}})
    if ((buttons & b.code) && n < 3) shown[n++] = b;
  if (n == 0) return 0;
  fl_message_title(t);
  if (n == 1) {
    fl_message("%s", text ? text : "");
    return shown[0].code;
  }
  // fl_choice puts its first button at the right; the default button is
  // the one Return presses.
  const char* labels[3] = {nullptr, nullptr, nullptr};
  int codes[3] = {0, 0, 0};
  int k = 0;
  for (int i = 0; i < n; ++i)
    if (shown[i].code == default_button) {
      labels[1] = shown[i].label;
      codes[1] = shown[i].code;
    }
  for (int i = 0; i < n; ++i) {
    if (shown[i].code == default_button && labels[1]) continue;
    while (k < 3 && (labels[k] || k == 1)) ++k;
    if (k >= 3) break;
    labels[k] = shown[i].label;
    codes[k++] = shown[i].code;
  }
  if (!labels[1]) {  // no default among the buttons: keep their order
    labels[1] = labels[2];
    codes[1] = codes[2];
    labels[2] = nullptr;
  }
  const int r = fl_choice("%s", labels[0], labels[1], labels[2], text ? text : "");
  return r >= 0 && r < 3 && labels[r] ? codes[r] : (buttons & 2 ? 2 : 0);
}

void activate_widget(void* w, int on) {
  if (!w) return;
  if (on)
    W(w)->activate();
  else
    W(w)->deactivate();
}

int widget_active(void* w) { return w && W(w)->active() ? 1 : 0; }

void set_widget_box(void* w, int look) {
  if (!w) return;
  static const Fl_Boxtype boxes[] = {FL_UP_BOX, FL_DOWN_BOX, FL_FLAT_BOX, FL_THIN_DOWN_BOX};
  W(w)->box(look >= 0 && look < 4 ? boxes[look] : FL_UP_BOX);
  W(w)->redraw();
}

void set_widget_colors(void* w, long color, long label_color) {
  if (!w) return;
  if (color >= 0) W(w)->color(static_cast<Fl_Color>(color));
  if (label_color >= 0) W(w)->labelcolor(static_cast<Fl_Color>(label_color));
  W(w)->redraw();
}

void set_widget_tooltip(void* w, const char* text) {
  if (w) W(w)->copy_tooltip(text);
}

void* create_tabs(void* parent, int x, int y, int w, int h) {
  Fl_Group::current(nullptr);
  auto* tabs = new Fl_Tabs(x, y, w, h);
  tabs->end();
  if (parent && W(parent)->as_group()) W(parent)->as_group()->add(tabs);
  return tabs;
}

int add_tab_page(void* t, void* page, int position, int label_size) {
  auto* tabs = t ? dynamic_cast<Fl_Tabs*>(W(t)) : nullptr;
  if (!tabs || !page) return -1;
  Fl_Widget* p = W(page);
  resize_below_header(tabs, p);
  p->labelsize(label_size < 0 ? 14 : label_size);
  if (position < 0 || position > tabs->children()) position = tabs->children();
  tabs->insert(*p, position);
  for (int i = 0; i < tabs->children(); ++i) tabs->child(i)->labelsize(p->labelsize());
  if (tabs->children() == 1) tabs->value(p);
  else p->hide();
  return position;
}

void set_size_range(void* w, int min_w, int min_h, void* resizable) {
  Fl_Window* win = w ? W(w)->as_window() : nullptr;
  if (!win) return;
  win->size_range(min_w, min_h, 0, 0, 0, 0, 0);
  if (resizable) win->resizable(W(resizable));
}

#include "resources/icons/curve_tools.xpm"

void* set_tool_image(void* w, int which) {
  static const char* const* const PICTURES[] = {
      curve_tool_add_xpm,     curve_tool_insert_xpm,     curve_tool_move_xpm, curve_tool_delete_xpm,
      curve_tool_undo_xpm,    curve_tool_showall_xpm,    curve_tool_cursorline_xpm, curve_tool_pan_xpm,
      curve_tool_zoomrect_xpm, curve_tool_zoomdrag_xpm, curve_tool_fit_xpm};
  if (!w || which < 0 || which >= 11) return nullptr;
  auto* image = new Fl_Pixmap(PICTURES[which]);
  W(w)->image(image);
  W(w)->redraw();
  return image;
}

void delete_image(void* image) { delete static_cast<Fl_Pixmap*>(image); }

void style_value_cell(void* w) {
  auto* in = w ? dynamic_cast<Fl_Input*>(W(w)) : nullptr;
  if (!in) return;
  in->type(static_cast<uchar>(FL_FLOAT_INPUT | (in->type() & FL_INPUT_READONLY)));
  in->box(FL_THIN_DOWN_BOX);
  in->when(FL_WHEN_CHANGED);
}

void choice_remove(void* w, const char* text) {
  auto* m = w ? dynamic_cast<Fl_Menu_*>(W(w)) : nullptr;
  if (!m || !text) return;
  const int i = m->find_index(text);
  if (i >= 0) m->remove(i);
}

void dialog_origin(int* x, int* y) { get_dialog_origin(x, y); }

int pointer_inside(void* w) {
  Fl_Widget* under = Fl::belowmouse();
  return w && under && (under == W(w) || W(w)->contains(under)) ? 1 : 0;
}

}  // namespace

void install_setup_window_service() {
  SETUPWNDSVC.create_group = create_group;
  SETUPWNDSVC.create_dialog_window = create_dialog_window;
  SETUPWNDSVC.build_template_window = build_template_window;
  SETUPWNDSVC.delete_widget = delete_widget;
  SETUPWNDSVC.set_widget_callback = set_widget_callback;
  SETUPWNDSVC.focus_widget = focus_widget;
  SETUPWNDSVC.show_widget = show_widget;
  SETUPWNDSVC.widget_visible = widget_visible;
  SETUPWNDSVC.show_dialog = show_dialog;
  SETUPWNDSVC.wait_events = wait_events;
  SETUPWNDSVC.set_widget_label = set_widget_label;
  SETUPWNDSVC.widget_value = widget_value;
  SETUPWNDSVC.set_widget_value = set_widget_value;
  SETUPWNDSVC.widget_text = widget_text;
  SETUPWNDSVC.set_widget_text = set_widget_text;
  SETUPWNDSVC.choice_add = choice_add;
  SETUPWNDSVC.choice_size = choice_size;
  SETUPWNDSVC.choice_code = choice_code;
  SETUPWNDSVC.widget_geometry = widget_geometry;
  SETUPWNDSVC.resize_widget = resize_widget;
  SETUPWNDSVC.redraw_widget = redraw_widget;
  SETUPWNDSVC.create_list_scroll = create_list_scroll;
  SETUPWNDSVC.create_list_cell = create_list_cell;
  SETUPWNDSVC.add_child_widget = add_child_widget;
  SETUPWNDSVC.remove_child_widget = remove_child_widget;
  SETUPWNDSVC.scroll_position = scroll_position;
  SETUPWNDSVC.event_position = event_position;
  SETUPWNDSVC.question_box = question_box;
  SETUPWNDSVC.activate_widget = activate_widget;
  SETUPWNDSVC.widget_active = widget_active;
  SETUPWNDSVC.set_widget_box = set_widget_box;
  SETUPWNDSVC.set_widget_colors = set_widget_colors;
  SETUPWNDSVC.set_widget_tooltip = set_widget_tooltip;
  SETUPWNDSVC.create_tabs = create_tabs;
  SETUPWNDSVC.add_tab_page = add_tab_page;
  SETUPWNDSVC.build_template_group = build_template_group;
  SETUPWNDSVC.set_size_range = set_size_range;
  SETUPWNDSVC.set_tool_image = set_tool_image;
  SETUPWNDSVC.delete_image = delete_image;
  SETUPWNDSVC.style_value_cell = style_value_cell;
  SETUPWNDSVC.choice_remove = choice_remove;
  SETUPWNDSVC.dialog_origin = dialog_origin;
  SETUPWNDSVC.pointer_inside = pointer_inside;
  install_curve_view_service();
}
