#include "app/sfile_dialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Pixmap.H>
#include <FL/Fl_Scroll.H>
#include <FL/filename.H>
#include <FL/fl_draw.H>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "app/chooser_widgets.h"
#include "app/dialog_window.h"
#include "app/graphics_view.h"
#include "app/msg_dialog.h"
#include "resources/icons/chooser_back.xpm"
#include "resources/icons/chooser_database.xpm"
#include "resources/icons/chooser_file.xpm"
#include "resources/icons/chooser_folder.xpm"
#include "resources/icons/chooser_new_folder.xpm"
#include "resources/icons/chooser_up.xpm"

namespace {

SFileDialog* g_open = nullptr;
DialogWindow* g_new_folder = nullptr;
constexpr char DB_EXTENSION[] = ".kv";

std::string expand_path(const std::string& path) {
  char out[256];
  fl_filename_expand(out, sizeof out, path.c_str());
  return out;
}

// The drives of the look-in list: the root and the home folder.
std::vector<std::string> list_drives() {
  std::vector<std::string> drives = {"/"};
  if (const char* home = std::getenv("HOME"); home && *home) {
    std::string h = home;
    if (h.back() != '/') h += '/';
    if (h != "/") drives.push_back(h);
  }
  return drives;
}

void build_drive_menu(SFileDialog* d) {
  std::vector<FilterItem> items;
  for (const std::string& e : d->look_in) items.push_back({e, false});
  const int keep = d->look_in_list->current();
  d->look_in_list->set_items(items);
  select_drop_down_item(d->look_in_list, keep < 0 ? 0 : keep);
}

void entry_cb(Fl_Widget* w, void* data) {
  SFileDialog* d = g_open;
  for (Fl_Widget* p = w; p && !d; p = p->parent()) d = dynamic_cast<SFileDialog*>(p);
  if (!d) return;
  const int n = static_cast<int>(reinterpret_cast<long>(data));
  if (n < 0 || n >= static_cast<int>(d->entry_names.size())) return;
  // Select it.
  if (d->selected != n && d->selected >= 0 && d->selected < static_cast<int>(d->names.size())) {
    d->names[d->selected]->value(0);
    d->names[d->selected]->labelcolor(FL_BLACK);
  }
  d->selected_before = d->selected;
  d->selected = n;
  d->names[n]->value(1);
  d->names[n]->labelcolor(FL_WHITE);
  d->redraw();
  const bool twice = Fl::event_clicks() > 0;
  const std::string& name = d->entry_names[n];
  if (n < d->folder_entries) {
    if (!twice) return;
    if (name == ".." || name == "../") {
      if (!go_up_folder(d->state.folder)) return;
      push_folder_history(d->state.history, d->state.folder);
    } else if (name == "." || name == "./") {
      return;
    } else {
      d->back->activate();
      enter_chooser_folder(d->state, expand_path(d->state.folder + name + "/"));
    }
    d->name_field->value("");
    d->refresh = 1;
    d->selected = -1;
    d->redraw();
    return;
  }
  d->name_field->value(name.c_str());
  if (twice) d->accept(false);
}

void button_cb(Fl_Widget* w, void* data) {
  auto* d = static_cast<SFileDialog*>(data);
  if (w == d->up) {
    if (!go_up_folder(d->state.folder)) return;
    d->refresh = 1;
    d->name_field->value("");
    push_folder_history(d->state.history, d->state.folder);
  } else if (w == d->back) {
    if (!can_go_back(d->state.history)) return;
    d->state.folder = go_back_folder(d->state.history);
    d->refresh = 1;
    d->name_field->value("");
  } else if (w == d->new_folder) {
    const std::string name =
        ask_new_folder_name(d->x() + 80, d->y() + 60, d->state.folder, d->state.listing.folders);
    if (name.empty()) return;
    const std::string path = d->state.folder + name;
    mkdir(path.c_str(), 0777);  // a failure shows in the listing
    enter_chooser_folder(d->state, path);
    d->refresh = 1;
    d->look_in[0] = d->state.folder;
    build_drive_menu(d);
    d->name_field->value("");
  } else if (w == d->accept_button) {
    d->accept(false);
  } else if (w == d->import_button) {
    d->accept(true);
  } else if (w == d->cancel_button || w == d) {
    d->state.result = CHOOSER_CANCELLED;
    d->state.name.clear();
    d->hide();
    return;
  } else if (w == d->all_files) {
    d->state.all_files = d->all_files->value() != 0;
    d->refresh = 1;
  }
  d->redraw();
}

void choice_cb(Fl_Widget* w, void* data) {
  auto* d = static_cast<SFileDialog*>(data);
  if (w == d->type_list) {
    d->state.type = d->type_list->current();
    d->refresh = 1;
  } else if (w == d->look_in_list) {
    std::string text = d->look_in_list->item_text(d->look_in_list->current());
    const std::size_t open = text.find('('), close = text.find(')');
    if ((open == std::string::npos) != (close == std::string::npos)) return;
    if (open != std::string::npos) text = text.substr(open + 1, close - open - 1);
    enter_chooser_folder(d->state, text);
    d->refresh = 2;
  }
  d->redraw();
}

void nothing_cb(Fl_Widget*, void*) {}

}  // namespace

