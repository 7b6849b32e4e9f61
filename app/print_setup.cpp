#include "app/print_setup.h"

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/command_table.h"
#include "app/dialog_builder.h"
#include "app/utilities/dialog_placement.h"
#include "base/busy.h"
#include "base/messages.h"
#include "graphics/hardcopy/hardcopy.h"
#include "model/undo.h"

namespace {

constexpr float kMmPerInch = 25.4f;

// A number input with an up and a down button, kept inside its range.
struct SpinInput {
  Fl_Input* input = nullptr;
  int low = 0, high = 0;

  int value() const {
    const int v = input ? std::atoi(input->value()) : low;
    return v < low ? low : v > high ? high : v;
  }
  void value(int v) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", v < low ? low : v > high ? high : v);
    if (input) input->value(text);
  }
  void activate(bool on) {
    for (Fl_Widget* w : {static_cast<Fl_Widget*>(input), up, down})
      if (w) on ? w->activate() : w->deactivate();
  }
  Fl_Widget* up = nullptr;
  Fl_Widget* down = nullptr;
};

bool valid_number(const char* text) {
  int dots = 0;
  for (const char* c = text; *c; ++c) {
    if (*c == '.') {
      if (++dots > 1) return false;
    } else if (!std::isdigit(static_cast<unsigned char>(*c))) {
      return false;
    }
  }
  return *text != 0;
}

void enable(Fl_Widget* w, bool on) {
  if (!w) return;
  if (on)
    w->activate();
  else
    w->deactivate();
}

class PrintSetupDlg : public DialogForm {
 public:
  explicit PrintSetupDlg(int x, int y) : DialogForm("file_printsetup.dlg", x, y) {
    end();
    if (build_result != 1) return;
    bind_print_setup_controls();
    copy_hardcopy_settings(&work_, HCSET);
    show_print_settings();
  }

  int run_print_setup_dlg();

 private:
  Fl_Widget* control(const char* id) { return find_form_control(this, id); }
  Fl_Choice* choice(const char* id) { return static_cast<Fl_Choice*>(control(id)); }
  Fl_Button* button(const char* id) { return static_cast<Fl_Button*>(control(id)); }
  Fl_Input* input(const char* id) { return static_cast<Fl_Input*>(control(id)); }

  void bind_print_setup_controls();
  void show_print_settings();
  void fill_printer_list();
  void update_format_controls();
  void on_widget(Fl_Widget* w);
  void on_paper_type();
  void on_paper_unit();
  void on_ps_level();
  void on_print_to_file();
  void on_length_field(Fl_Input* field, float& setting, float fallback, int message);
  void on_printer_pick();
  void show_length(Fl_Input* field, float inches);
  void show_lengths();
  void load(int (*reader)(HardcopySettings*));

  static void widget_cb(Fl_Widget* w, void* data) { static_cast<PrintSetupDlg*>(data)->on_widget(w); }

  HardcopySettings work_{};
  Fl_Choice* paper_ = nullptr;
  Fl_Choice* unit_ = nullptr;
  Fl_Choice* format_ = nullptr;
  Fl_Choice* colour_ = nullptr;
  Fl_Choice* level_ = nullptr;
  Fl_Choice* bind_ = nullptr;
  Fl_Group* size_group_ = nullptr;
  Fl_Input* width_ = nullptr;
  Fl_Input* length_ = nullptr;
  Fl_Input* margin_ = nullptr;
  Fl_Input* printer_ = nullptr;
  Fl_Browser* list_ = nullptr;
  Fl_Widget* port_label_ = nullptr;
  Fl_Button* to_file_ = nullptr;
  Fl_Button* landscape_ = nullptr;
  Fl_Button* portrait_ = nullptr;
  Fl_Button* boxes_[10] = {};  // ID_CHECKBOX2 .. ID_CHECKBOX9 at 2 .. 9
  SpinInput port_, copies_;
  int result_ = 0;
};

// The settings of the check boxes 2 to 9, in the order of their ids.
int* box_setting(HardcopySettings& s, int k) {
  switch (k) {
    case 2: return &s.RunLengthEncode;
    case 3: return &s.ASCII85Encode;
    case 4: return &s.ReverseVideo;
    case 5: return &s.ShowBoundingBox;
    case 6: return &s.ShowTimeStamp;
    case 7: return &s.ShowFileName;
    case 8: return &s.ShowQvxKryd;
    case 9: return &s.SelectRegion;
    default: return nullptr;
  }
}

