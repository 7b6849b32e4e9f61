#include "app/dialog_builder.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Counter.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Tabs.H>
#include <FL/Fl_Value_Slider.H>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "app/resources.h"
#include "app/text_readers.h"

// ---------------------------------------------------------------------------
// Description lines

namespace {

void copy_cut(char* dst, const char* src, int max_chars) {
  int n = 0;
  while (n < max_chars && src[n]) {
    dst[n] = src[n];
    ++n;
  }
  dst[n] = 0;
}

}  // namespace

int parse_dlg_line(const char* line, DlgLine* out) {
  *out = DlgLine{};
  if (!line || line[0] == '#') return 0;
  // Each text field is cut to its width by the reader itself.
  get_csv_str(line, 1, out->id, DLG_ID_MAX + 1);
  get_csv_str(line, 2, out->type, DLG_TYPE_MAX + 1);
  if (get_csv_str(line, 3, out->label, DLG_LABEL_MAX + 1) < 0) return 0;
  out->x = get_csv_int(line, 4);
  out->y = get_csv_int(line, 5);
  out->w = get_csv_int(line, 6);
  out->h = get_csv_int(line, 7);
  DlgLineAttrs& a = out->attrs;
  a.box = get_csv_int(line, 8);
  a.down_box = get_csv_int(line, 9);
  a.color = get_csv_int(line, 10);
  a.selection_color = get_csv_int(line, 11);
  a.label_type = get_csv_int(line, 12);
  a.label_font = static_cast<unsigned char>(get_csv_int(line, 13));
  a.label_size = static_cast<unsigned char>(get_csv_int(line, 14));
  a.label_color = get_csv_int(line, 15);
  a.align = static_cast<unsigned char>(get_csv_int(line, 16));
  a.type_value = static_cast<unsigned char>(get_csv_int(line, 17));
  get_csv_str(line, 18, out->tooltip, DLG_TOOLTIP_MAX + 1);
  out->reserved = get_csv_int(line, 19);
  return 1;
}

// ---------------------------------------------------------------------------
// The description walker

DlgDescription::~DlgDescription() { std::free(text_); }

int DlgDescription::load(const char* name) {
  std::free(text_);
  text_ = nullptr;
  lines_ = nullptr;
  size_ = 0;
  pos_ = 0;
  if (!name) return 0;
  text_ = read_dlg_archive_entry(name);
  if (!text_) return 0;
  // The copy is zero-terminated, but an entry damaged in the archive may
  // lack its closing empty line; never walk past the allocation.
  const size_t total = malloc_usable_size(text_);
  const char* eq = static_cast<const char*>(std::memchr(text_, '=', total));
  // The lines begin two characters after the first "=": the name, "=",
  // one separator byte, then the lines.
  if (eq && static_cast<size_t>(eq - text_) + 2 < total) {
    lines_ = eq + 2;
    size_ = static_cast<int>(total - static_cast<size_t>(lines_ - text_));
  }
  return 1;
}

const char* DlgDescription::next_line() {
  if (!lines_ || pos_ >= size_) return nullptr;
  const char* line = lines_ + pos_;
  if (*line == 0) return nullptr;  // the empty line ends the description
  const void* end = std::memchr(line, 0, static_cast<size_t>(size_ - pos_));
  if (!end) {
    pos_ = size_;
    return nullptr;
  }
  pos_ = static_cast<int>(static_cast<const char*>(end) - lines_) + 1;
  return line;
}

namespace {

// Lines with a non-empty field `field` (3 label, 18 tooltip).
int count_dlg_fields(const char* name, int field) {
  DlgDescription d;
  if (!d.load(name)) return -1;
  int count = 0;
  char text[TEXT_LINE_MAX];
  while (const char* line = d.next_line()) {
    if (line[0] == '#') continue;
    if (get_csv_str(line, field, text, sizeof text) > 0 && text[0]) ++count;
  }
  return count;
}

}  // namespace

int count_dlg_labels(const char* name) { return count_dlg_fields(name, 3); }
int count_dlg_tooltips(const char* name) { return count_dlg_fields(name, 18); }

// ---------------------------------------------------------------------------
// The shared builder state

