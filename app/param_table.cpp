// The create-table dialog: rows of integer, float and text fields built in
// code, in a regular and an advanced section, with OK, Advanced, Default,
// Reset and Cancel.
#include "app/param_table.h"
#include "app/frame_services.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Float_Input.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Tabs.H>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "analysis/curves/load_curve_store.h"
#include "analysis/section_table_extras.h"
#include "analysis/states_tool.h"
#include "app/dialog_builder.h"
#include "app/dialog_window.h"
#include "app/messages.h"
#include "base/questions.h"
#include "graphics/graphics.h"

namespace {

constexpr int MSG_TEXT_EMPTY = 100155;
constexpr int MSG_ENTRY_TOO_LONG = 100156;
constexpr int MSG_TOO_MANY_ROWS = 100157;
constexpr char STATES_ROW[] = "STATES IN D3PLOT (DPLTC)";

DialogWindow* g_window = nullptr;

// One row as the dialog sees it.
struct Row {
  int kind = 0;  // 1, 2, 3, 51, 52, 53 (offsets taken off)
  int off = 0;
  int advanced = 0;
  int label_len = 0;
  int fields = 0;
  Fl_Input* field[TABLE_FIELDS] = {};
  Fl_Widget* label = nullptr;  // check button or label box
};

int base_kind(int kind) { return kind > TABLE_CHECK_KIND && kind < TABLE_OFF ? kind - TABLE_CHECK_KIND : kind; }

std::string cut_blanks(const char* text, int n) {
  int len = static_cast<int>(strnlen(text, n));
  while (len > 0 && text[len - 1] == ' ') --len;
  return std::string(text, len);
}

class TableDialog {
 public:
  explicit TableDialog(int nrows) : n_(nrows) {}
  ~TableDialog() {
    if (win_) {
      win_->hide();
      g_window = nullptr;
      delete win_;
    }
  }

  // Reads the kinds; false when the table cannot be shown.
  bool prepare(int& columns) {
    columns = 0;
    for (int r = 0; r < n_; ++r) {
      Row& row = rows_[r];
      int k = TABLEBLOCK.kinds[r];
      if (k < 0) {
        std::printf("KESTROVA warning: Table %s has old disable flag at item %d\n",
                    cut_blanks(TABLEBLOCK.title, TABLE_TITLE_LEN).c_str(), r);
        std::fflush(stdout);
        k = -k;
      }
      if (k > TABLE_ADVANCED) {
        k -= TABLE_ADVANCED;
        row.advanced = 1;
      }
      if (k > TABLE_OFF) {
        k -= TABLE_OFF;
        row.off = 1;
      }
      row.kind = k;
      row.label_len = static_cast<int>(cut_blanks(TABLEBLOCK.labels[r], TABLE_LABEL_LEN).size());
      row.fields = std::clamp(TABLEBLOCK.columns[r], 0, 99);
      columns = std::max(columns, TABLEBLOCK.columns[r]);
      (row.advanced ? nadv_ : nreg_)++;
    }
    if (columns > TABLE_FIELDS) {
      std::printf("Too many items in create table\n");
      std::fflush(stdout);
      return false;
    }
    columns_ = std::max(columns, 1);
    return true;
  }