void PrintSetupDlg::bind_print_setup_controls() {
  paper_ = choice("ID_CHOICE1");
  unit_ = choice("ID_CHOICE2");
  format_ = choice("ID_CHOICE3");
  colour_ = choice("ID_CHOICE4");
  level_ = choice("ID_CHOICE5");
  bind_ = choice("ID_CHOICE6");
  struct Items {
    Fl_Choice* choice;
    const char* items[8];
  };
  // A '/' in an item would open a submenu: it is escaped.
  const Items items[] = {
      {paper_, {"&Letter", "Le&gal", "&Executive", "&A4", "&Special A4", "&B5", "&User Defined"}},
      {unit_, {"&inch", "&mm"}},
      {format_, {"&PS", "&EPS", "&Gif", "&JPEG", "&Q3d"}},
      {colour_, {"&Color", "&Gray Scale", "&Black \\/ White"}},
      {level_, {"Level &1", "Level &2"}},
      {bind_, {"&None", "&Top", "&Left"}}};
  for (const Items& it : items) {
    if (!it.choice) continue;
    it.choice->clear();
    for (const char* item : it.items)
      if (item) it.choice->add(item);
  }
  size_group_ = static_cast<Fl_Group*>(control("ID_GROUP1"));
  width_ = input("ID_INPUT1");
  length_ = input("ID_INPUT2");
  margin_ = input("ID_INPUT3");
  printer_ = input("ID_INPUT4");
  list_ = static_cast<Fl_Browser*>(control("ID_LIST1"));
  port_label_ = control("ID_LABEL9");
  to_file_ = button("ID_CHECKBOX1");
  landscape_ = button("ID_RADIOBOX1");
  portrait_ = button("ID_RADIOBOX2");
  for (int k = 2; k <= 9; ++k) {
    char id[24];
    std::snprintf(id, sizeof id, "ID_CHECKBOX%d", k);
    boxes_[k] = button(id);
  }
  port_ = {input("ID_INPUT5"), 1024, 65535, control("ID_BUTTON1"), control("ID_BUTTON2")};
  port_.value(2340);
  copies_ = {input("ID_INPUT6"), 1, 100, control("ID_BUTTON6"), control("ID_BUTTON7")};
  enable(port_label_, false);
  for (Fl_Input* field : {width_, length_, margin_})
    if (field) field->when(FL_WHEN_RELEASE | FL_WHEN_ENTER_KEY_ALWAYS);
  if (printer_) printer_->when(FL_WHEN_CHANGED);
  static const char* const ids[] = {
      "ID_CHOICE1", "ID_CHOICE2", "ID_CHOICE3", "ID_CHOICE4", "ID_CHOICE5", "ID_CHOICE6",
      "ID_INPUT1", "ID_INPUT2", "ID_INPUT3", "ID_INPUT4", "ID_LIST1", "ID_CHECKBOX1",
      "ID_CHECKBOX2", "ID_CHECKBOX3", "ID_CHECKBOX4", "ID_CHECKBOX5", "ID_CHECKBOX6",
      "ID_CHECKBOX7", "ID_CHECKBOX8", "ID_CHECKBOX9", "ID_RADIOBOX1", "ID_RADIOBOX2",
      "ID_BUTTON1", "ID_BUTTON2", "ID_BUTTON6", "ID_BUTTON7", "ID_OK", "ID_CANCEL",
      "ID_BUTTON3", "ID_BUTTON4", "ID_BUTTON5"};
  for (const char* id : ids)
    if (Fl_Widget* w = control(id)) w->callback(widget_cb, this);
  callback(widget_cb, this);  // the close box
}

void PrintSetupDlg::show_length(Fl_Input* field, float inches) {
  if (!field) return;
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", work_.PaperLengthUnit == 1 ? inches * kMmPerInch : inches);
  field->value(text);
}

void PrintSetupDlg::show_lengths() {
  show_length(margin_, work_.PaperMargin);
  show_length(width_, work_.PaperWidth);
  show_length(length_, work_.PaperHeight);
}