SFileDialog::SFileDialog(int mode, const char* filter, char* folder, char* name, const char* title,
                         int x, int y)
    : DialogForm2("SFileDialog.dlg", x, y) {
  x0 = x;
  y0 = y;
  caller_folder = folder;
  caller_name = name;
  int sx = 0, sy = 0, sw = 0, sh = 0;
  Fl::screen_work_area(sx, sy, sw, sh, 0);
  W = static_cast<int>(0.45 * sw);
  H = static_cast<int>(0.588 * W);
  R = (static_cast<int>(0.538 * W) - 105) / 20;
  if (R < 2) R = 2;
  column_width = 112;

  // Start folder and name.
  init_chooser_state(state, mode, filter, chooser_start_folder(folder));
  std::string start = name ? name : "";
  const std::size_t cut = start.find_last_of(start.find('\\') != std::string::npos ? '\\' : '/');
  if (cut != std::string::npos) start = start.substr(cut + 1);

  back_image = new Fl_Pixmap(chooser_back_xpm);
  up_image = new Fl_Pixmap(chooser_up_xpm);
  new_image = new Fl_Pixmap(chooser_new_folder_xpm);
  folder_image = new Fl_Pixmap(chooser_folder_xpm);
  file_image = new Fl_Pixmap(chooser_file_xpm);
  db_image = new Fl_Pixmap(chooser_database_xpm);

  auto control = [this](const char* id) { return find_form2_control(this, id); };
  Fl_Widget* label1 = control("ID_FILE_LABEL1");
  Fl_Widget* label2 = control("ID_FILE_LABEL2");
  Fl_Widget* label3 = control("ID_FILE_LABEL3");
  Fl_Widget* open_b = control("ID_FILE_OPEN");
  Fl_Widget* save_b = control("ID_FILE_SAVE");
  Fl_Widget* export_b = control("ID_FILE_EXPORT");
  Fl_Widget* ok_b = control("ID_FILE_OK");
  import_button = static_cast<Fl_Button*>(control("ID_FILE_IMPORT"));
  cancel_button = static_cast<Fl_Button*>(control("ID_FILE_CANCEL"));
  all_files = static_cast<Fl_Check_Button*>(control("ID_FILE_CHK"));

  begin();
  if (label1) label1->resize(0, 5, 60, 20);
  look_in_list = new DropDownButton(60, 5, W - 160, 22);
  look_in_list->tooltip("Folder");
  back = new FlatToolButton(W - 88, 5, 22, 22);
  back->image(back_image);
  back->tooltip("Turn to the folder visited last");
  up = new FlatToolButton(W - 60, 5, 22, 22);
  up->image(up_image);
  up->tooltip("Turn to the up folder");
  new_folder = new FlatToolButton(W - 32, 5, 22, 22);
  new_folder->image(new_image);
  new_folder->tooltip("Create new folder");
  area = new Fl_Scroll(8, 35, W - 16, H - 120);
  area->box(FL_DOWN_FRAME);
  area->type(0);
  area->end();
  if (label2) label2->resize(8, H - 78, 60, 20);
  name_field = new Fl_Input(85, H - 78, W - 185, 20);
  name_field->tooltip("File name");
  name_field->when(FL_WHEN_CHANGED);
  name_field->callback(nothing_cb);
  if (label3) label3->resize(6, H - 50, 60, 20);
  type_list = new DropDownButton(85, H - 50, W - 185, 20);
  type_list->tooltip("File type");
  end();

  Fl_Widget* by_mode = ok_b;
  const char* mode_title = "File Dialog";
  int height = H - 20;
  switch (mode) {
    case CHOOSER_OPEN: by_mode = open_b; mode_title = "Open"; break;
    case CHOOSER_SAVE: by_mode = save_b; mode_title = "Save"; break;
    case CHOOSER_IMPORT: by_mode = ok_b; mode_title = "Import"; height = H + 6; break;
    case CHOOSER_EXPORT: by_mode = export_b; mode_title = "Export"; break;
    default: break;
  }
  accept_button = static_cast<Fl_Button*>(by_mode);
  for (Fl_Widget* b : {open_b, save_b, export_b, ok_b, static_cast<Fl_Widget*>(import_button)})
    if (b && b != by_mode && !(mode == CHOOSER_IMPORT && b == import_button)) b->hide();
  if (accept_button) accept_button->resize(W - 88, H - 78, 72, 20);
  if (import_button) import_button->resize(W - 88, H - 50, 72, 20);
  if (cancel_button) cancel_button->resize(W - 88, mode == CHOOSER_IMPORT ? H - 22 : H - 50, 72, 20);
  if (all_files) {
    all_files->resize(83, H - 22, 72, 20);
    all_files->value(0);
    if (mode != CHOOSER_IMPORT) all_files->hide();
  }
  for (Fl_Widget* b : {static_cast<Fl_Widget*>(back), static_cast<Fl_Widget*>(up),
                       static_cast<Fl_Widget*>(new_folder), static_cast<Fl_Widget*>(accept_button),
                       static_cast<Fl_Widget*>(import_button), static_cast<Fl_Widget*>(cancel_button),
                       static_cast<Fl_Widget*>(all_files)})
    if (b) b->callback(button_cb, this);
  callback(button_cb, this);  // the close box cancels
  look_in_list->callback(choice_cb, this);
  type_list->callback(choice_cb, this);

  look_in.push_back("My Computer");
  for (const std::string& drive : list_drives()) look_in.push_back(drive);
  build_drive_menu(this);
  build_filter_menu(type_list, state.items);
  select_drop_down_item(type_list, state.type);

  title_text = title && *title ? title : mode_title;
  label(title_text.c_str());
  resize(x, y, W, height);
  name_field->value(start.c_str());
  name_field->take_focus();
}