  void build() {
    d_ = (IDRAW == 2 || columns_ > 1) ? 620 : 500;
    // The draw-bead property rows: the last two (full-lock flag and force)
    // are kept out of the table and a full-lock line follows row 9.
    extra_ = BEADTABLEMODE == 1 && n_ > 8 + 2;
    shown_ = extra_ ? n_ - 2 : n_;
    if (extra_) {
      for (int r = shown_; r < n_; ++r) (rows_[r].advanced ? nadv_ : nreg_)--;
      ++nreg_;  // the full-lock line
    }
    const int n = extra_ ? n_ - 2 : n_;
    if (n < 26) {
      pitch_ = 30, fh_ = 25;
    } else if (n <= 35) {
      pitch_ = 20, fh_ = 18;
    } else {
      pitch_ = 15, fh_ = 13;
    }
    nc_ = (d_ - 20) / (columns_ + 1);
    title_ = cut_blanks(TABLEBLOCK.title, TABLE_TITLE_LEN);

    win_ = new DialogWindow(300, 400, nullptr);
    win_->copy_label(title_.c_str());
    win_->callback(Fl_Widget::default_callback);  // the close box cancels
    regular_ = new Fl_Group(0, 10, d_, pitch_ * n_);
    regular_->end();
    advanced_ = new Fl_Group(0, 10, d_, pitch_ * n_);
    advanced_->end();
    advanced_->hide();
    int reg = 0, adv = 0;
    for (int r = 0; r < shown_; ++r) {
      Row& row = rows_[r];
      int y, label_y;
      if (!row.advanced) {
        y = reg++ * pitch_ + 10;
        if (extra_ && r == 8) ++reg;  // the full-lock line's slot
        label_y = y + 15;
        regular_->begin();
      } else {
        y = (nreg_ + adv++) * pitch_ + 20;
        label_y = y + 25;
        advanced_->begin();
      }
      build_row(r, y, label_y);
      if (extra_ && r == 8) build_lock_line(y);
      Fl_Group::current()->end();
    }
    win_->begin();
    separator_ = new Fl_Box(0, pitch_ * nreg_ + 12, d_, 2);
    separator_->box(FL_THIN_DOWN_BOX);
    buttons_ = new Fl_Group(0, pitch_ * nreg_ + 20, d_, 40);
    const int bw = (d_ - 40) / 5, by = buttons_->y();
    ok_ = new Fl_Button(10, by, bw, 22, "OK");
    adv_button_ = new Fl_Button((d_ - 40) / 5 + 15, by, bw, 22, "Advanced");
    default_ = new Fl_Button((2 * d_ - 80) / 5 + 20, by, bw, 22, "Default");
    reset_ = new Fl_Button((3 * d_ - 120) / 5 + 25, by, bw, 22, "Reset");
    cancel_ = new Fl_Button((4 * d_ - 160) / 5 + 30, by, bw, 22, "Cancel");
    for (Fl_Widget* b : {ok_, adv_button_, default_, reset_, cancel_}) b->labelsize(12);
    if (nadv_ == 0) adv_button_->deactivate();
    buttons_->end();
    win_->end();

    const int h = pitch_ * nreg_ + 50, hmax = pitch_ * (nreg_ + nadv_) + 50;
    int X, Y, W, H;
    Fl::screen_work_area(X, Y, W, H);
    win_->resize(X + (W - d_) / 2, Y + (H - (hmax - h) - h) / 2, d_, h);
    win_->size_range(d_, h, d_, hmax);
    show_values(false);
    g_window = win_;
  }

  // Runs until OK or Cancel; 1 or 0.
  int run() {
    win_->show();
    int state = 0;
    while (state == 0) {
      Fl::wait(0.1);
      while (Fl_Widget* w = Fl::readqueue()) {
        if (state != 0) continue;
        if (w == ok_) {
          if (read_fields()) state = 1;
        } else if (w == cancel_ || w == win_) {
          state = -1;
        } else if (w == reset_) {
          show_values(false);
        } else if (w == default_) {
          show_values(true);
        } else if (w == adv_button_) {
          toggle_advanced();
        } else if (w == edit_) {
          run_states_tool();
        } else if (extra_ && w == bead_button_) {
          choose_bead();
        } else if (extra_ && w == lock_default_) {
          char text[32];
          std::snprintf(text, sizeof text, "%.2f", default_lock_force());
          lock_value_->value(text);
        } else if (extra_ && w == lock_check_) {
          lock_toggled_ = true;
          FULLLOCK = lock_check_->value() ? 1 : 0;
          switch_lock();
        } else {
          toggle_row(w);
        }
      }
    }
    return state == 1 ? 1 : 0;
  }