void PrintSetupDlg::show_print_settings() {
  HardcopySettings& s = work_;
  if (printer_) printer_->value(s.PrinterName);
  port_.value(s.PortNumber >= 1024 && s.PortNumber <= 65535 ? s.PortNumber : 2340);
  const int type = s.PaperCut >= 0 && s.PaperCut <= 6 ? s.PaperCut : 6;
  if (paper_) paper_->value(type);
  PRINTPAPERTYPE = type;
  if (unit_) unit_->value(s.PaperLengthUnit == 1 ? 1 : 0);
  show_lengths();
  enable(size_group_, type == 6);
  if (landscape_) landscape_->value(s.Orientation == 0 ? 1 : 0);
  if (portrait_) portrait_->value(s.Orientation == 0 ? 0 : 1);
  copies_.value(s.NumberOfCopies);
  if (level_) level_->value(s.PSLevel == 1 ? 0 : 1);
  enable(boxes_[2], s.PSLevel != 1);
  enable(boxes_[3], s.PSLevel != 1);
  if (colour_) colour_->value(s.ColorType >= 0 && s.ColorType <= 2 ? s.ColorType : 2);
  if (bind_) bind_->value(s.Bind >= 0 && s.Bind <= 2 ? s.Bind : 0);
  if (format_) format_->value(s.FileFormat >= 0 && s.FileFormat <= 4 ? s.FileFormat : 3);
  if (to_file_) to_file_->value(s.PrintToFile ? 1 : 0);
  on_print_to_file();
  for (int k = 2; k <= 9; ++k)
    if (boxes_[k]) boxes_[k]->value(*box_setting(s, k) ? 1 : 0);
  update_format_controls();
  fill_printer_list();
}

void PrintSetupDlg::update_format_controls() {
  const bool ps = work_.FileFormat == 0 || work_.FileFormat == 1;
  for (Fl_Widget* w : {static_cast<Fl_Widget*>(boxes_[2]), static_cast<Fl_Widget*>(boxes_[3]),
                       static_cast<Fl_Widget*>(boxes_[5]), static_cast<Fl_Widget*>(boxes_[6]),
                       static_cast<Fl_Widget*>(boxes_[7]), static_cast<Fl_Widget*>(boxes_[8]),
                       static_cast<Fl_Widget*>(bind_), static_cast<Fl_Widget*>(colour_),
                       static_cast<Fl_Widget*>(level_)})
    enable(w, ps);
}

void PrintSetupDlg::fill_printer_list() {
  char names[MAXPRINTERS][80];
  int count = 0;
  list_printers(names, count);
  if (!list_) return;
  list_->clear();
  int match = 0;
  for (int k = 0; k < count; ++k) {
    list_->add(names[k]);
    if (std::strcmp(names[k], work_.PrinterName) == 0) match = k + 1;
  }
  if (match) list_->select(match);
  if (!match && !work_.PrintToFile) ring_bell();
}

void PrintSetupDlg::on_paper_type() {
  const int type = paper_ ? paper_->value() : 0;
  work_.PaperCut = type;
  PRINTPAPERTYPE = type;
  if (!paper_size(type, work_.PaperWidth, work_.PaperHeight)) {
    work_.PaperWidth = 8.5f;
    work_.PaperHeight = 11.0f;
  }
  show_length(width_, work_.PaperWidth);
  show_length(length_, work_.PaperHeight);
  enable(size_group_, type == 6);
}

void PrintSetupDlg::on_paper_unit() {
  work_.PaperLengthUnit = unit_ && unit_->value() == 1 ? 1 : 0;
  show_lengths();
}

void PrintSetupDlg::on_ps_level() {
  work_.PSLevel = (level_ ? level_->value() : 1) + 1;
  const bool two = work_.PSLevel == 2;
  enable(boxes_[2], two);
  enable(boxes_[3], two);
  if (!two) {
    work_.RunLengthEncode = work_.ASCII85Encode = 0;
    if (boxes_[2]) boxes_[2]->value(0);
    if (boxes_[3]) boxes_[3]->value(0);
  }
}

void PrintSetupDlg::on_print_to_file() {
  const bool on = to_file_ && to_file_->value();
  enable(printer_, !on);
  enable(list_, !on);
  enable(format_, on);
  port_.activate(false);
  enable(port_label_, false);
  work_.PrintToFile = on ? 1 : 0;
}

