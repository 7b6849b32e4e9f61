// The small message box of the file choosers ("msg.dlg"): an icon, a text
// of one or more lines, a caption and one to three buttons, sized to the
// text. Box types: 1 OK only; 2 OK and Cancel; 3 OK, About and Cancel; any
// other value OK alone.
#pragma once

#include "app/dialog_builder.h"

class Fl_Box;
class Fl_Button;
class Fl_Pixmap;

class MsgDialog : public DialogForm {
 public:
  MsgDialog(int type, const char* caption, const char* text, int x, int y);
  ~MsgDialog() override;  // free_msg_dialog

  int type = 1;
  char* caption = nullptr;
  char* text = nullptr;
  int width = 0, height = 0;
  int x0 = 0, y0 = 0;
  Fl_Button* ok = nullptr;
  Fl_Button* cancel = nullptr;
  Fl_Button* about = nullptr;
  Fl_Box* icon_box = nullptr;
  Fl_Box* text_box = nullptr;
  Fl_Pixmap* icon = nullptr;
};

// Shows the box and waits for one of its buttons: 1 OK, 0 Cancel, 2 About.
int show_msg_dialog(const char* text, const char* caption, int type, int x, int y);
// Sizes and fills a built box (called by the constructor).
void init_msg_dialog(MsgDialog* d, int type, const char* caption, const char* text, int x, int y);
void place_msg_buttons(MsgDialog* d, int type);

// The box while show_msg_dialog waits for it (tests answer it); null
// otherwise.
MsgDialog* open_msg_dialog();