void DlgBuilder::init_builder(const char* name) {
  free_builder();
  copy_cut(dlg_name, name ? name : "", sizeof dlg_name - 1);
  label_count = count_dlg_labels(dlg_name);
  tooltip_count = count_dlg_tooltips(dlg_name);
  if (label_count > 0) {
    label_slots = new (std::nothrow) char[label_count][DLG_LABEL_SLOT];
    if (!label_slots) std::fputs("Dialog: out of memory for the labels\n", stderr);
  }
  if (tooltip_count > 0) {
    tooltip_slots = new (std::nothrow) char[tooltip_count][DLG_TOOLTIP_SLOT];
    if (!tooltip_slots) std::fputs("Dialog: out of memory for the tooltips\n", stderr);
  }
  labels_used = 0;
  tooltips_used = 0;
  first_push = 1;
}

void DlgBuilder::free_builder() {
  for (ControlRef* r : controls) delete r;
  controls.clear();
  delete[] title;
  title = nullptr;
  delete[] label_slots;
  label_slots = nullptr;
  delete[] tooltip_slots;
  tooltip_slots = nullptr;
  while (groups) {
    GroupNode* next = groups->next;
    delete groups;
    groups = next;
  }
  first_push = 1;
}

Fl_Widget* DlgBuilder::find_control(const char* id) const {
  if (!id) return nullptr;
  for (const ControlRef* r : controls)
    if (std::strcmp(r->id, id) == 0) return r->widget;
  return nullptr;
}

void DlgBuilder::push_dlg_group(Fl_Group* group) {
  if (first_push) {
    groups = nullptr;
    first_push = 0;
  }
  GroupNode* node = new (std::nothrow) GroupNode{group, groups};
  if (!node) {
    std::fputs("Dialog: out of memory for a group\n", stderr);
    return;
  }
  groups = node;
}

void DlgBuilder::add_to_dlg_group(Fl_Widget* widget) {
  for (GroupNode* n = groups; n; n = n->next) {
    if (n == groups && n->group == widget) continue;
    const Fl_Group* g = n->group;
    if (g->x() <= widget->x() && widget->x() <= g->x() + g->w() && g->y() <= widget->y() &&
        widget->y() <= g->y() + g->h()) {
      n->group->add(widget);
      return;
    }
  }
}

// ---------------------------------------------------------------------------
// The widget factory and the build walk

