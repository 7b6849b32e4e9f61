// The Create Part dialog, the shared field check and the new-part name
// dialog of the kernel's interactive part creation.
#include "app/part_create.h"

#include <FL/Fl.H>
#include <FL/Fl_Input.H>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "app/utilities/palette.h"
#include "app/utilities/dialog_placement.h"
#include "app/colour_widgets.h"
#include "app/frame_services.h"
#include "app/messages.h"
#include "app/window_state.h"
#include "app/part_list.h"
#include "model/part_ops.h"
#include "model/parts.h"
#include "model/parts_messages.h"
#include "model/store.h"

namespace {

constexpr int MAX_PART_ID = 1000;

// The dialog window's close box ends a run: the window goes to the read
// queue like a button.
void report_close(Fl_Widget* window) { window->callback(Fl_Widget::default_callback); }

void place_at_dialog_origin(Fl_Window* w, Fl_Window* owner, int& pushed) {
  int x = 0, y = 0;
  get_dialog_origin(&x, &y);
  w->position(x, y);
  push_dialog_origin(0, w->h() + 20, owner);
  pushed = 1;
}

}  // namespace

// ---------------------------------------------------------------------------
// Field check.

int check_part_field(char* text, const char* kind) {
  if (!text || !kind) return 1;
  if (std::strcmp(kind, "NAME") == 0) {
    const std::size_t n = std::strlen(text);
    if (n == 0 || n > PARTNAME_LEN) {
      print_msg(MSG_NAME_LENGTH, "");
      return 0;
    }
    for (char* c = text; *c; ++c) *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    return 1;
  }
  if (std::strcmp(kind, "ID") == 0) {
    bool digits = true;
    for (const char* c = text; *c; ++c)
      if (!std::isdigit(static_cast<unsigned char>(*c))) digits = false;
    const int value = read_part_id_text(text);
    if (!digits || value < 1 || value > MAX_PART_ID) {
      print_msg(MSG_ID_RANGE, "");
      return 0;
    }
    return 1;
  }
  return 1;
}

int read_part_id_text(const char* text) {
  if (!text) return 0;
  while (*text == ' ' || *text == '\t') ++text;
  bool negative = false;
  if (*text == '-' || *text == '+') negative = *text++ == '-';
  long value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
    value = value * 10 + (*text - '0');
    if (value > MAX_PART_ID) value = MAX_PART_ID + 1;  // out of range either way
  }
  return static_cast<int>(negative ? -value : value);
}

void preset_new_part_colour(Fl_Widget* button) {
  if (!button) return;
  int colour = 0;
  const int n = NPART;
  NEWPARTCOL(colour, n);
  button->color(get_palette_color(colour - 1));
  button->redraw();
}

// ---------------------------------------------------------------------------
// Create Part.

CreatePartDlg::CreatePartDlg(const char* name, int x, int y) : DialogForm(name, x, y) {
  end();
  name_input = dynamic_cast<Fl_Input*>(find_form_control(this, "ID_INPUT_NAME"));
  id_input = dynamic_cast<Fl_Input*>(find_form_control(this, "ID_INPUT_ID"));
  colour_button = find_form_control(this, "ID_BUTTON_CHOOSE COLOR");
  apply_button = find_form_control(this, "ID_APPLY");
  ok_button = find_form_control(this, "ID_OK");
  cancel_button = find_form_control(this, "ID_CANCEL");
  for (Fl_Widget* w : {apply_button, ok_button, cancel_button})
    if (w) w->labelsize(12);
  size(196, 128);
  std::snprintf(id_text, sizeof id_text, "%d", MAXPID + 1);
  if (id_input) id_input->value(id_text);
  preset_new_part_colour(colour_button);
  report_close(this);
  place_at_dialog_origin(this, this, pushed);
}

CreatePartDlg::~CreatePartDlg() {
  if (pushed) pop_dialog_origin(this);
}

void CreatePartDlg::run() {
  if (!shown()) show();
  for (bool running = true; running;) {
    Fl::wait(0.1);
    while (Fl_Widget* w = Fl::readqueue()) {
      if (!running) continue;  // the run has ended; the rest of the queue is stale
      if (w == ok_button) {
        hide();
        apply();
        running = false;
      } else if (w == cancel_button || w == this) {
        running = false;
      } else if (w == apply_button) {
        apply();
      } else if (w == colour_button) {
        const unsigned colour = choose_palette_color(this->x(), h() + 100);
        if (colour != 0) {
          colour_button->color(colour);
          colour_button->redraw();
        }
      }
    }
  }
  hide();
}

