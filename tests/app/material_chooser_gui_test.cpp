// The material chooser on the model's material table, with the card pages
// scripted through their slot: unique names for New, the refusals, the type
// filter, preselection, Modify's name and type rules, Delete of the last
// listed material, the colour dialog cancelled, the library region and the
// close box.
#include <gtest/gtest.h>

#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "analysis/materials/material_table.h"
#include "app/config.h"
#include "app/toolsetup/material_chooser.h"
#include "base/messages.h"
#include "base/param_table_block.h"
#include "base/questions.h"
#include "support/kvtest.h"

namespace {

struct Printed {
  int number;
  std::string text;
};
std::vector<Printed> g_printed;
std::function<void()> g_page_edit;  // what the scripted card page does
int g_page_answer = 1;

void scripted_page(int& ok) {
  if (g_page_edit) g_page_edit();
  ok = g_page_answer;
}

void set_page_name(const char* text) {
  std::memset(TABLEBLOCK.texts[0][0], ' ', TABLE_TEXT_LEN);
  std::memcpy(TABLEBLOCK.texts[0][0], text, std::strlen(text));
}

class Chooser : public ::testing::Test {
 protected:
  MessageService saved_msgs = MSGSVC;
  QuestionService saved_questions = QUESTIONSVC;
  int saved_region = MATLIBTYPE;