 private:
  void build_row(int r, int y, int label_y) {
    Row& row = rows_[r];
    const bool checked = row.kind > TABLE_CHECK_KIND && row.kind < TABLE_OFF;
    const int kind = base_kind(row.kind);
    const std::string caption = cut_blanks(TABLEBLOCK.labels[r], TABLE_LABEL_LEN);
    if (checked) {
      auto* check = new Fl_Check_Button(20, y, nc_ - 10, fh_);
      check->copy_label(caption.c_str());
      check->value(row.off ? 0 : 1);
      row.label = check;
    } else {
      auto* box = new Fl_Box(10, label_y, nc_ - 5, 15);
      box->copy_label(caption.c_str());
      box->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
      if (row.off) box->deactivate();
      row.label = box;
    }
    row.label->labelsize(12);
    const bool states = caption == STATES_ROW;
    for (int j = 0; j < row.fields && j < TABLE_FIELDS; ++j) {
      const int x = nc_ + 10 + j * nc_;
      int w = nc_ - 10, h = fh_;
      if (states && j == row.fields - 1) w = nc_ - 60, h = 25;
      Fl_Input* in;
      if (kind == 1)
        in = new Fl_Int_Input(x, y, w, h);
      else if (kind == 2)
        in = new Fl_Float_Input(x, y, w, h);
      else
        in = new Fl_Input(x, y, w, h);
      in->textsize(12);
      in->labelsize(12);
      if (row.off) in->deactivate();
      row.field[j] = in;
    }
    if (states) {
      edit_ = new Fl_Button(2 * nc_ - 35, y, 45, fh_, "Edit");
      edit_->labelsize(12);
      states_row_ = r;
    }
  }

  void show_values(bool defaults) {
    for (int r = 0; r < shown_; ++r) {
      Row& row = rows_[r];
      const int kind = base_kind(row.kind);
      for (int j = 0; j < row.fields && j < TABLE_FIELDS; ++j) {
        Fl_Input* in = row.field[j];
        if (!in) continue;
        char text[64];
        if (kind == 1 || kind == 2) {
          format_table_value(kind, defaults ? TABLEBLOCK.defaults[r][j] : TABLEBLOCK.values[r][j], text, sizeof text);
        } else if (kind == 3) {
          if (defaults) continue;  // text fields keep what they show
          std::snprintf(text, sizeof text, "%s", cut_blanks(TABLEBLOCK.texts[r][j], TABLE_TEXT_LEN).c_str());
        } else {
          std::snprintf(text, sizeof text, " ");
        }
        in->value(text);
      }
    }
  }

  // OK: every field into the block; false (with a message) when an entry
  // is too long or a text field is empty. Values read before stay.
  bool read_fields() {
    for (int r = 0; r < shown_; ++r) {
      Row& row = rows_[r];
      const int kind = base_kind(row.kind);
      for (int j = 0; j < row.fields && j < TABLE_FIELDS; ++j) {
        if (!row.field[j]) continue;
        const char* text = row.field[j]->value() ? row.field[j]->value() : "";
        const size_t len = std::strlen(text);
        // A text slot holds 16 characters: a longer text would spill into
        // the next slot.
        if (len > static_cast<size_t>(TABLE_ENTRY_MAX) || (kind == 3 && len > static_cast<size_t>(TABLE_TEXT_LEN))) {
          print_msg(MSG_ENTRY_TOO_LONG, "");
          return false;
        }
        if (kind == 1) {
          TABLEBLOCK.values[r][j] = static_cast<float>(std::atoi(text));
        } else if (kind == 2) {
          TABLEBLOCK.values[r][j] = static_cast<float>(std::atof(text));
        } else if (kind == 3) {
          if (std::strspn(text, " ") == len) {
            print_msg(MSG_TEXT_EMPTY, "");
            return false;
          }
          std::memset(TABLEBLOCK.texts[r][j], ' ', TABLE_TEXT_LEN);
          std::memcpy(TABLEBLOCK.texts[r][j], text, len);
        }
      }
    }
    for (int r = 0; r < shown_; ++r) {
      const Row& row = rows_[r];
      int k = row.kind + (row.off ? TABLE_OFF : 0) + (row.advanced ? TABLE_ADVANCED : 0);
      TABLEBLOCK.kinds[r] = k;
    }
    if (extra_) {
      // The flag row follows the switch only when it was toggled; the force
      // is kept while the beads run fully locked.
      if (lock_toggled_) TABLEBLOCK.values[n_ - 2][0] = lock_check_->value() ? 1.0f : 0.0f;
      if (FULLLOCK == 1) {
        FULLLOCKFORCE = static_cast<float>(std::atof(lock_value_->value() ? lock_value_->value() : ""));
        LOCKFORCEDEFAULT = FULLLOCKFORCE;
        TABLEBLOCK.values[n_ - 1][0] = FULLLOCKFORCE;
      }
    }
    return true;
  }

