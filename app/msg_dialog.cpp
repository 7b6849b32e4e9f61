#include "app/msg_dialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Pixmap.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstring>
#include <string>

#include "resources/icons/msg_icon.xpm"

namespace {

constexpr Fl_Color BACKGROUND = 0xD4D0C800;  // RGB 212, 208, 200
MsgDialog* g_open = nullptr;

char* copy_text(const char* s, std::size_t limit) {
  const std::size_t n = s ? std::min(std::strlen(s), limit) : 0;
  char* c = new char[n + 1];
  if (n) std::memcpy(c, s, n);
  c[n] = '\0';
  return c;
}

}  // namespace

MsgDialog::MsgDialog(int type_, const char* caption_, const char* text_, int x, int y)
    : DialogForm("msg.dlg", x, y) {
  end();
  init_msg_dialog(this, type_, caption_, text_, x, y);
}

MsgDialog::~MsgDialog() {
  if (icon_box) icon_box->image(nullptr);
  delete icon;
  delete[] caption;
  delete[] text;
}

void init_msg_dialog(MsgDialog* d, int type, const char* caption, const char* text, int x, int y) {
  d->type = type;
  d->x0 = x;
  d->y0 = y;
  d->ok = static_cast<Fl_Button*>(find_form_control(d, "ID_MSG_OK"));
  d->cancel = static_cast<Fl_Button*>(find_form_control(d, "ID_MSG_CANCEL"));
  d->about = static_cast<Fl_Button*>(find_form_control(d, "ID_MSG_ABOUT"));
  d->icon_box = static_cast<Fl_Box*>(find_form_control(d, "ID_MSG_ICON"));
  d->text_box = static_cast<Fl_Box*>(find_form_control(d, "ID_MSG_TEXT"));
  d->text = copy_text(text, 1023);
  d->caption = copy_text(caption, 1023);

  // The widest line in the toolkit's font, and the number of line feeds.
  fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
  int widest = 0, feeds = 0;
  const char* line = d->text;
  for (;;) {
    const char* end = std::strchr(line, '\n');
    const std::string piece = end ? std::string(line, end) : std::string(line);
    widest = std::max(widest, static_cast<int>(fl_width(piece.c_str())));
    if (!end) break;
    ++feeds;
    line = end + 1;
  }
  d->width = std::max(widest + 55, type == 3 ? 250 : 178);
  d->height = feeds <= 2 ? 94 : 10 * feeds + 74;

  d->label(d->caption);
  d->color(BACKGROUND);
  d->resize(x, y, d->width, d->height);
  place_msg_buttons(d, type);
  if (d->icon_box) d->icon_box->resize(15, 15, 20, 20);
  if (d->text_box) {
    if (feeds > 2)
      d->text_box->resize(30, 20, 30, 30);
    else
      d->text_box->resize(25, 5, 30, 30);
    d->text_box->label(d->text);
    d->text_box->labelsize(FL_NORMAL_SIZE);
    d->text_box->align(FL_ALIGN_RIGHT);
  }
  d->icon = new Fl_Pixmap(msg_icon_xpm);
  if (d->icon_box) d->icon_box->image(d->icon);
  d->set_modal();
}

void place_msg_buttons(MsgDialog* d, int type) {
  Fl_Button* buttons[3] = {d->ok, d->cancel, d->about};
  for (Fl_Button* b : buttons)
    if (b) {
      b->color(BACKGROUND);
      b->box(FL_UP_BOX);
    }
  const int half = d->w() / 2, y = d->h() - 30;
  int ok_x = half - 35, cancel_x = -1, about_x = -1;
  if (type == 2) {
    ok_x = half - 72;
    cancel_x = half + 2;
  } else if (type == 3) {
    ok_x = half - 107;
    cancel_x = half + 37;
    about_x = half - 35;
  }
  auto place = [y](Fl_Button* b, int x) {
    if (!b) return;
    if (x < 0) {
      b->hide();
      return;
    }
    b->resize(x, y, 70, 20);
    b->show();
  };
  place(d->ok, ok_x);
  place(d->cancel, cancel_x);
  place(d->about, about_x);
  if (type == 1 && d->ok) d->ok->label("OK");
}

MsgDialog* open_msg_dialog() { return g_open; }

int show_msg_dialog(const char* text, const char* caption, int type, int x, int y) {
  auto* d = new MsgDialog(type, caption, text, x, y);
  if (!d->shown()) d->show();
  MsgDialog* outer = g_open;
  g_open = d;
  int result = -1;
  while (result < 0) {
    Fl::wait();
    while (Fl_Widget* w = Fl::readqueue()) {
      if (result >= 0) continue;
      if (w == d->ok) result = 1;
      else if (w == d->cancel) result = 0;
      else if (w == d->about) result = 2;
    }
    if (result < 0 && !d->shown()) result = 0;  // hidden from outside: a cancel
  }
  g_open = outer;
  d->hide();
  delete d;
  return result;
}
