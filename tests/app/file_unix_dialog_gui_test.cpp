// The Unix-style file chooser under Xvfb, driven by clicks and keys on
// fixture folders.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>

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


// Unix style

FileUnixDialog* unix_ready() {
  FileUnixDialog* d = open_file_unix_dialog();
  return d && d->shown() && !d->refresh && !open_msg_dialog() ? d : nullptr;
}

std::vector<std::string> lines(Fl_Browser* b) {
  std::vector<std::string> out;
  for (int i = 1; i <= b->size(); ++i) out.push_back(b->text(i));
  return out;
}

void select_line(Fl_Browser* b, int line, int clicks) {
  b->select(line);
  Fl::e_clicks = clicks;
  b->do_callback();
  Fl::e_clicks = 0;
}

TEST(UnixChooserGui, FilterFieldListsItsPatternsAndEnterOnlyAppliesIt) {
  const std::string folder = fixture();
  FILTERIDX = 0;
  char start[1024], name[1024] = "";
  std::snprintf(start, sizeof start, "%s", (folder + "deck").c_str());
  std::string message;
  kvtest::script({
      {[] { return unix_ready() != nullptr; },
       [&] {
         FileUnixDialog* d = unix_ready();
         EXPECT_EQ(d->w(), 460);
         EXPECT_EQ(d->h(), 339);
         EXPECT_EQ(d->filter_button->x(), 185);
         EXPECT_FALSE(d->import_button->visible());
         EXPECT_EQ(d->type_list->x(), 227);
         EXPECT_EQ(d->files->x(), 232);
         EXPECT_EQ(lines(d->folders), (std::vector<std::string>{"..", "."}));
         d->filter_field->value((folder + "*.k;*.dyn").c_str());
         press_key(d, FL_Enter);
       }},
      {[&] { return unix_ready() && unix_ready()->state.folder == folder; },
       [&] {
         FileUnixDialog* d = unix_ready();
         EXPECT_EQ(lines(d->files),
                   (std::vector<std::string>{"door.k", "File2.k", "file10.k", "run.dyn"}));
         EXPECT_EQ(lines(d->folders), (std::vector<std::string>{"..", ".", "deck"}));
         EXPECT_STREQ(d->filter_field->value(), (folder + "*.k;*.dyn").c_str());
         EXPECT_STREQ(d->selection->value(), folder.c_str());
         // A click on a file of the type fills the Selection field; Enter
         // then lists again and never accepts.
         select_line(d->files, 1, 0);
         EXPECT_STREQ(d->selection->value(), (folder + "door.k").c_str());
         press_key(d, FL_Enter);
         EXPECT_EQ(d->state.result, 0);
       }},
      {[&] { return unix_ready() != nullptr; },
       [&] {
         FileUnixDialog* d = unix_ready();
         EXPECT_EQ(d->state.result, 0);
         // run.dyn is listed but not of the type LSDYNA (*.k).
         d->selection->value((folder + "run.dyn").c_str());
         click(d->ok);
       }},
      {[] { return open_msg_dialog() != nullptr; },
       [&] {
         message = open_msg_dialog()->text;
         click(open_msg_dialog()->ok);
       }},
      {[&] { return unix_ready() != nullptr; },
       [&] {
         FileUnixDialog* d = unix_ready();
         select_line(d->files, 2, 1);  // double click: OK
       }},
  });
  FileUnixDialog* d = init_file_unix_dialog(CHOOSER_OPEN, "LSDYNA (*.k)|DYNA (*.dyn)", start, name,
                                            "Open deck", 252, 258, 460, 430);
  const int r = run_file_unix_dialog(d);
  free_file_unix_dialog(d);
  EXPECT_EQ(message, "Wrong Filename !        ");
  EXPECT_EQ(r, CHOOSER_ACCEPTED);
  EXPECT_STREQ(name, "File2.k");
  EXPECT_STREQ(start, folder.c_str());
}

TEST(UnixChooserGui, FoldersTypesImportAndAnUnlistedName) {
  const std::string folder = fixture();
  FILTERIDX = 0;
  char start[1024], name[1024] = "";
  std::snprintf(start, sizeof start, "%s", folder.c_str());
  std::string message;
  kvtest::script({
      {[] { return unix_ready() != nullptr; },
       [&] {
         FileUnixDialog* d = unix_ready();
         EXPECT_EQ(d->filter_button->x(), 245);
         EXPECT_TRUE(d->import_button->visible());
         EXPECT_EQ(lines(d->files), (std::vector<std::string>{"door.igs"}));
         d->type_list->value(1);
         d->type_list->do_callback();
         EXPECT_STREQ(d->filter_field->value(), (folder + "LSDYNA (*.k)").c_str());
       }},
      {[&] { return unix_ready() && lines(unix_ready()->files).size() == 3; },
       [&] {
         FileUnixDialog* d = unix_ready();
         EXPECT_STREQ(d->filter_field->value(), (folder + "*.k").c_str());
         select_line(d->folders, 3, 1);  // "deck"
       }},
      {[&] { return unix_ready() && unix_ready()->state.folder == folder + "deck/"; },
       [&] {
         FileUnixDialog* d = unix_ready();
         EXPECT_EQ(lines(d->files), (std::vector<std::string>{"inner.k"}));
         select_line(d->folders, 1, 1);  // ".."
       }},
      {[&] { return unix_ready() && unix_ready()->state.folder == folder; },
       [&] {
         FileUnixDialog* d = unix_ready();
         d->selection->value("missing.k");
         click(d->import_button);
       }},
      {[] { return open_msg_dialog() != nullptr; },
       [&] {
         message = open_msg_dialog()->text;
         click(open_msg_dialog()->ok);
       }},
      {[&] { return unix_ready() != nullptr; },
       [&] {
         FileUnixDialog* d = unix_ready();
         d->selection->value("door.k");
         click(d->import_button);
       }},
  });
  FileUnixDialog* d = init_file_unix_dialog(CHOOSER_IMPORT, "IGES (*.igs)|LSDYNA (*.k)", start, name,
                                            "Import", 252, 258, 460, 430);
  EXPECT_EQ(run_file_unix_dialog(d), CHOOSER_IMPORTED);
  EXPECT_EQ(message, "This file is not in the list!");
  EXPECT_STREQ(name, "door.k");
  EXPECT_STREQ(d->selection->value(), "");
  EXPECT_EQ(FILTERIDX, 1);
  kvtest::script({{[] { return unix_ready() != nullptr; }, [] { click(open_file_unix_dialog()->cancel); }}});
  EXPECT_EQ(run_file_unix_dialog(d), CHOOSER_CANCELLED);
  EXPECT_STREQ(name, "");
  EXPECT_STREQ(start, "");
  free_file_unix_dialog(d);
}

}  // namespace