  // A check button switches its row's fields and off flag; the dialog
  // goes on.
  void toggle_row(Fl_Widget* w) {
    for (int r = 0; r < n_; ++r) {
      Row& row = rows_[r];
      if (row.label != w || !dynamic_cast<Fl_Check_Button*>(w)) continue;
      row.off = static_cast<Fl_Check_Button*>(w)->value() ? 0 : 1;
      for (Fl_Input* in : row.field)
        if (in) row.off ? in->deactivate() : in->activate();
      return;
    }
  }

  // Row 9's load-curve chooser and the full-lock line below it.
  void build_lock_line(int y8) {
    Row& row = rows_[8];
    if (row.fields > 0 && row.field[0]) row.field[0]->size(nc_ - 70, row.field[0]->h());
    bead_button_ = new Fl_Button(2 * nc_ - 50, y8, 50, fh_, "...");
    bead_button_->labelsize(12);
    const int y = y8 + pitch_;
    lock_check_ = new Fl_Check_Button(40, y + 3, nc_ - 5, 15, "Full Lock Force");
    lock_check_->labelsize(12);
    lock_value_ = new Fl_Float_Input(nc_ + 10, y, nc_ - 70, fh_);
    lock_value_->textsize(12);
    lock_default_ = new Fl_Button(2 * nc_ - 50, y, 50, fh_, "Default");
    lock_default_->labelsize(12);
    char text[32];
    const float stored = TABLEBLOCK.values[n_ - 1][0];
    format_table_value(2, stored > 0 ? stored : FULLLOCKFORCE, text, sizeof text);
    lock_value_->value(text);
    lock_check_->value(TABLEBLOCK.values[n_ - 2][0] == 1.0f ? 1 : 0);
    switch_lock();
  }

  // Full Lock Force on: the value and its Default; off: the draw-bead
  // chooser and row 8's field. Row 11 follows the chooser.
  void switch_lock() {
    const bool on = lock_check_->value() != 0;
    auto set = [](Fl_Widget* w, bool active) {
      if (w) active ? w->activate() : w->deactivate();
    };
    set(lock_value_, on);
    set(lock_default_, on);
    set(bead_button_, !on);
    set(rows_[8].field[0], !on);
    if (shown_ > 11) {
      for (Fl_Input* in : rows_[11].field) set(in, !on);
      set(rows_[11].label, !on);
    }
  }

  // The draw-bead load-curve dialog: the ID of the first chosen curve goes
  // into row 9.
  void choose_bead() {
    win_->hide();
    int count = 0;
    static int flags[CURVE_MAX];
    choose_bead_load_curves(count, flags);
    for (int k = 0; k < CURVE_MAX && count > 0; ++k)
      if (flags[k] == 1 && k + 1 <= NCURVE && rows_[8].field[0]) {
        char text[32];
        std::snprintf(text, sizeof text, "%d", CURVEID[k + 1]);
        rows_[8].field[0]->value(text);
        break;
      }
    win_->show();
  }

