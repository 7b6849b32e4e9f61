// The Windows-style file chooser ("SFileDialog.dlg"): the current folder
// as a grid of entries (icon and name) laid out column by column in a
// horizontally scrolling area, a look-in list, Back, Up and New-folder
// buttons, a name field, a type list and the buttons of its mode. The
// rules it follows are those of model/file_chooser_rules.h.
#pragma once

#include <string>
#include <vector>

#include "app/dialog_builder.h"
#include "model/file_chooser_rules.h"

class Fl_Button;
class Fl_Check_Button;
class Fl_Input;
class Fl_Pixmap;
class Fl_Scroll;
class Fl_Box;
class DropDownButton;
class FlatToolButton;

class SFileDialog : public DialogForm2 {
 public:
  SFileDialog(int mode, const char* filter, char* folder, char* name, const char* title, int x,
              int y);
  ~SFileDialog() override;

  int handle(int event) override;
  void draw() override;

  // Rebuilds the grid when the refresh state asks for it.
  void rebuild();
  void accept(bool from_import);
  void show_message(const char* text);

  ChooserState state;
  int x0 = 0, y0 = 0;
  int W = 0, H = 0, R = 2;
  int column_width = 112;
  int selected = -1, selected_before = -1;
  char* caller_folder = nullptr;  // 1024 bytes, the caller's
  char* caller_name = nullptr;    // 1024 bytes, the caller's
  std::string title_text;
  int refresh = 1;  // 0 nothing, 1 rebuild and look-in back to entry 0, 2 rebuild
  std::vector<std::string> look_in;  // entry 0 and the drives
  std::vector<std::string> entry_names;  // folders first, then files by pattern
  int folder_entries = 0;
  std::vector<Fl_Button*> icons;
  std::vector<Fl_Button*> names;

  Fl_Pixmap* back_image = nullptr;
  Fl_Pixmap* up_image = nullptr;
  Fl_Pixmap* new_image = nullptr;
  Fl_Pixmap* folder_image = nullptr;
  Fl_Pixmap* file_image = nullptr;
  Fl_Pixmap* db_image = nullptr;

  DropDownButton* look_in_list = nullptr;
  DropDownButton* type_list = nullptr;
  FlatToolButton* back = nullptr;
  FlatToolButton* up = nullptr;
  FlatToolButton* new_folder = nullptr;
  Fl_Scroll* area = nullptr;
  Fl_Box* canvas = nullptr;
  Fl_Input* name_field = nullptr;
  Fl_Button* accept_button = nullptr;
  Fl_Button* import_button = nullptr;
  Fl_Button* cancel_button = nullptr;
  Fl_Check_Button* all_files = nullptr;
};

// Builds the chooser for `mode` (1 open, 2 save, 3 import, 4 export, other
// a plain choice) with the filter string, the start folder and name (both
// 1024-byte buffers of the caller, which receive the results) and a title
// (none: the mode's). The nominal size is not used: the size follows the
// screen's work area.
SFileDialog* init_sfile_dialog(int mode, const char* filter, char* folder, char* name,
                               const char* title, int x, int y, int w, int h);
// Runs it until it closes (or Import accepts): 1, 2 or -1; the file name and
// the current folder are then in the caller's buffers.
int run_sfile_dialog(SFileDialog* d);
void free_sfile_dialog(SFileDialog* d);

// The new-folder window for folder `path`: the typed name, or empty.
std::string ask_new_folder_name(int x, int y, const std::string& path,
                                const std::vector<std::string>& listed_folders);

// The chooser while run_sfile_dialog runs (tests drive it); null otherwise.
SFileDialog* open_sfile_dialog();
// The window of ask_new_folder_name while it waits; null otherwise.
class DialogWindow;
DialogWindow* open_new_folder_window();