namespace {

enum WidgetKind {
  WK_WINDOW,
  WK_BUTTON,
  WK_BOX,
  WK_INPUT,
  WK_GROUP,
  WK_CHECK_BUTTON,
  WK_ROUND_BUTTON,
  WK_CHOICE,
  WK_BROWSER,
  WK_SCROLLBAR,
  WK_SCROLL,
  WK_SLIDER,
  WK_TABS,
  WK_COUNTER,
  WK_VALUE_SLIDER,
  WK_MENU_BUTTON,
  WK_MENU_BAR,
  WK_UNKNOWN
};

constexpr const char* FACTORY[] = {
    "Fl_Window",   "Fl_Button", "Fl_Box",    "Fl_Input",   "Fl_Group",        "Fl_Check_Button",
    "Fl_Round_Button", "Fl_Choice", "Fl_Browser", "Fl_Scrollbar", "Fl_Scroll", "Fl_Slider",
    "Fl_Tabs",     "Fl_Counter", "Fl_Value_Slider", "Fl_Menu_Button", "Fl_Menu_Bar"};
static_assert(sizeof FACTORY / sizeof FACTORY[0] == WK_UNKNOWN);

WidgetKind widget_kind(const char* type) {
  char name[DLG_TYPE_MAX + 4];
  std::snprintf(name, sizeof name, "Fl_%s", type);
  for (int i = 0; i < WK_UNKNOWN; ++i)
    if (std::strcmp(name, FACTORY[i]) == 0) return static_cast<WidgetKind>(i);
  return WK_UNKNOWN;
}

// Creates the widget of a line in the current group; null for an unknown
// kind or when the allocation fails. Down boxes are set right away.
Fl_Widget* create_widget(WidgetKind kind, const DlgLine& l, DlgBuilder& b) {
  const int x = l.x, y = l.y, w = l.w, h = l.h;
  const Fl_Boxtype down = static_cast<Fl_Boxtype>(static_cast<unsigned char>(l.attrs.down_box));
  switch (kind) {
    case WK_BUTTON: {
      auto* o = new (std::nothrow) Fl_Button(x, y, w, h);
      if (o) o->down_box(down);
      return o;
    }
    case WK_BOX:
      return new (std::nothrow) Fl_Box(x, y, w, h);
    case WK_INPUT:
      return new (std::nothrow) Fl_Input(x, y, w, h);
    case WK_GROUP: {
      auto* o = new (std::nothrow) Fl_Group(x, y, w, h);
      if (o) {
        o->end();
        b.push_dlg_group(o);
      }
      return o;
    }
    case WK_CHECK_BUTTON: {
      auto* o = new (std::nothrow) Fl_Check_Button(x, y, w, h);
      if (o) o->down_box(down);
      return o;
    }
    case WK_ROUND_BUTTON: {
      auto* o = new (std::nothrow) Fl_Round_Button(x, y, w, h);
      if (o) o->down_box(down);
      return o;
    }
    case WK_CHOICE: {
      auto* o = new (std::nothrow) Fl_Choice(x, y, w, h);
      if (o) o->down_box(down);
      return o;
    }
    case WK_BROWSER:
      return new (std::nothrow) Fl_Browser(x, y, w, h);
    case WK_SCROLLBAR:
      return new (std::nothrow) Fl_Scrollbar(x, y, w, h);
    case WK_SCROLL: {
      auto* o = new (std::nothrow) Fl_Scroll(x, y, w, h);
      if (o) o->end();
      return o;
    }
    case WK_SLIDER:
      return new (std::nothrow) Fl_Slider(x, y, w, h);
    case WK_TABS: {
      auto* o = new (std::nothrow) Fl_Tabs(x, y, w, h);
      if (o) o->end();
      return o;
    }
    case WK_COUNTER:
      return new (std::nothrow) Fl_Counter(x, y, w, h);
    case WK_VALUE_SLIDER:
      return new (std::nothrow) Fl_Value_Slider(x, y, w, h);
    case WK_MENU_BUTTON:
      return new (std::nothrow) Fl_Menu_Button(x, y, w, h);
    case WK_MENU_BAR:
      return new (std::nothrow) Fl_Menu_Bar(x, y, w, h);
    default:
      return nullptr;
  }
}

void apply_attributes(Fl_Widget* o, const DlgLineAttrs& a) {
  o->box(static_cast<Fl_Boxtype>(static_cast<unsigned char>(a.box)));
  o->color(static_cast<Fl_Color>(a.color));
  o->selection_color(static_cast<Fl_Color>(a.selection_color));
  o->labeltype(static_cast<Fl_Labeltype>(static_cast<unsigned char>(a.label_type)));
  o->labelfont(a.label_font);
  o->labelsize(DLG_LABEL_SIZE);
  o->labelcolor(static_cast<Fl_Color>(a.label_color));
  o->align(a.align);
  if (a.type_value != DLG_KEEP_TYPE) o->type(a.type_value);
}

// Called for the "Window" line; returns 0 to stop building.
using WindowLine = void (*)(const DlgLine& line, void* context);

int build_description(DlgBuilder& b, bool menu_bar_allowed, WindowLine on_window, void* context) {
  DlgDescription d;
  if (!d.load(b.dlg_name)) {
    std::fprintf(stderr, "Dialog description not found: %s\n", b.dlg_name);
    return -1;
  }
  DlgLine l;
  while (const char* line = d.next_line()) {
    if (!parse_dlg_line(line, &l)) continue;
    b.attrs = l.attrs;
    const WidgetKind kind = widget_kind(l.type);
    if (kind == WK_UNKNOWN) continue;
    if (kind == WK_WINDOW) {
      on_window(l, context);
      continue;
    }
    if (kind == WK_MENU_BAR && !menu_bar_allowed) continue;

    Fl_Widget* o = create_widget(kind, l, b);
    if (!o) {
      std::fprintf(stderr, "Dialog %s: out of memory for %s\n", b.dlg_name, l.id);
      continue;
    }
    b.add_to_dlg_group(o);
    apply_attributes(o, l.attrs);
    if (l.tooltip[0] && b.tooltip_slots && b.tooltips_used < b.tooltip_count) {
      char* slot = b.tooltip_slots[b.tooltips_used++];
      copy_cut(slot, l.tooltip, DLG_TOOLTIP_SLOT - 1);
      o->tooltip(slot);
    }
    if (l.label[0] && b.label_slots && b.labels_used < b.label_count) {
      char* slot = b.label_slots[b.labels_used++];
      copy_cut(slot, l.label, DLG_LABEL_SLOT - 1);
      o->label(slot);
      o->redraw_label();
    }
    auto* ref = new (std::nothrow) ControlRef{o, {}};
    if (!ref) {
      std::fputs("Dialog: out of memory for a control record\n", stderr);
      continue;
    }
    copy_cut(ref->id, l.id, sizeof ref->id - 1);
    b.controls.push_back(ref);
  }
  return 1;
}

char* copy_title(const char* text, int max_chars) {
  char* t = new (std::nothrow) char[max_chars + 1];
  if (t) copy_cut(t, text, max_chars);
  return t;
}

}  // namespace