SFileDialog::~SFileDialog() {
  hide();
  for (Fl_Widget* b : {static_cast<Fl_Widget*>(back), static_cast<Fl_Widget*>(up),
                       static_cast<Fl_Widget*>(new_folder)})
    b->image(nullptr);
  area->clear();
  clear();
  delete back_image;
  delete up_image;
  delete new_image;
  delete folder_image;
  delete file_image;
  delete db_image;
}

void SFileDialog::rebuild() {
  selected = -1;
  if (refresh == 1) select_drop_down_item(look_in_list, 0);
  std::string parent = state.folder;
  if (go_up_folder(parent)) up->activate(); else up->deactivate();
  if (can_go_back(state.history)) back->activate(); else back->deactivate();
  refresh = 0;
  rescan_chooser(state, chooser_name_width);
  column_width = state.listing.widest;

  const int per_column = R - 1;
  const int canvas_w = std::max(W - 16, (state.listing.total / per_column + 1) * (column_width + 20) + 18);
  area->clear();
  area->scroll_to(0, 0);
  area->type(canvas_w > W - 16 ? Fl_Scroll::HORIZONTAL_ALWAYS : 0);
  icons.clear();
  names.clear();
  entry_names.clear();
  for (const std::string& f : state.listing.folders) entry_names.push_back(f);
  folder_entries = static_cast<int>(entry_names.size());
  for (const auto& list : state.listing.files)
    for (const std::string& f : list) entry_names.push_back(f);

  area->begin();
  canvas = new Fl_Box(9, 35, canvas_w, H - 120);
  canvas->box(FL_DOWN_BOX);
  canvas->color(FL_WHITE);
  for (int n = 0; n < static_cast<int>(entry_names.size()); ++n) {
    const int c = n / per_column, r = n % per_column;
    const int ex = 15 + c * (column_width + 20), ey = 43 + 20 * r;
    auto* icon = new Fl_Button(ex, ey, 13, 13);
    icon->box(FL_NO_BOX);
    const std::string& name = entry_names[n];
    const std::size_t dot = name.rfind('.');
    if (n < folder_entries)
      icon->image(folder_image);
    else if (dot != std::string::npos && name.compare(dot, std::string::npos, DB_EXTENSION) == 0)
      icon->image(db_image);
    else
      icon->image(file_image);
    icon->callback(entry_cb, reinterpret_cast<void*>(static_cast<long>(n)));
    auto* label = new Fl_Button(ex + 15, ey, chooser_name_width(name.c_str()) + 5, 16);
    label->copy_label(name.c_str());
    label->box(FL_NO_BOX);
    label->down_box(FL_FLAT_BOX);
    label->labelsize(14);
    label->align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE);
    label->selection_color(136);
    label->callback(entry_cb, reinterpret_cast<void*>(static_cast<long>(n)));
    icons.push_back(icon);
    names.push_back(label);
  }
  area->end();
  look_in[0] = state.folder;
  build_drive_menu(this);
}

