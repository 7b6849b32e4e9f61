#include "app/file_unix_dialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/filename.H>

#include <algorithm>
#include <cstring>

#include "app/chooser_widgets.h"
#include "app/graphics_view.h"
#include "app/msg_dialog.h"

namespace {

FileUnixDialog* g_open = nullptr;

std::string start_folder(const char* folder) {
  std::string f = folder ? folder : "";
  std::replace(f.begin(), f.end(), '\\', '/');
  if (!f.empty() && is_folder(f)) return chooser_start_folder(f.c_str());
  if (f.size() == 2 && f[1] == ':') return f + "/";
  if (f.size() >= 2 && f[1] == ':') return f;
  return chooser_start_folder(nullptr);
}

void show_message(const char* text) {
  if (text) show_msg_dialog(text, "Message", 1, 252, 258);
}

void browser_cb(Fl_Widget* w, void* data) {
  auto* d = static_cast<FileUnixDialog*>(data);
  const bool twice = Fl::event_clicks() > 0;
  if (w == d->folders) {
    if (!twice) return;
    const int line = d->folders->value();
    if (line == 1) {
      if (!go_up_folder(d->state.folder)) return;
      d->refresh = true;
      d->filter_from_type();
      d->selection->value("");
      push_folder_history(d->state.history, d->state.folder);
    } else if (line == 2) {
      d->filter_from_type();
    } else if (line > 2) {
      const char* text = d->folders->text(line);
      if (!text) return;
      char expanded[256];
      fl_filename_expand(expanded, sizeof expanded, (d->state.folder + text + "/").c_str());
      enter_chooser_folder(d->state, expanded);
      d->refresh = true;
      d->selection->value("");
      d->filter_from_type();
    }
    d->redraw();
    return;
  }
  // The file list.
  const int line = d->files->value();
  const char* name = line > 0 ? d->files->text(line) : nullptr;
  if (!name) return;
  bool typed = false;
  for (const std::string& p : chooser_patterns(d->state))
    if (match_file_pattern(d->state.folder.c_str(), name, p.c_str())) typed = true;
  const std::string text = typed ? d->state.folder + name : d->state.folder;
  d->selection->value(text.c_str());
  if (twice) d->accept(false);
}

void type_cb(Fl_Widget*, void* data) {
  auto* d = static_cast<FileUnixDialog*>(data);
  d->state.type = d->type_list->current();
  d->refresh = true;
  d->filter_from_type();
  d->redraw();
}

void button_cb(Fl_Widget* w, void* data) {
  auto* d = static_cast<FileUnixDialog*>(data);
  if (w == d->filter_button) {
    d->refresh = true;
    d->redraw();
  } else if (w == d->cancel || w == d) {
    d->state.result = CHOOSER_CANCELLED;
    d->state.name.clear();
    d->state.folder.clear();
    d->hide();
  } else if (w == d->ok) {
    d->accept(false);
  } else if (w == d->import_button) {
    d->accept(true);
  }
}

}  // namespace

FileUnixDialog::FileUnixDialog(int mode, const char* filter, char* folder, char* name,
                               const char* title, int x, int y)
    : DialogForm2("file_unix.dlg", x, y) {
  end();
  x0 = x;
  y0 = y;
  caller_folder = folder;
  caller_name = name;
  title_text = title ? title : "";
  label(title_text.c_str());
  init_chooser_state(state, mode, filter, start_folder(folder));

  const int b = static_cast<int>((W - 14) * 0.5), c = static_cast<int>(b * 0.618);
  H = c + 202;
  auto place = [this](const char* id, int px, int py, int pw, int ph) {
    Fl_Widget* wd = find_form2_control(this, id);
    if (wd) wd->resize(px, py, pw, ph);
    return wd;
  };
  place("ID_LABEL1", 0, 0, 3, 24);
  filter_field = static_cast<Fl_Input*>(place("ID_FILE_FILTER", 5, 21, W - 10, 24));
  place("ID_LABEL2", 0, 44, 3, 24);
  place("ID_LABEL3", static_cast<int>(0.5 * W) - 2, 44, 3, 24);
  folders = static_cast<Fl_Browser*>(place("ID_FILE_DIR", 5, 69, b, c));
  files = static_cast<Fl_Browser*>(place("ID_FILE_FILES", 9 + b, 69, b, c));
  place("ID_FILE_GROUP", 5, c + 74, W - 10, 36);
  place("ID_LABEL4", -2, c + 80, 6, 24);
  place("ID_LABEL5", 0, c + 112, 3, 24);
  selection = static_cast<Fl_Input*>(place("ID_FILE_SELECT", 5, c + 133, W - 10, 24));
  ok = static_cast<Fl_Button*>(place("ID_BUTTON_OK", 5, c + 168, 90, 24));
  const int gap = (W - 370) / 3;
  import_button = static_cast<Fl_Button*>(place("ID_BUTTON_IMPORT", gap + 95, c + 168, 90, 24));
  filter_button = static_cast<Fl_Button*>(place(
      "ID_BUTTON_FILTER", mode == CHOOSER_IMPORT ? gap + 95 + 90 + gap : W / 2 - 45, c + 168, 90, 24));
  cancel = static_cast<Fl_Button*>(place("ID_BUTTON_CANCEL", W - 95, c + 168, 90, 24));
  begin();
  type_list = new DropDownButton(W - b - 10, c + 80, b, 24);
  end();

  for (Fl_Button* bt : {ok, import_button, filter_button, cancel})
    if (bt) bt->callback(button_cb, this);
  callback(button_cb, this);  // the close box cancels
  if (folders) {
    folders->callback(browser_cb, this);
    folders->when(FL_WHEN_RELEASE_ALWAYS);
  }
  if (files) {
    files->callback(browser_cb, this);
    files->when(FL_WHEN_RELEASE_ALWAYS);
  }
  type_list->callback(type_cb, this);
  build_filter_menu(type_list, state.items);
  select_drop_down_item(type_list, state.type);
  filter_from_type();

  resize(x, y, W, H);
  size_range(W, H);
  if (folders) resizable(folders);
  if (selection) selection->value(name ? name : "");
  if (import_button && mode != CHOOSER_IMPORT) import_button->hide();
  if (selection) selection->take_focus();
}

