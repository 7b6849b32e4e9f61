#include "app/category_dialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Scroll.H>

#include <cstdio>
#include <cstring>
#include <vector>

#include "app/dialog_builder.h"
#include "base/menus.h"
#include "model/category_file.h"

namespace {

constexpr int FEW_ENTRIES = 6;  // below this many the window shrinks to fit
constexpr int NARROW = 196;

struct CategoryDialog {
  CategoryInfo* info = nullptr;
  DialogForm* form = nullptr;
  Fl_Scroll* scroll = nullptr;
  std::vector<Fl_Check_Button*> buttons;  // one per entry
  int result = -1;
};

// The option boxes: the option follows the box; the select-all box also
// makes the category list inactive while ticked.
struct OptionBox {
  CategoryDialog* dlg;
  int* option;
  bool select_all;
};

void option_cb(Fl_Widget* w, void* data) {
  auto* box = static_cast<OptionBox*>(data);
  const int on = static_cast<Fl_Button*>(w)->value() ? 1 : 0;
  *box->option = on;
  if (box->select_all && box->dlg->scroll) {
    if (on)
      box->dlg->scroll->deactivate();
    else
      box->dlg->scroll->activate();
  }
}

// A category button: every entry of the same name takes its state.
void category_check_cb(Fl_Widget* w, void* data) {
  auto* dlg = static_cast<CategoryDialog*>(data);
  const int on = static_cast<Fl_Button*>(w)->value() ? 1 : 0;
  const char* name = w->label() ? w->label() : "";
  for (int k = 0; k < dlg->info->count; ++k) {
    if (std::strcmp(dlg->info->entries[k].name, name) != 0) continue;
    dlg->info->entries[k].state = on ? '1' : '0';
    dlg->buttons[size_t(k)]->value(on);
  }
}

void end_cb(Fl_Widget*, void* data) {
  auto* r = static_cast<std::pair<CategoryDialog*, int>*>(data);
  r->first->result = r->second;
}

void build_category_controls(CategoryDialog& dlg, OptionBox (&boxes)[4]) {
  DialogForm* form = dlg.form;
  CategoryInfo& info = *dlg.info;
  int* options[4] = {&info.include_invisible, &info.tip_jack, &info.offset_direction, &info.select_all};
  for (int i = 0; i < 4; ++i) {
    char id[24];
    std::snprintf(id, sizeof id, "ID_CHECKBOX%d", i + 1);
    boxes[i] = {&dlg, options[i], i == 3};
    if (auto* b = static_cast<Fl_Button*>(find_form_control(form, id))) {
      b->value(*options[i] == 1 ? 1 : 0);
      b->callback(option_cb, &boxes[i]);
    }
  }
  dlg.scroll = static_cast<Fl_Scroll*>(find_form_control(form, "ID_SCROLL1"));
  Fl_Widget* label = find_form_control(form, "ID_LABEL1");
  Fl_Widget* ok = find_form_control(form, "ID_OK");
  Fl_Widget* cancel = find_form_control(form, "ID_CANCEL");
  if (dlg.scroll) {
    if (info.select_all == 1) dlg.scroll->deactivate();
    dlg.scroll->begin();
    for (int k = 0; k < info.count; ++k) {
      auto* b = new Fl_Check_Button(10, 120 + 20 * k, 162, 20);
      b->copy_label(info.entries[k].name);
      b->labelsize(DLG_LABEL_SIZE);
      b->value(info.entries[k].state == '1' ? 1 : 0);
      b->callback(category_check_cb, &dlg);
      dlg.buttons.push_back(b);
    }
    dlg.scroll->end();
  }
  form->end();
  if (info.count < FEW_ENTRIES) {
    int y = 105;
    if (info.count == 0) {
      if (label) label->hide();
      if (dlg.scroll) dlg.scroll->hide();
    } else {
      y = 24 * info.count + 128;
      if (dlg.scroll) dlg.scroll->size(185, 24 * info.count);
    }
    if (ok) ok->position(5, y);
    if (cancel) cancel->position(110, y);
    form->size(NARROW, y + 34);
  }
}

}  // namespace

int run_category_dlg(const char* path) {
  if (!path || !*path) return 0;
  CategoryInfo info;
  std::snprintf(info.path, sizeof info.path, "%s", path);
  if (read_category_file(info) != 1) {
    free_category_info(info);
    return 0;
  }
  lock_menus(0);
  CategoryDialog dlg;
  dlg.info = &info;
  int result = 0;
  auto* form = new DialogForm("select_category.dlg", 0, 110);
  if (form->build_result == 1) {
    dlg.form = form;
    OptionBox boxes[4];
    build_category_controls(dlg, boxes);
    std::pair<CategoryDialog*, int> ok{&dlg, 1}, cancel{&dlg, 0};
    if (Fl_Widget* w = find_form_control(form, "ID_OK")) w->callback(end_cb, &ok);
    if (Fl_Widget* w = find_form_control(form, "ID_CANCEL")) w->callback(end_cb, &cancel);
    form->callback(end_cb, &cancel);  // the close box cancels
    form->set_modal();
    form->show();
    while (dlg.result < 0 && form->shown()) Fl::wait();
    result = dlg.result == 1 ? 1 : 0;
    form->hide();
    if (result == 1 && write_category_file(info) != 1) result = 0;
  } else {
    form->end();
  }
  delete form;
  lock_menus(1);
  free_category_info(info);
  return result;
}