  void toggle_advanced() {
    shown_adv_ = !shown_adv_;
    const int rows = nreg_ + (shown_adv_ ? nadv_ : 0);
    if (shown_adv_) {
      advanced_->show();
      adv_button_->label("Regular");
    } else {
      advanced_->hide();
      adv_button_->label("Advanced");
    }
    separator_->position(0, pitch_ * rows + 12);
    buttons_->position(0, pitch_ * rows + 20);
    win_->size(d_, rows * pitch_ + 50);
    win_->redraw();
  }

  void run_states_tool() {
    win_->deactivate();
    states_tool();
    if (STATESANSWER < 0 && states_row_ >= 0) {
      Row& row = rows_[states_row_];
      if (row.fields > 0 && row.field[row.fields - 1]) {
        char text[32];
        std::snprintf(text, sizeof text, "%d", static_cast<int>(STATESANSWER));
        row.field[row.fields - 1]->value(text);
      }
    }
    win_->activate();
  }

  int n_;
  Row rows_[TABLE_ROWS];
  int nreg_ = 0, nadv_ = 0, columns_ = 1;
  int d_ = 500, pitch_ = 30, fh_ = 25, nc_ = 0;
  std::string title_;
  DialogWindow* win_ = nullptr;
  Fl_Group* regular_ = nullptr;
  Fl_Group* advanced_ = nullptr;
  Fl_Group* buttons_ = nullptr;
  Fl_Box* separator_ = nullptr;
  Fl_Button *ok_ = nullptr, *adv_button_ = nullptr, *default_ = nullptr, *reset_ = nullptr, *cancel_ = nullptr;
  Fl_Button* edit_ = nullptr;
  int states_row_ = -1;
  bool extra_ = false;
  bool lock_toggled_ = false;
  int shown_ = 0;
  Fl_Button* bead_button_ = nullptr;
  Fl_Check_Button* lock_check_ = nullptr;
  Fl_Input* lock_value_ = nullptr;
  Fl_Button* lock_default_ = nullptr;
  bool shown_adv_ = false;
};

}  // namespace

void format_table_value(int kind, float value, char* text, int size) {
  if (kind == 1)
    std::snprintf(text, size, "%d", static_cast<int>(value));
  else if (value < 0)
    std::snprintf(text, size, "%13.6E", value);
  else
    std::snprintf(text, size, "%12.6E", value);
}

void edit_table_dlg(int& columns, const int& rows, int& result) {
  result = 0;
  if (rows > TABLE_ROWS_ACCEPTED) {
    print_msg(MSG_TOO_MANY_ROWS, "");
    return;
  }
  if (rows > TABLE_ROWS_SHOWN) {
    print_msg(MSG_TOO_MANY_ROWS, "");
    return;
  }
  const int n = rows < 0 ? 0 : rows;
  TableDialog dlg(n);
  if (!dlg.prepare(columns)) return;
  dlg.build();
  result = dlg.run();
}

DialogWindow* table_dialog_window() { return g_window; }

// ---------------------------------------------------------------------------
// The material table: 96 values on twelve pages of "mattable.dlg".

namespace {

constexpr int MAT_ITEMS = 96;
constexpr int MAT_PAGES = 12;

struct MatTable {
  DialogForm* form = nullptr;
  Fl_Input* title = nullptr;
  Fl_Input* curve = nullptr;
  Fl_Input* field[MAT_ITEMS] = {};
  Fl_Button* chooser[MAT_ITEMS] = {};

  void show(bool defaults) {
    for (int i = 0; i < MAT_ITEMS; ++i) {
      if (!field[i]) continue;
      const int kind = TABLEBLOCK.kinds[i];
      char text[32];
      format_table_value(kind == 2 ? 2 : 1, defaults ? TABLEBLOCK.defaults[i][0] : TABLEBLOCK.values[i][0], text,
                         sizeof text);
      field[i]->value(text);
    }
  }

