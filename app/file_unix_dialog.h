// The Unix-style file chooser ("file_unix.dlg"): an editable Filter field
// (a folder followed by patterns), the folder list beside the file list, a
// type list, an editable Selection field and a row of buttons. It is not
// modal. Enter applies the Filter field; it never accepts.
#pragma once

#include <string>
#include <vector>

#include "app/dialog_builder.h"
#include "model/file_chooser_rules.h"

class Fl_Browser;
class Fl_Button;
class Fl_Input;
class DropDownButton;

class FileUnixDialog : public DialogForm2 {
 public:
  FileUnixDialog(int mode, const char* filter, char* folder, char* name, const char* title, int x,
                 int y);
  ~FileUnixDialog() override;

  int handle(int event) override;
  void draw() override;

  void rebuild();
  // Turns the Filter text into the current folder and the listed patterns.
  void apply_filter_text();
  void show_filter_text();
  // The Filter field as current folder + the current type's text.
  void filter_from_type();
  void accept(bool from_import);

  ChooserState state;
  std::vector<std::string> patterns;  // of the Filter field
  int x0 = 0, y0 = 0;
  int W = 460, H = 339;
  char* caller_folder = nullptr;
  char* caller_name = nullptr;
  std::string title_text;
  bool refresh = true;

  Fl_Input* filter_field = nullptr;
  Fl_Input* selection = nullptr;
  Fl_Browser* folders = nullptr;
  Fl_Browser* files = nullptr;
  DropDownButton* type_list = nullptr;
  Fl_Button* ok = nullptr;
  Fl_Button* import_button = nullptr;
  Fl_Button* filter_button = nullptr;
  Fl_Button* cancel = nullptr;
};

// Builds the chooser (the nominal size is not used).
FileUnixDialog* init_file_unix_dialog(int mode, const char* filter, char* folder, char* name,
                                      const char* title, int x, int y, int w, int h);
// Runs it: 1, 2 or -1; the caller's buffers then hold the file name and the
// current folder.
int run_file_unix_dialog(FileUnixDialog* d);
void free_file_unix_dialog(FileUnixDialog* d);

// The chooser while run_file_unix_dialog runs; null otherwise.
FileUnixDialog* open_file_unix_dialog();