void CreatePartDlg::apply() {
  char typed[64] = {};
  std::snprintf(typed, sizeof typed, "%s", name_input && name_input->value() ? name_input->value() : "");
  if (typed[0] == '\0') {
    print_msg(MSG_NAME_BLANK, "");
    return;
  }
  if (!check_part_field(typed, "NAME")) return;
  char padded[PARTNAME_LEN + 1];
  std::memset(padded, ' ', PARTNAME_LEN);
  padded[PARTNAME_LEN] = '\0';
  std::memcpy(padded, typed, std::strlen(typed));
  if (std::strspn(padded, " ") == PARTNAME_LEN) {
    print_msg(MSG_NAME_BLANK, "");
    return;
  }
  const int id = read_part_id_text(id_input && id_input->value() ? id_input->value() : "");
  if (id < 1 || id > MAX_PART_ID) {
    print_msg(MSG_ID_RANGE, "");
    return;
  }
  const unsigned bg = colour_button ? colour_button->color() : get_palette_color(13);
  const int colour = std::min(palette_index_of(bg), 13) + 1;

  set_busy_lamp();
  int status = 0;
  ADDNAMEDPART2(padded, id, colour, status, PARTNAME_LEN);
  char text[64];
  if (status == -1) {
    print_msg(MSG_NAME_IN_USE, padded);
  } else if (status == -2) {
    ring_bell();
    std::snprintf(text, sizeof text, "%d", id);
    print_msg(MSG_ID_IN_USE, text);
  } else if (status == -3) {
    ring_bell();
    std::snprintf(text, sizeof text, "%s,%d", padded, id);
    print_msg(MSG_NAME_ID_IN_USE, text);
  } else if (status == 1) {
    if (shown()) {
      if (name_input) name_input->value("");
      MAXPID = std::max(MAXPID, id);
      std::snprintf(id_text, sizeof id_text, "%d", MAXPID + 1);
      if (id_input) id_input->value(id_text);
      preset_new_part_colour(colour_button);
    }
    print_msg(MSG_PART_CREATED, typed);
    PARTROWSEL = NPART - 1;
  }
  // A full table (PART_TABLE_FULL) has been reported by the kernel itself;
  // the ID is not the reason, so nothing more is said.
  set_ready_lamp();
}

// ---------------------------------------------------------------------------
// New part name.

NewPartNameDlg::NewPartNameDlg(const char* name, int x, int y) : DialogForm(name, x, y) {
  end();
  name_input = dynamic_cast<Fl_Input*>(find_form_control(this, "ID_INPUT1"));
  if (name_input) name_input->value("NEWPART");
  ok_button = find_form_control(this, "ID_OK");
  cancel_button = find_form_control(this, "ID_CANCEL");
  back_button = find_form_control(this, "ID_BACK");
  button1 = find_form_control(this, "ID_BUTTON1");
  button2 = find_form_control(this, "ID_BUTTON2");
  place_at_dialog_origin(this, this, pushed);
  set_non_modal();
}

NewPartNameDlg::~NewPartNameDlg() {
  if (pushed) pop_dialog_origin(this);
}

int NewPartNameDlg::run() {
  if (!shown()) show();
  result = 0;
  while (result == 0) {
    Fl::wait(0.1);
    while (Fl_Widget* w = Fl::readqueue()) {
      if (result != 0) continue;
      if (w == ok_button) {
        std::snprintf(name, sizeof name, "%.8s", new_part_name_text(this));
        std::size_t n = std::strlen(name);
        while (n > 0 && name[n - 1] == ' ') name[--n] = '\0';
        if (n == 0)
          print_msg(MSG_NAME_BLANK, "");
        else
          result = 1;
      } else if (w == button2) {
        result = 9;
      } else if (w == button1) {
        result = 6;
      } else if (w == cancel_button) {
        result = 3;
      } else if (w == back_button) {
        result = 2;
      }
    }
    // Without the buttons of its description the dialog could never end.
    if (!ok_button && !cancel_button && !back_button) result = 2;
  }
  hide();
  return result;
}

const char* new_part_name_text(const NewPartNameDlg* dlg) {
  return dlg && dlg->name_input && dlg->name_input->value() ? dlg->name_input->value() : "";
}

// The front end of the kernel's interactive part creation: the name dialog
// at (0, 110); its code and the name (8 characters, blank padded). A
// dialog that cannot be built counts as cancelled.
int frame::run_create_part_dlg(char* name) {
  std::memset(name, ' ', PARTNAME_LEN);
  auto* dlg = new (std::nothrow) NewPartNameDlg("preprocess_createpart.dlg", 0, 110);
  if (!dlg) {
    print_msg(MSG_PARTS_NO_MEMORY, "new part dialog");
    return 2;
  }
  if (dlg->build_result != 1) {
    print_msg(MSG_PARTS_NO_DIALOG, "preprocess_createpart.dlg");
    delete dlg;
    return 2;
  }
  const int code = dlg->run();
  if (code == 1) std::memcpy(name, dlg->name, std::strlen(dlg->name));
  delete dlg;
  return code;
}