  void read() {
    if (title) {
      std::string t = title->value() ? title->value() : "";
      if (t.size() >= static_cast<size_t>(TABLE_TEXT_LEN)) t.resize(TABLE_TEXT_LEN - 1);
      std::memset(TABLEBLOCK.texts[0][0], ' ', TABLE_TEXT_LEN);
      std::memcpy(TABLEBLOCK.texts[0][0], t.data(), t.size());
    }
    if (curve && curve->visible()) TABLEBLOCK.curve_value = static_cast<float>(std::atoi(curve->value()));
    for (int i = 0; i < MAT_ITEMS; ++i) {
      if (!field[i]) continue;
      const char* v = field[i]->value() ? field[i]->value() : "";
      TABLEBLOCK.values[i][0] =
          TABLEBLOCK.kinds[i] == 2 ? static_cast<float>(std::atof(v)) : static_cast<float>(std::atoi(v));
    }
  }

  // "..." of a curve item or of the curve field: the curve editor on
  // the field's number, the answer written back when it changed.
  static void choose(Fl_Input* in, int mode) {
    int value = std::atoi(in->value() ? in->value() : "");
    const int before = value;
    edit_material_curve(value, mode);
    if (value != before) {
      char text[32];
      std::snprintf(text, sizeof text, "%d", value);
      in->value(text);
    }
  }
};

MatTable* g_mat = nullptr;

}  // namespace

void edit_mat_table_dlg(int& result) {
  result = 0;
  if (g_mat) return;
  auto* form = new DialogForm("mattable.dlg", 0, 0);
  form->end();
  if (form->build_result != 1) {
    delete form;
    return;
  }
  MatTable t;
  t.form = form;
  g_mat = &t;

  const std::string type = cut_blanks(TABLEBLOCK.title, TABLE_TITLE_LEN);
  if (Fl_Widget* w = find_form_control(form, "ID_LABEL_TYPE")) w->copy_label(type.c_str());
  t.title = dynamic_cast<Fl_Input*>(find_form_control(form, "ID_INPUT_TITLE"));
  if (t.title) t.title->value(cut_blanks(TABLEBLOCK.texts[0][0], TABLE_TEXT_LEN).c_str());

  t.curve = dynamic_cast<Fl_Input*>(find_form_control(form, "ID_INPUT_FLD"));
  Fl_Widget* curve_label = find_form_control(form, "ID_LABEL_FLD");
  Fl_Widget* curve_button = find_form_control(form, "ID_BUTTON_FLD");
  if (TABLEBLOCK.curve_flag == 1) {
    if (t.curve) {
      char text[32];
      std::snprintf(text, sizeof text, "%d", static_cast<int>(TABLEBLOCK.curve_value));
      t.curve->value(text);
    }
  } else {
    for (Fl_Widget* w : {static_cast<Fl_Widget*>(t.curve), curve_label, curve_button})
      if (w) w->hide();
  }

  // The pages go into the tabs; each holds its items with a field.
  auto* tabs = dynamic_cast<Fl_Tabs*>(find_form_control(form, "ID_TAB1"));
  Fl_Group* first_shown = nullptr;
  for (int g = 0; g < MAT_PAGES; ++g) {
    char id[24];
    std::snprintf(id, sizeof id, "ID_GROUP%d", g + 1);
    Fl_Group* page = dynamic_cast<Fl_Group*>(find_form_control(form, id));
    if (!page) continue;
    if (tabs) tabs->add(page);
    page->begin();
    int y = 140, fields = 0;
    for (int i = 8 * g; i < 8 * g + 8; ++i) {
      const int kind = TABLEBLOCK.kinds[i];
      if (kind != 1 && kind != 2 && kind != 11 && kind != 12) continue;
      auto* label = new Fl_Box(30, y, 260, 24);
      label->copy_label(cut_blanks(TABLEBLOCK.labels[i], TABLE_LABEL_LEN).c_str());
      label->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
      label->labelsize(12);
      const bool curve_item = kind == 11 || kind == 12;
      Fl_Input* in = kind == 2 ? static_cast<Fl_Input*>(new Fl_Float_Input(300, y, curve_item ? 90 : 140, 24))
                               : static_cast<Fl_Input*>(new Fl_Int_Input(300, y, curve_item ? 90 : 140, 24));
      in->textsize(12);
      t.field[i] = in;
      if (curve_item) {
        t.chooser[i] = new Fl_Button(400, y, 40, 24, "...");
        t.chooser[i]->labelsize(12);
      }
      y += 30;
      ++fields;
    }
    page->end();
    if (fields == 0) {
      if (tabs) tabs->remove(page);
      Fl::delete_widget(page);
    } else if (!first_shown) {
      first_shown = page;
    }
  }
  if (tabs && first_shown) tabs->value(first_shown);
  t.show(false);

  Fl_Widget* ok = find_form_control(form, "ID_BUTTON_OK");
  Fl_Widget* cancel = find_form_control(form, "ID_BUTTON_CANCEL");
  Fl_Widget* reset = find_form_control(form, "ID_BUTTON_RESET");
  Fl_Widget* defaults = find_form_control(form, "ID_BUTTON_DEFAULT");
  form->callback(Fl_Widget::default_callback);  // the close box cancels
  form->show();
  for (int state = 0; state == 0;) {
    Fl::wait(0.1);
    while (Fl_Widget* w = Fl::readqueue()) {
      if (state != 0) continue;
      if (w == ok) {
        t.read();
        state = 1;
      } else if (w == cancel || w == form) {
        state = -1;
      } else if (w == reset) {
        t.show(false);
      } else if (w == defaults) {
        t.show(true);
      } else if (w == curve_button && t.curve) {
        MatTable::choose(t.curve, 1);
      } else {
        for (int i = 0; i < MAT_ITEMS; ++i)
          if (w == t.chooser[i]) MatTable::choose(t.field[i], TABLEBLOCK.kinds[i] == 11 ? 0 : 1);
      }
    }
    if (!ok && !cancel) state = -1;
    result = state == 1 ? 1 : 0;
  }
  g_mat = nullptr;
  form->hide();
  delete form;
}