void PrintSetupDlg::on_length_field(Fl_Input* field, float& setting, float fallback, int message) {
  if (valid_number(field->value())) {
    const float v = float(std::atof(field->value()));
    setting = work_.PaperLengthUnit == 1 ? v / kMmPerInch : v;
    return;
  }
  ring_bell();
  print_msg(message, "");
  setting = fallback;
  show_length(field, fallback);
}

void PrintSetupDlg::on_printer_pick() {
  if (!list_ || list_->value() <= 0) return;
  const char* text = list_->text(list_->value());
  std::snprintf(work_.PrinterName, 256, "%s", text ? text : "");
  if (printer_) printer_->value(work_.PrinterName);
}

void PrintSetupDlg::load(int (*reader)(HardcopySettings*)) {
  set_busy_lamp();
  reader(&work_);
  show_print_settings();
  set_ready_lamp();
}

void PrintSetupDlg::on_widget(Fl_Widget* w) {
  if (w == this || w == control("ID_CANCEL")) {
    print_msg(100048, "");
    result_ = -1;
  } else if (w == control("ID_OK")) {
    work_.NumberOfCopies = copies_.value();
    copy_hardcopy_settings(HCSET, &work_);
    print_msg(100048, "");
    result_ = 1;
  } else if (w == control("ID_BUTTON3")) {
    load(load_product_hardcopy_defaults);
  } else if (w == control("ID_BUTTON4")) {
    set_busy_lamp();
    work_.NumberOfCopies = copies_.value();
    write_hardcopy_defaults(&work_);
    set_ready_lamp();
  } else if (w == control("ID_BUTTON5")) {
    load(load_hardcopy_defaults);
  } else if (w == paper_) {
    on_paper_type();
  } else if (w == unit_) {
    on_paper_unit();
  } else if (w == level_) {
    on_ps_level();
  } else if (w == format_) {
    work_.FileFormat = format_->value();
    update_format_controls();
  } else if (w == colour_) {
    work_.ColorType = colour_->value();
  } else if (w == bind_) {
    work_.Bind = bind_->value();
  } else if (w == to_file_) {
    on_print_to_file();
  } else if (w == landscape_ || w == portrait_) {
    work_.Orientation = portrait_ && portrait_->value() ? 1 : 0;
  } else if (w == width_) {
    on_length_field(width_, work_.PaperWidth, 8.5f, 100114);
  } else if (w == length_) {
    on_length_field(length_, work_.PaperHeight, 11.0f, 100112);
  } else if (w == margin_) {
    on_length_field(margin_, work_.PaperMargin, 0.3f, 100113);
  } else if (w == printer_) {
    std::snprintf(work_.PrinterName, 80, "%s", printer_->value());
  } else if (w == list_) {
    on_printer_pick();
  } else if (w == copies_.up || w == copies_.down) {
    copies_.value(copies_.value() + (w == copies_.up ? 1 : -1));
  } else if (w == port_.up || w == port_.down) {
    port_.value(port_.value() + (w == port_.up ? 1 : -1));
  } else {
    for (int k = 2; k <= 9; ++k)
      if (w == boxes_[k]) *box_setting(work_, k) = boxes_[k]->value() ? 1 : 0;
  }
}

int PrintSetupDlg::run_print_setup_dlg() {
  if (!shown()) show();
  while (result_ == 0 && shown()) Fl::wait();
  return result_ == 1 ? 1 : -1;
}

}  // namespace

void file_print_setup() {
  if (check_idle() < 0) return;
  if (!HCSET) create_hardcopy_settings();
  if (!HCSET) return;
  push_undo(0xffff, "PRINT:SETUP");
  int x = 0, y = 0;
  get_dialog_origin(&x, &y);
  HELPCTX = 0x10a00;
  auto* dlg = new PrintSetupDlg(0, 110);
  if (dlg->build_result == 1) {
    dlg->position(x, y);
    push_dialog_origin(0, dlg->h() + 20, dlg);
    dlg->set_modal();
    dlg->run_print_setup_dlg();
    dlg->hide();
    pop_dialog_origin(dlg);
  }
  delete dlg;
  end_command();
  HELPCTX = 0;
}