FileUnixDialog::~FileUnixDialog() { hide(); }

void FileUnixDialog::filter_from_type() {
  if (!filter_field) return;
  const char* item = type_list ? type_list->item_text(state.type) : "";
  filter_field->value((state.folder + item).c_str());
}

void FileUnixDialog::apply_filter_text() {
  patterns.clear();
  std::string text = filter_field ? filter_field->value() : "";
  if (is_folder(text)) {
    state.folder = text.back() == '/' ? text : text + "/";
    return;
  }
  const std::size_t slash = text.rfind('/');
  if (slash == std::string::npos) {
    patterns = parse_filter_patterns(text.c_str());
    return;
  }
  const std::string before = text.substr(0, slash + 1);
  if (is_folder(before)) state.folder = before;
  patterns = parse_filter_patterns(text.substr(slash + 1).c_str());
}

void FileUnixDialog::show_filter_text() {
  std::string text = state.folder;
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    if (i) text += ';';
    text += "*" + patterns[i];
  }
  if (filter_field) filter_field->value(text.c_str());
}

void FileUnixDialog::rebuild() {
  apply_filter_text();
  scan_chooser_folder(state.folder, patterns, state.listing, chooser_name_width);
  show_filter_text();
  if (selection) selection->value(state.folder.c_str());
  refresh = false;
  if (folders) {
    folders->clear();
    folders->add("..");
    folders->add(".");
    for (const std::string& f : state.listing.folders) folders->add(f.c_str());
  }
  if (files) {
    files->clear();
    for (const auto& list : state.listing.files)
      for (const std::string& f : list) files->add(f.c_str());
  }
}

void FileUnixDialog::draw() {
  if (refresh) rebuild();
  DialogForm2::draw();
}

int FileUnixDialog::handle(int event) {
  if ((event == FL_KEYBOARD || event == FL_SHORTCUT) && Fl::event_key() == FL_Enter) {
    // Enter applies the Filter field; it never accepts.
    refresh = true;
    redraw();
    return 1;
  }
  return DialogForm2::handle(event);
}

void FileUnixDialog::accept(bool from_import) {
  const char* message = nullptr;
  switch (accept_chooser_name(state, selection ? selection->value() : "", from_import, true,
                              &message)) {
    case AcceptAction::NOTHING:
      break;
    case AcceptAction::STAY:
      show_message(message);
      break;
    case AcceptAction::FOLDER:
      refresh = true;
      filter_from_type();
      redraw();
      break;
    case AcceptAction::IMPORTED:
      if (selection) selection->value("");
      break;
    case AcceptAction::CLOSED:
      hide();
      break;
  }
}

FileUnixDialog* init_file_unix_dialog(int mode, const char* filter, char* folder, char* name,
                                      const char* title, int x, int y, int, int) {
  return new FileUnixDialog(mode, filter, folder, name, title, x, y);
}

int run_file_unix_dialog(FileUnixDialog* d) {
  if (!d) return CHOOSER_CANCELLED;
  FileUnixDialog* outer = g_open;
  g_open = d;
  d->show();
  const int result = run_chooser_window(d, d->state, d->caller_name, d->caller_folder);
  g_open = outer;
  return result;
}

void free_file_unix_dialog(FileUnixDialog* d) {
  delete d;
  focus_view();
}

FileUnixDialog* open_file_unix_dialog() { return g_open; }
