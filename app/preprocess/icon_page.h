// The window of a preprocess page: a description-built form with an icon
// bar of command buttons (ID_BUTTON1 ...) in ID_GROUP1 framed by ID_LABEL1,
// and its Close button ID_OK; placed at the dialog origin, the next dialog
// opens 20 pixels below it.
#pragma once

#include "app/dialog_builder.h"
#include "app/icon_bar.h"

// The callback of a button that runs a command handler.
template <void (*Handler)()>
void run_page_row(Fl_Widget*, void*) {
  Handler();
}
// A row of a page's icon table: the button runs `handler`; the name is
// read by no operation.
#define PAGE_ROW(text, handler) {ICON_XPM, nullptr, nullptr, nullptr, text, run_page_row<handler>, nullptr, nullptr, 0}

class IconPage : public DialogForm {
 public:
  // `buttons` rows of `icons` bind the buttons in order (ID_BUTTON1 ...,
  // or the controls named by `ids`); `close` is the callback of ID_OK. The
  // bar is not sticky.
  IconPage(const char* description, int buttons, IconBarItem* icons, Fl_Callback* close,
           const char* const* ids = nullptr);
  ~IconPage() override { release(); }
  // Frees the bar and gives the placement back (once).
  void release();
  // Gives the placement back (once) and keeps the bar.
  void give_back_placement();

  IconBar bar;

 private:
  bool pushed_ = false;
};

// The standard frame of a page's command handler: the command's help code,
// an undo level under its caption, the action, the end of the command and
// the page's help code back.
void run_page_command(int help, int mask, const char* caption, void (*action)(), int page_help);

// True when the page was built; otherwise it is deleted, the failure is
// said on standard error under `name`, and the menus, MODSTATE and HELPCTX
// go back to no page.
bool icon_page_built(IconPage* page, const char* name);
// The end of a page: hidden, released and deleted once its callbacks have
// returned; the menus of no page come back, MODSTATE and HELPCTX become 0.
void dismiss_icon_page(IconPage* page);
