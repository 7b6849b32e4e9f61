// Dialogs built from descriptions. No dialog layout is compiled into the
// system: each dialog is a named description ("gui_element_filter.dlg") in
// the dialog archive, one widget per line of 19 comma-separated fields:
//
//   id, type, label, x, y, w, h, box, down box, colour, selection colour,
//   label type, label font, label size, label colour, align, type value,
//   tooltip, reserved
//
// The type is the toolkit class name without "Fl_"; a "Window" line gives
// the dialog's title and size. Lines starting with "#" are comments. The
// builders create the widgets, nest each into the newest earlier "Group"
// whose rectangle holds its top-left corner (edges included), and keep a
// table of control ids by which the dialog code finds its widgets.
//
//  - DialogLayout: a described widget tree that is not itself a widget;
//    built as a DialogWindow of its own or as a group in the current group.
//  - DialogForm: a DialogWindow that builds the description into itself.
//  - DialogForm2: the same on a plain double window ("Menu_Bar" allowed).
//
// DialogForm derives from DialogWindow (app/dialog_window.h), so this
// header brings in FLTK; only dialog code includes it.
#pragma once

#include <vector>

#include "app/dialog_window.h"

class Fl_Widget;
class Fl_Group;

constexpr int DLG_ID_MAX = 31;       // characters of a control id
constexpr int DLG_TYPE_MAX = 60;     // characters of a widget type
constexpr int DLG_LABEL_MAX = 127;   // characters of a label
constexpr int DLG_TOOLTIP_MAX = 255; // characters of a tooltip
constexpr int DLG_LABEL_SLOT = 128;
constexpr int DLG_TOOLTIP_SLOT = 256;
constexpr int DLG_LABEL_SIZE = 12;   // every built widget's label size
constexpr int DLG_KEEP_TYPE = 99;    // type value that keeps the default type

// One built widget and its id.
struct ControlRef {
  Fl_Widget* widget;  // not owned
  char id[32];
};

// The numeric attributes of the line in progress.
struct DlgLineAttrs {
  int box = 0;
  int down_box = 0;
  int color = 0;
  int selection_color = 0;
  int label_type = 0;
  unsigned char label_size = 0;  // read, never applied
  unsigned char label_font = 0;
  int label_color = 0;
  unsigned char align = 0;
  unsigned char type_value = 0;
};

// One description line, parsed.
struct DlgLine {
  char id[DLG_ID_MAX + 1];
  char type[DLG_TYPE_MAX + 1];
  char label[DLG_LABEL_MAX + 1];
  int x, y, w, h;
  DlgLineAttrs attrs;
  char tooltip[DLG_TOOLTIP_MAX + 1];
  int reserved;
};

// Parses one line. 1 when it describes a widget, 0 for a comment or a line
// with fewer than three fields.
int parse_dlg_line(const char* line, DlgLine* out);

// Walks the lines of one description of the dialog archive. Every pass
// (counting labels, counting tooltips, building) loads the entry again and
// starts again at the first line.
class DlgDescription {
 public:
  DlgDescription() = default;
  ~DlgDescription();
  DlgDescription(const DlgDescription&) = delete;
  DlgDescription& operator=(const DlgDescription&) = delete;

  // Loads the named entry and resets the line position; 0 when missing.
  int load(const char* name);
  // The next line, or null after the last (an empty line ends the
  // description).
  const char* next_line();
  int line_pos() const { return pos_; }  // offset of the next line

 private:
  char* text_ = nullptr;
  const char* lines_ = nullptr;  // first description line
  int size_ = 0;                 // bytes from lines_ to the end of the copy
  int pos_ = 0;
};

// Lines (comments skipped) with a non-empty label / tooltip; -1 when the
// description is missing.
int count_dlg_labels(const char* name);
int count_dlg_tooltips(const char* name);

// What the three builders share: the label and tooltip texts the widgets
// point to, the control table, the title copy and the group list.
struct DlgBuilder {
  struct GroupNode {
    Fl_Group* group;
    GroupNode* next;
  };

  int label_count = -1;
  int tooltip_count = -1;
  char (*label_slots)[DLG_LABEL_SLOT] = nullptr;
  char (*tooltip_slots)[DLG_TOOLTIP_SLOT] = nullptr;
  int labels_used = 0;
  int tooltips_used = 0;
  char dlg_name[64] = {};
  std::vector<ControlRef*> controls;
  char* title = nullptr;
  GroupNode* groups = nullptr;  // newest first
  int first_push = 1;
  DlgLineAttrs attrs;

  DlgBuilder() = default;
  DlgBuilder(const DlgBuilder&) = delete;
  DlgBuilder& operator=(const DlgBuilder&) = delete;

  // Stores the name, counts labels and tooltips, allocates the slots.
  void init_builder(const char* name);
  // Frees the control records, the title, the slots and the group nodes.
  void free_builder();
  Fl_Widget* find_control(const char* id) const;
  void push_dlg_group(Fl_Group* group);
  void add_to_dlg_group(Fl_Widget* widget);
};

struct DialogLayout : DlgBuilder {
  Fl_Widget* built = nullptr;  // owned; cleared if the toolkit deletes it
  int built_as_window = 0;

  DialogLayout() = default;
  explicit DialogLayout(const char* name);  // init_dlg_layout
  ~DialogLayout();                          // free_dlg_layout

  // The built window or group; null before building or when missing.
  Fl_Group* window() const;
};

void init_dlg_layout(DialogLayout* layout, const char* name);
// Builds the description: a DialogWindow at (x, y) when as_window is not 0,
// else a group at (x, y) in the current group; either is left as the
// current group. 1, or -1 when the description is missing.
int build_dlg_layout(DialogLayout* layout, int x, int y, int as_window);
void free_dlg_layout(DialogLayout* layout);
Fl_Widget* find_layout_control(const DialogLayout* layout, const char* id);

class DialogForm : public DialogWindow, public DlgBuilder {
 public:
  // init_dlg_form: a 196 x 600 window at (x, y) that builds the description
  // into itself; its "Window" line sets the title and size. The form stays
  // the current group.
  DialogForm(const char* name, int x, int y);
  ~DialogForm() override;  // free_dlg_form
  int build_result = -1;   // 1 built, -1 description missing
};

class DialogForm2 : public Fl_Double_Window, public DlgBuilder {
 public:
  // init_dlg_form2: the same on a plain double window, moved to (x, y)
  // after building.
  DialogForm2(const char* name, int x, int y);
  ~DialogForm2() override;  // free_dlg_form2
  int build_result = -1;
};

int build_dlg_form(DialogForm* form);
int build_dlg_form2(DialogForm2* form);
void delete_dlg_form(DialogForm* form);
void delete_dlg_form2(DialogForm2* form);
Fl_Widget* find_form_control(const DialogForm* form, const char* id);
Fl_Widget* find_form2_control(const DialogForm2* form, const char* id);

// Lays widget over the area of ref below a 24-pixel strip (a page below its
// tab headers).
void resize_below_header(const Fl_Widget* ref, Fl_Widget* widget);