void SFileDialog::draw() {
  if (refresh != 0) rebuild();
  DialogForm2::draw();
}

int SFileDialog::handle(int event) {
  if ((event == FL_SHORTCUT || event == FL_KEYBOARD) &&
      (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)) {
    accept(false);
    return 1;
  }
  return DialogForm2::handle(event);
}

void SFileDialog::show_message(const char* text) {
  if (text) show_msg_dialog(text, "Message", 1, 252, 258);
}

void SFileDialog::accept(bool from_import) {
  const char* message = nullptr;
  switch (accept_chooser_name(state, name_field->value(), from_import, false, &message)) {
    case AcceptAction::NOTHING:
      break;
    case AcceptAction::STAY:
      show_message(message);
      break;
    case AcceptAction::FOLDER:
      refresh = 1;
      name_field->value("");
      redraw();
      break;
    case AcceptAction::IMPORTED:
      name_field->value("");
      redraw();
      break;
    case AcceptAction::CLOSED:
      hide();
      break;
  }
}

SFileDialog* init_sfile_dialog(int mode, const char* filter, char* folder, char* name,
                               const char* title, int x, int y, int, int) {
  return new SFileDialog(mode, filter, folder, name, title, x, y);
}

int run_sfile_dialog(SFileDialog* d) {
  if (!d) return CHOOSER_CANCELLED;
  SFileDialog* outer = g_open;
  g_open = d;
  d->set_modal();
  d->show();
  const int result = run_chooser_window(d, d->state, d->caller_name, d->caller_folder);
  g_open = outer;
  return result;
}

void free_sfile_dialog(SFileDialog* d) {
  delete d;
  focus_view();
}

SFileDialog* open_sfile_dialog() { return g_open; }

// The new-folder window ------------------------------------------------------

DialogWindow* open_new_folder_window() { return g_new_folder; }

std::string ask_new_folder_name(int x, int y, const std::string& path,
                                const std::vector<std::string>& listed_folders) {
  const std::string text = "Create new directory in:\n " + path;
  fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
  const int w = std::max(300, static_cast<int>(fl_width(path.c_str())) + 21);
  auto* win = new DialogWindow(x, y, w, 100, "Create a new directory");
  auto* label = new Fl_Box(2, 2, w - 4, 30);
  label->copy_label(text.c_str());
  label->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE);
  auto* input = new Fl_Input(10, 35, 280, 25);
  auto* ok = new Fl_Button(20, 65, 80, 25, "OK");
  auto* cancel = new Fl_Button(200, 65, 80, 25, "CANCEL");
  win->end();
  win->set_modal();
  win->show();
  input->take_focus();
  DialogWindow* outer = g_new_folder;
  g_new_folder = win;
  std::string name;
  bool done = false;
  while (!done) {
    Fl::wait();
    if (!win->shown()) break;
    while (Fl_Widget* pressed = Fl::readqueue()) {
      if (done) continue;
      if (pressed == cancel) {
        name.clear();
        done = true;
      } else if (pressed == ok) {
        std::string typed;
        if (!trim_typed_name(input->value(), typed) || typed.empty()) continue;
        if (std::find(listed_folders.begin(), listed_folders.end(), typed) != listed_folders.end() &&
            show_msg_dialog("This directory already exits,overwrite it?", "New Dir", 2, 252, 258) != 1)
          continue;
        name = typed;
        done = true;
      }
    }
  }
  g_new_folder = outer;
  win->hide();
  delete win;
  return name;
}