  void SetUp() override {
    kvtest::show_frame();
    g_printed.clear();
    MSGSVC.print_msg = [](int n, const char* a) { g_printed.push_back({n, a ? a : ""}); };
    MSGSVC.ring_bell = [] {};
    QUESTIONSVC.edit_mat_table_f = scripted_page;
    g_page_edit = nullptr;
    g_page_answer = 1;
    std::memset(&MATTAB, 0, sizeof MATTAB);
    std::memset(MATTAB.name, ' ', sizeof MATTAB.name);
    std::memset(MATTAB.title, ' ', sizeof MATTAB.title);
    NMAT = 0, CURMAT = 0, NPART = 0;
    MATCHOOSERMODE = -1;
  }
  void TearDown() override {
    MSGSVC = saved_msgs;
    QUESTIONSVC = saved_questions;
    MATLIBTYPE = saved_region;
    MATCHOOSERMODE = -1;
  }
  static void add(const char* name, int type, int colour = 3) {
    const int n = ++NMAT;
    char padded[9];
    std::snprintf(padded, sizeof padded, "%-8s", name);
    std::memcpy(MATTAB.name[n], padded, 8);
    MATTYPE[n] = type;
    MATCOLOR[n] = colour;
    MATMID[n] = n;
    MATMID[0] = n;
  }
  static std::string name(int m) { return std::string(MATTAB.name[m], 8); }
  static MaterialChooserDlg* dlg() { return material_chooser(); }
  static void press(int k) { dlg()->buttons[k]->do_callback(); }
  static void type_name(const char* text) { dlg()->name_input->value(text); }
  static void choose_type(int type) {
    dlg()->type_choice->value(material_type_item(type));
    dlg()->type_choice->do_callback();
  }
  static std::vector<std::string> rows() {
    std::vector<std::string> out;
    for (int i = 1; i <= dlg()->list->size(); ++i) out.push_back(dlg()->list->text(i));
    return out;
  }
  static std::vector<int> numbers() {
    std::vector<int> out;
    for (const Printed& p : g_printed)
      if (p.number != 100226) out.push_back(p.number);
    return out;
  }
  // Runs the chooser on `material` with the script steps, closed by OK.
  static void run(int& material, std::vector<kvtest::Step> steps) {
    steps.push_back(kvtest::Step([] { dlg()->ok->do_callback(); }));
    kvtest::script(std::move(steps));
    choose_material(material);
  }
};

// New: an 8-character name that exists gets a four-digit counter (the
// next free one); a shorter existing name is refused by the table; an empty
// name rings and says so; a cancelled page takes the material back.
TEST_F(Chooser, NewNamesAndRefusals) {
  add("PRESSMAT", 18);
  add("PRES0001", 18);
  add("ABC", 18);
  int m = 0;
  std::vector<std::string> after_new;
  run(m, {[] {
            type_name("PRESSMAT");
            choose_type(18);
            press(2);
          },
          [&] {
            after_new = rows();
            type_name("ABC");
            press(2);
          },
          [] {
            type_name("  ");
            press(2);
          },
          [] {
            g_page_answer = 0;
            type_name("NEWONE");
            press(2);
          }});
  ASSERT_EQ(after_new.size(), 4u);
  EXPECT_EQ(after_new[3], "PRES0002");
  EXPECT_EQ(NMAT, 4);
  EXPECT_EQ(name(4), "PRES0002");
  EXPECT_EQ(MATTYPE[4], 18);
  EXPECT_EQ(m, 4);
  ASSERT_EQ(numbers(), (std::vector<int>{101004, 100150, 101005}));
  EXPECT_EQ(g_printed[0].text, "ABC");
}

// The type filter (index 3: type 36) lists only its materials, fixes the
// type choice on 36, and maps rows to the materials of that type.
TEST_F(Chooser, FilterListsOneType) {
  add("A", 18);
  add("B", 36);
  add("C", 18);
  add("D", 36);
  MATCHOOSERMODE = 3;
  int m = 4;
  std::vector<std::string> listed;
  int selected = -1, item = -1, active = -1, row1 = -1;
  run(m, {[&] {
            listed = rows();
            selected = dlg()->list->value();
            item = dlg()->type_choice->value();
            active = dlg()->type_choice->active();
            dlg()->list->select(1);
            dlg()->list->do_callback();
          },
          [&] { row1 = CURMAT; }});
  EXPECT_EQ(listed, (std::vector<std::string>{"B       ", "D       "}));
  EXPECT_EQ(selected, 2);
  EXPECT_EQ(item, material_type_item(36));
  EXPECT_EQ(active, 0);
  EXPECT_EQ(row1, 2);
  EXPECT_EQ(m, 2);
}

// Without a filter the preselected last material is selected; the close
// box hands back the current material like OK.
TEST_F(Chooser, PreselectAndCloseBox) {
  add("A", 18);
  add("B", 24);
  add("C", 1);
  int m = 3;
  int selected = -1;
  std::string shown;
  kvtest::script({[&] {
                    selected = dlg()->list->value();
                    shown = dlg()->name_input->value();
                    dlg()->do_callback();  // the window's close box
                  }});
  choose_material(m);
  EXPECT_EQ(selected, 3);
  EXPECT_EQ(shown, "C       ");
  EXPECT_EQ(m, 3);
}

// Modify: a type choice other than the material's is refused; a name
// cleared on the page keeps the old one silently; a name of another
// material is refused and the old one kept; a new name reaches the list.
TEST_F(Chooser, ModifyNamesAndType) {
  add("A", 18);
  add("B", 18);
  int m = 1;
  std::vector<std::string> after;
  run(m, {[] {
            choose_type(24);
            press(3);
          },
          [] {
            choose_type(18);
            g_page_edit = [] { set_page_name(""); };
            press(3);
          },
          [] {
            g_page_edit = [] { set_page_name("B"); };
            press(3);
          },
          [&] {
            g_page_edit = [] { set_page_name("STEEL"); };
            press(3);
          },
          [&] { after = rows(); }});
  ASSERT_EQ(numbers(), (std::vector<int>{101006, 101009}));
  EXPECT_EQ(g_printed[1].text, "B       ");
  EXPECT_EQ(name(1), "STEEL   ");
  EXPECT_EQ(after, (std::vector<std::string>{"STEEL   ", "B       "}));
}

// Deleting the only material empties the list, clears the current material
// and leaves Modify and Delete inactive; the chooser hands back 0.
TEST_F(Chooser, DeleteTheOnlyMaterial) {
  add("A", 18);
  int m = 1;
  int size = -1, modify = -1, del = -1;
  run(m, {[] { press(4); },
          [&] {
            size = dlg()->list->size();
            modify = dlg()->buttons[3]->active();
            del = dlg()->buttons[4]->active();
          }});
  EXPECT_EQ(NMAT, 0);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(modify, 0);
  EXPECT_EQ(del, 0);
  EXPECT_EQ(CURMAT, 0);
  EXPECT_EQ(m, 0);
}

// The colour dialog cancelled keeps the colour; a changed library region
// reloads the library once, an unchanged one not at all.
TEST_F(Chooser, ColourCancelAndLibraryRegion) {
  add("A", 18, 5);
  int m = 1;
  unsigned before = 0, after = 1;
  MATLIBTYPE = 0;
  kvtest::script({[&] {
                    before = dlg()->colour;
                    dlg()->colour_button->do_callback();
                  },
                  {[] { return kvtest::shown_window("Colour") != nullptr; },
                   [] {
                     Fl_Window* w = kvtest::shown_window("Colour");
                     for (int i = 0; i < w->children(); ++i)
                       if (w->child(i)->label() && std::strcmp(w->child(i)->label(), "Cancel") == 0)
                         w->child(i)->do_callback();
                   }},
                  {[] { return kvtest::shown_window("Colour") == nullptr; },
                   [&] {
                     after = dlg()->colour;
                     dlg()->library->value(2);
                     dlg()->ok->do_callback();
                   }}});
  choose_material(m);
  EXPECT_EQ(after, before);
  EXPECT_EQ(MATLIBTYPE, 2);
  auto reloads = [] {
    int n = 0;
    for (const Printed& p : g_printed) n += p.text == "reload_material_library";
    return n;
  };
  EXPECT_EQ(reloads(), 1);
  run(m, {});
  EXPECT_EQ(reloads(), 1);
}

}  // namespace