// ---------------------------------------------------------------------------
// DialogLayout

DialogLayout::DialogLayout(const char* name) { init_dlg_layout(this, name); }

DialogLayout::~DialogLayout() { free_dlg_layout(this); }

Fl_Group* DialogLayout::window() const { return built ? built->as_group() : nullptr; }

void init_dlg_layout(DialogLayout* layout, const char* name) {
  if (!layout) return;
  free_dlg_layout(layout);
  layout->init_builder(name);
}

namespace {

struct LayoutWindowContext {
  DialogLayout* layout;
  int x, y, as_window;
};

void layout_window_line(const DlgLine& l, void* context) {
  auto* c = static_cast<LayoutWindowContext*>(context);
  DialogLayout* layout = c->layout;
  if (layout->built) return;  // one window per description
  Fl_Group* g = nullptr;
  if (c->as_window) {
    layout->title = copy_title(l.label, 63);
    g = new (std::nothrow) DialogWindow(c->x, c->y, l.w, l.h, layout->title);
  } else {
    g = new (std::nothrow) Fl_Group(c->x, c->y, l.w, l.h);
  }
  if (!g) {
    std::fprintf(stderr, "Dialog %s: out of memory for the window\n", layout->dlg_name);
    return;
  }
  layout->built = g;
  layout->built_as_window = c->as_window ? 1 : 0;
  Fl::watch_widget_pointer(layout->built);
  g->begin();
}

}  // namespace

int build_dlg_layout(DialogLayout* layout, int x, int y, int as_window) {
  if (!layout) return -1;
  LayoutWindowContext c{layout, x, y, as_window};
  if (build_description(*layout, false, layout_window_line, &c) < 0) return -1;
  if (layout->built && layout->built_as_window) layout->built->as_window()->set_non_modal();
  return 1;
}

void free_dlg_layout(DialogLayout* layout) {
  if (!layout) return;
  if (layout->built) {
    Fl_Widget* w = layout->built;
    Fl::release_widget_pointer(layout->built);
    layout->built = nullptr;
    w->hide();
    delete w;
  }
  layout->free_builder();
}

Fl_Widget* find_layout_control(const DialogLayout* layout, const char* id) {
  return layout ? layout->find_control(id) : nullptr;
}

// ---------------------------------------------------------------------------
// DialogForm and DialogForm2

namespace {

void form_window_line(const DlgLine& l, void* context) {
  auto* form = static_cast<DialogForm*>(context);
  delete[] form->title;
  form->title = copy_title(l.label, 127);
  form->label(form->title);
  form->size(l.w, l.h);
}

void form2_window_line(const DlgLine& l, void* context) {
  auto* form = static_cast<DialogForm2*>(context);
  delete[] form->title;
  form->title = copy_title(l.label, 127);
  form->label(form->title);
  form->size(l.w, l.h);
}

}  // namespace

DialogForm::DialogForm(const char* name, int x, int y) : DialogWindow(x, y, 196, 600, nullptr) {
  init_builder(name);
  build_result = build_dlg_form(this);
}

DialogForm::~DialogForm() {
  hide();
  clear();  // the widgets go before the texts they point to
  label(nullptr);
  free_builder();
}

int build_dlg_form(DialogForm* form) {
  if (!form) return -1;
  form->begin();
  if (build_description(*form, false, form_window_line, form) < 0) return -1;
  form->set_non_modal();
  return 1;
}

DialogForm2::DialogForm2(const char* name, int x, int y) : Fl_Double_Window(196, 600, nullptr) {
  init_builder(name);
  build_result = build_dlg_form2(this);
  position(x, y);
}

DialogForm2::~DialogForm2() {
  hide();
  clear();
  label(nullptr);
  free_builder();
}

int build_dlg_form2(DialogForm2* form) {
  if (!form) return -1;
  form->begin();
  if (build_description(*form, true, form2_window_line, form) < 0) return -1;
  form->set_non_modal();
  return 1;
}

void delete_dlg_form(DialogForm* form) { delete form; }
void delete_dlg_form2(DialogForm2* form) { delete form; }

Fl_Widget* find_form_control(const DialogForm* form, const char* id) {
  return form ? form->find_control(id) : nullptr;
}

Fl_Widget* find_form2_control(const DialogForm2* form, const char* id) {
  return form ? form->find_control(id) : nullptr;
}

void resize_below_header(const Fl_Widget* ref, Fl_Widget* widget) {
  if (!ref || !widget) return;
  widget->resize(ref->x(), ref->y() + 24, ref->w(), ref->h() - 24);
}