DialogForm* mat_table_form() { return g_mat ? g_mat->form : nullptr; }

namespace frame {

void edit_mat_table_f(int& ok) {
  constexpr int FLD_ROW = 98;
  TABLEBLOCK.curve_flag = TABLEBLOCK.kinds[FLD_ROW] == 1 ? 1 : 0;
  TABLEBLOCK.curve_value = TABLEBLOCK.values[FLD_ROW][0];
  edit_mat_table_dlg(ok);
  if (ok == 1 && TABLEBLOCK.curve_flag == 1) TABLEBLOCK.values[FLD_ROW][0] = TABLEBLOCK.curve_value;
}

}  // namespace frame

namespace frame {

// The kernels' table of real rows: one editable value per row, the start
// value also kept in the second column.
void edit_real_table(const char* title, const char* labels, const int& rows, float* values, int& answer) {
  answer = 0;
  if (rows < 0 || rows > TABLE_ROWS) return;
  std::memcpy(TABLEBLOCK.title, title, TABLE_TITLE_LEN);
  for (int r = 0; r < rows; ++r) {
    std::memcpy(TABLEBLOCK.labels[r], labels + size_t(r) * TABLE_LABEL_LEN, TABLE_LABEL_LEN);
    TABLEBLOCK.kinds[r] = 2;
    TABLEBLOCK.columns[r] = 1;
    for (int j = 0; j < TABLE_FIELDS; ++j) TABLEBLOCK.values[r][j] = TABLEBLOCK.defaults[r][j] = 0;
    TABLEBLOCK.values[r][0] = TABLEBLOCK.values[r][1] = values[r];
    TABLEBLOCK.defaults[r][0] = values[r];
  }
  int columns = 0, result = 0;
  edit_table_dlg(columns, rows, result);
  if (result != 1) return;
  for (int r = 0; r < rows; ++r) values[r] = TABLEBLOCK.values[r][0];
  answer = 1;
}

}  // namespace frame
