// The Windows-style file chooser under Xvfb, driven by clicks and keys on
// fixture folders.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Scroll.H>

#include <algorithm>

#include <cstdio>
#include <string>
#include <vector>

#include "app/chooser_widgets.h"
#include "app/dialog_window.h"
#include "app/file_unix_dialog.h"
#include "app/msg_dialog.h"
#include "app/sfile_dialog.h"
#include "support/kvtest.h"
#include "tests/app/chooser_fixture.h"

using chooser_test::click;
using chooser_test::fixture;
using chooser_test::press_key;

namespace {


// Windows style

SFileDialog* sfile_ready() {
  SFileDialog* d = open_sfile_dialog();
  return d && d->shown() && d->refresh == 0 && !open_msg_dialog() ? d : nullptr;
}

Fl_Button* entry(SFileDialog* d, const std::string& name) {
  for (std::size_t i = 0; i < d->entry_names.size(); ++i)
    if (d->entry_names[i] == name) return d->names[i];
  return nullptr;
}

std::vector<std::string> files_of(const ChooserListing& l) {
  std::vector<std::string> all;
  for (const auto& list : l.files) all.insert(all.end(), list.begin(), list.end());
  return all;
}

struct RunResult {
  int result;
  std::string name, folder;
};

RunResult run_sfile(int mode, const char* filter, const std::string& start, const char* title = nullptr) {
  char folder[1024], name[1024] = "";
  std::snprintf(folder, sizeof folder, "%s", start.c_str());
  SFileDialog* d = init_sfile_dialog(mode, filter, folder, name, title, 252, 258, 481, 255);
  const int r = run_sfile_dialog(d);
  free_sfile_dialog(d);
  return {r, name, folder};
}

TEST(SFileChooserGui, OpenRefusesAnUnlistedNameAndADoubleClickOpens) {
  const std::string folder = fixture();
  FILTERIDX = 0;
  std::string message;
  kvtest::script({
      {[] { return sfile_ready() != nullptr; },
       [&] {
         SFileDialog* d = open_sfile_dialog();
         EXPECT_STREQ(d->label(), "Open");
         EXPECT_EQ(d->h(), d->H - 20);
         EXPECT_FALSE(d->all_files->visible());
         // Grid order: folders, then the listing order of the files.
         EXPECT_EQ(d->entry_names, (std::vector<std::string>{"deck", "door.k", "File2.k", "file10.k"}));
         EXPECT_EQ(d->look_in_list->item_text(0), folder);
         EXPECT_FALSE(d->back->active());
         d->name_field->value("notes.txt");
         press_key(d, FL_Enter);  // Enter acts as Open: the name is not listed
       }},
      {[] { return open_msg_dialog() != nullptr; },
       [&] {
         message = open_msg_dialog()->text;
         EXPECT_STREQ(open_msg_dialog()->label(), "Message");
         click(open_msg_dialog()->ok);
       }},
      {[] { return sfile_ready() != nullptr; },
       [&] {
         SFileDialog* d = open_sfile_dialog();
         click(entry(d, "file10.k"));
         EXPECT_STREQ(d->name_field->value(), "file10.k");
         EXPECT_EQ(d->names[d->selected]->labelcolor(), FL_WHITE);
         click(entry(d, "door.k"));
         click(entry(d, "door.k"), 1);
       }},
  });
  const RunResult r = run_sfile(CHOOSER_OPEN, "LSDYNA (*.k)|All files (*.*)", folder);
  EXPECT_EQ(message, MSG_INVALID_FILE);
  EXPECT_EQ(r.result, CHOOSER_ACCEPTED);
  EXPECT_EQ(r.name, "door.k");
  EXPECT_EQ(r.folder, folder);
}

TEST(SFileChooserGui, FoldersBackUpAndANewFolder) {
  const std::string folder = fixture();
  FILTERIDX = 1;
  kvtest::script({
      {[] { return sfile_ready() != nullptr; },
       [&] {
         SFileDialog* d = open_sfile_dialog();
         EXPECT_EQ(d->state.type, 1);
         click(entry(d, "deck"), 1);  // into the sub-folder
       }},
      {[&] { return sfile_ready() && sfile_ready()->state.folder == folder + "deck/"; },
       [&] {
         SFileDialog* d = open_sfile_dialog();
         EXPECT_EQ(d->entry_names, (std::vector<std::string>{"inner.k"}));
         EXPECT_TRUE(d->back->active());
         click(d->back);
       }},
      {[&] { return sfile_ready() && sfile_ready()->state.folder == folder; },
       [&] {
         SFileDialog* d = open_sfile_dialog();
         EXPECT_FALSE(d->back->active());
         click(d->up);
       }},
      {[&] { return sfile_ready() && sfile_ready()->state.folder == kvtest::work_dir() + "/"; },
       [&] {
         SFileDialog* d = open_sfile_dialog();
         EXPECT_NE(entry(d, "models"), nullptr);
         click(entry(d, "models"), 1);
       }},
      {[&] { return sfile_ready() && sfile_ready()->state.folder == folder; },
       [&] { click(open_sfile_dialog()->new_folder); }},
      {[] { return open_new_folder_window() != nullptr; },
       [&] {
         DialogWindow* w = open_new_folder_window();
         EXPECT_STREQ(w->label(), "Create a new directory");
         auto* input = static_cast<Fl_Input*>(w->child(1));
         input->value("  deck ");  // exists: the question comes first
         click(w->child(2));
       }},
      {[] { return open_msg_dialog() != nullptr; },
       [&] {
         EXPECT_STREQ(open_msg_dialog()->text, "This directory already exits,overwrite it?");
         click(open_msg_dialog()->cancel);  // stays in the new-folder window
       }},
      {[] { return open_new_folder_window() && !open_msg_dialog(); },
       [&] {
         DialogWindow* w = open_new_folder_window();
         static_cast<Fl_Input*>(w->child(1))->value("fresh");
         click(w->child(2));
       }},
      {[&] { return sfile_ready() && sfile_ready()->state.folder == folder + "fresh/"; },
       [&] {
         SFileDialog* d = open_sfile_dialog();
         EXPECT_TRUE(d->entry_names.empty());
         EXPECT_EQ(d->look_in_list->item_text(0), folder + "fresh/");
         d->name_field->value("part1");
         click(d->accept_button);
       }},
  });
  const RunResult r = run_sfile(CHOOSER_SAVE, "Curve (*.cur)|[---]|LSDYNA (*.k)", folder);
  EXPECT_TRUE(kvtest::file_exists(folder + "fresh"));
  EXPECT_EQ(r.result, CHOOSER_ACCEPTED);
  EXPECT_EQ(r.name, "part1.k");  // the type picked at the start: LSDYNA
  EXPECT_EQ(r.folder, folder + "fresh/");
  EXPECT_EQ(FILTERIDX, 1);
}

TEST(SFileChooserGui, ImportReturnsTwoAndTheAllFilesBoxListsEverything) {
  const std::string folder = fixture();
  FILTERIDX = 0;
  char start[1024], name[1024] = "";
  std::snprintf(start, sizeof start, "%s", folder.c_str());
  kvtest::script({
      {[] { return sfile_ready() != nullptr; },
       [&] {
         SFileDialog* d = open_sfile_dialog();
         EXPECT_STREQ(d->label(), "Import");
         EXPECT_EQ(d->h(), d->H + 6);
         EXPECT_TRUE(d->all_files->visible());
         EXPECT_EQ(files_of(d->state.listing), (std::vector<std::string>{"door.igs"}));
         click(d->all_files);
       }},
      {[] { return sfile_ready() && sfile_ready()->state.all_files; },
       [&] {
         SFileDialog* d = open_sfile_dialog();
         EXPECT_EQ(files_of(d->state.listing).size(), 6u);
         click(entry(d, "door.igs"));
         click(d->import_button);
       }},
  });
  SFileDialog* d = init_sfile_dialog(CHOOSER_IMPORT, "IGES (*.igs;*.iges)|[---]|LSDYNA (*.dyn;*.mod;*.k)",
                                     start, name, nullptr, 252, 258, 481, 255);
  EXPECT_EQ(run_sfile_dialog(d), CHOOSER_IMPORTED);
  EXPECT_STREQ(name, "door.igs");
  EXPECT_STREQ(d->name_field->value(), "");
  EXPECT_TRUE(d->shown());  // the caller runs it again for the next file
  kvtest::script({{[] { return sfile_ready() != nullptr; }, [] { click(open_sfile_dialog()->cancel_button); }}});
  EXPECT_EQ(run_sfile_dialog(d), CHOOSER_CANCELLED);
  EXPECT_STREQ(name, "");
  free_sfile_dialog(d);
}

TEST(SFileChooserGui, TypeListShowsItemsAndDivider) {
  const std::string folder = fixture();
  FILTERIDX = 0;
  kvtest::script({
      {[] { return sfile_ready() != nullptr; },
       [&] {
         SFileDialog* d = open_sfile_dialog();
         ASSERT_EQ(d->type_list->item_count(), 2);
         EXPECT_TRUE(d->type_list->menu()[0].flags & FL_MENU_DIVIDER);
         EXPECT_EQ(d->type_list->menu()[0].labelsize_, 14);
         d->type_list->value(1);
         d->type_list->do_callback();
       }},
      {[] { return sfile_ready() && sfile_ready()->state.type == 1; },
       [&] {
         SFileDialog* d = open_sfile_dialog();
         EXPECT_EQ(files_of(d->state.listing),
                   (std::vector<std::string>{"run.dyn", "door.k", "File2.k", "file10.k"}));
         click(d->cancel_button);
       }},
  });
  const RunResult r = run_sfile(CHOOSER_OPEN, "IGES (*.igs;*.iges)|[---]|LSDYNA (*.dyn;*.mod;*.k)", folder, "Pick");
  EXPECT_EQ(r.result, CHOOSER_CANCELLED);
  EXPECT_EQ(r.name, "");
  EXPECT_EQ(FILTERIDX, 0);  // a cancelled run stores nothing
}

TEST(SFileChooserGui, GridColumnsAndTheScrollBarFollowTheEntryCount) {
  const std::string folder = chooser_test::make_folder(kvtest::work_dir() + "/grid");
  char start[1024], name[1024] = "";
  std::snprintf(start, sizeof start, "%s", folder.c_str());
  FILTERIDX = 0;
  SFileDialog* d = init_sfile_dialog(CHOOSER_OPEN, "All files (*.*)", start, name, nullptr, 252, 258, 481, 255);
  // 2 x (R - 1) + 1 entries: three columns, the last holding one entry.
  const int count = 2 * (d->R - 1) + 1;
  for (int i = 0; i < count; ++i) kvtest::write_file(folder + "f" + std::to_string(i), "x");
  kvtest::script({
      {[] { return sfile_ready() != nullptr; },
       [&] {
         const int col = d->column_width + 20;
         ASSERT_EQ(static_cast<int>(d->names.size()), count);
         EXPECT_EQ(d->names.back()->x() - 15, 15 + 2 * col);  // third column
         EXPECT_EQ(d->icons.back()->y(), 43);
         const int canvas = std::max(d->W - 16, 3 * col + 18);
         EXPECT_EQ(d->canvas->w(), canvas);
         EXPECT_EQ(d->area->type(), canvas > d->W - 16 ? Fl_Scroll::HORIZONTAL_ALWAYS : 0);
         click(d->cancel_button);
       }},
  });
  EXPECT_EQ(run_sfile_dialog(d), CHOOSER_CANCELLED);
  free_sfile_dialog(d);
}

}  // namespace
