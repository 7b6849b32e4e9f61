#include "app/preprocess/icon_page.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>

#include <cstdio>
#include <vector>

#include "app/command_table.h"
#include "app/menu_state.h"
#include "app/utilities/dialog_placement.h"
#include "model/undo.h"

IconPage::IconPage(const char* description, int buttons, IconBarItem* icons, Fl_Callback* close,
                   const char* const* ids)
    : DialogForm(description, 0, 0) {
  end();
  if (build_result < 0) return;
  std::vector<Fl_Widget*> list(static_cast<size_t>(buttons), nullptr);
  for (int i = 0; i < buttons; ++i) {
    char id[24];
    std::snprintf(id, sizeof id, "ID_BUTTON%d", i + 1);
    list[static_cast<size_t>(i)] = find_form_control(this, ids ? ids[i] : id);
  }
  auto* group = dynamic_cast<Fl_Group*>(find_form_control(this, "ID_GROUP1"));
  init_icon_bar(&bar, list.data(), icons, group, find_form_control(this, "ID_LABEL1"));
  set_icon_bar_sticky(&bar, 0);
  if (Fl_Widget* ok = find_form_control(this, "ID_OK")) ok->callback(close);
  int x = 0, y = 0;
  get_dialog_origin(&x, &y);
  position(x, y);
  push_dialog_origin(0, h() + 20, this);
  pushed_ = true;
}

void IconPage::release() {
  free_icon_bar(&bar);
  give_back_placement();
}

void IconPage::give_back_placement() {
  if (pushed_) pop_dialog_origin(this);
  pushed_ = false;
}

void run_page_command(int help, int mask, const char* caption, void (*action)(), int page_help) {
  HELPCTX = help;
  push_undo(mask, caption);
  action();
  end_command();
  HELPCTX = page_help;
}

bool icon_page_built(IconPage* page, const char* name) {
  if (page && page->build_result >= 0) return true;
  std::fprintf(stderr, "%s page: the page cannot be built\n", name);
  delete page;
  update_menus_for_mode(1);
  MODSTATE = 0;
  HELPCTX = 0;
  return false;
}

void dismiss_icon_page(IconPage* page) {
  page->hide();
  page->release();
  // The Close button's callback may be running: the toolkit deletes the
  // window once it has returned.
  Fl::delete_widget(page);
  update_menus_for_mode(1);
  MODSTATE = 0;
  HELPCTX = 0;
}
