#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>

#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "app/menu.h"
#include "app/messages.h"
#include "app/resources.h"
#include "support/kvtest.h"

namespace {

std::vector<std::string> g_calls;
void cmd_a() { g_calls.push_back("A"); }
void cmd_b() { g_calls.push_back("B"); }

// Keyword table of the fixtures: two known commands, everything else unknown.
CommandHandler fake_lookup(const char* keyword) {
  if (std::strcmp(keyword, "CMD_A") == 0) return cmd_a;
  if (std::strcmp(keyword, "CMD_B") == 0) return cmd_b;
  return nullptr;
}

class MenuFile : public testing::Test {
 protected:
  void SetUp() override { set_menu_command_lookup(fake_lookup); }
  void TearDown() override {
    free_menu();
    free_extra_shortcuts();
    set_menu_command_lookup(nullptr);
  }
  int read(const std::string& text) {
    std::string path = kvtest::work_dir() + "/test.mnu";
    kvtest::write_file(path, text);
    return read_menu_file(path.c_str());
  }
  static const char* path_of(int i) { return static_cast<const char*>(MENUITEMS[i].user_data_); }
  static bool is_terminator(int i) {
    const Fl_Menu_Item& e = MENUITEMS[i];
    return !e.text && !e.user_data_ && !e.flags && !e.shortcut_ && !e.callback_;
  }
};

int count_extra_keys() {
  int n = 0;
  for (ExtraShortcut* k = EXTRAKEYS; k; k = k->next) ++n;
  return n;
}

bool queued_text_contains(const char* part) {
  for (MsgQueueItem* q = MSGQUEUE; q; q = q->next)
    if (std::strstr(q->text, part)) return true;
  return false;
}

}  // namespace

TEST_F(MenuFile, MissingFileAllocatesNothing) {
  EXPECT_EQ(read_menu_file((kvtest::work_dir() + "/none.mnu").c_str()), -1);
  EXPECT_EQ(MENUITEMS, nullptr);
  EXPECT_EQ(NMENUITEMS, 0);
}

TEST_F(MenuFile, HeaderOnlyGivesAnEmptyBar) {
  ASSERT_EQ(read("[File], File, this header line is never read\n"), 1);
  EXPECT_EQ(NMENUITEMS, 2);
  EXPECT_TRUE(is_terminator(0));
  EXPECT_TRUE(is_terminator(1));
}

TEST_F(MenuFile, EntriesOfEveryKind) {
  ASSERT_EQ(read("header\n"
                 "Orphan, orphan, , CMD_A\n"
                 "[File], File\n"
                 "New, New, CTRL+S/F12, CMD_A\n"
                 "[->Open Recent], recent\n"
                 "[---]\n"
                 "One, one, , CMD_B ignored words\n"
                 "[<-]\n"
                 "\tExit , Exit Now , , , MENU_INACTIVE ,\n"
                 "[Empty], Empty\n"
                 "[Edit], Edit\n"
                 "# a comment\n"
                 " a line starting with a blank\n"
                 "\n"
                 "Undo, Undo, ctrl+s/F5, CMD_UNKNOWN, MENU_TOGGLEMENU_VALUE\n"
                 "[Run<], Run Bar, F13, CMD_B, SUBMENU_POINTER\n"
                 "After, After, F0, CMD_A\n"
                 "[broken, x\n"
                 "[EOF]\n"
                 "Never, never, , CMD_A\n"),
            1);
  struct Want {
    const char* label;  // null: terminator
    const char* path;
    int flags;
    int shortcut;
    CommandHandler handler;
  } want[] = {
      {"File", "file", 0x40, 0, nullptr},
      {"New", "file#new", 0, 0x40053, cmd_a},
      {"Open Recent", "file#recent", 0x40 | 0x80, 0, nullptr},  // divider marks the entry above
      {"One", "file#one", 0, 0, cmd_b},
      {nullptr, nullptr, 0, 0, nullptr},
      {"Exit", "file#exitnow", 0x01, 0, nullptr},
      {nullptr, nullptr, 0, 0, nullptr},
      {"Empty", "empty", 0x40, 0, nullptr},
      {nullptr, nullptr, 0, 0, nullptr},  // two top menus in a row: an empty list
      {"Edit", "edit", 0x40, 0, nullptr},
      {"Undo", "edit#undo", 0x06, 115, nullptr},  // lower-case modifier: not recognised
      {nullptr, nullptr, 0, 0, nullptr},
      {"Run", "runbar", 0x60, 65482, cmd_b},
      {"After", "runbar#after", 0, 0, cmd_a},  // an item after a bar command
      {nullptr, nullptr, 0, 0, nullptr},       // the end line
      {nullptr, nullptr, 0, 0, nullptr},
      {nullptr, nullptr, 0, 0, nullptr},
  };
  ASSERT_EQ(NMENUITEMS, static_cast<int>(std::size(want)));
  for (int i = 0; i < NMENUITEMS; ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    if (!want[i].label) {
      EXPECT_TRUE(is_terminator(i));
      continue;
    }
    EXPECT_STREQ(MENUITEMS[i].text, want[i].label);
    EXPECT_STREQ(path_of(i), want[i].path);
    EXPECT_EQ(MENUITEMS[i].flags, want[i].flags);
    EXPECT_EQ(MENUITEMS[i].shortcut_, want[i].shortcut);
    EXPECT_EQ(MENUITEMS[i].labelsize_, 14);
    EXPECT_EQ(menu_item_handler(i), want[i].handler);
  }
  // The extra accelerator of the bound entry is kept; that of the unbound
  // one (F5) is dropped.
  ASSERT_EQ(count_extra_keys(), 1);
  EXPECT_EQ(EXTRAKEYS->shortcut, 65481);
  EXPECT_EQ(EXTRAKEYS->handler, cmd_a);

  // Picking an entry runs its handler through the toolkit callback.
  g_calls.clear();
  MENUITEMS[3].do_callback(nullptr);
  MENUITEMS[5].do_callback(nullptr);  // unbound: nothing
  EXPECT_EQ(g_calls, std::vector<std::string>{"B"});
}

TEST(MenuParsing, Accelerators) {
  struct Case {
    const char* text;
    int key;
  } cases[] = {
      {"", 0},          {"x", 'x'},           {"CTRL+S", 0x40053},    {"ctrl+s", 115},
      {"F0", 0},        {"F1", 65470},        {"F12", 65481},         {"F13", 65482},
      {"F19", 65488},   {"F20", 0},           {"ALT+F4", 0x80000 + 65473},
      {"SHIFT+a", 0x10061}, {"CTRL+S and more", 0x40053}, {"  F2", 65471},
      {"CTRL+", 0},     {"CTRL+ab", 0},       {"Fx", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse_accelerator(c.text), c.key);
  }
}

TEST(MenuParsing, FlagWords) {
  struct Case {
    const char* text;
    int flags;
  } cases[] = {
      {"", 0},
      {"SUBMENU_POINTER", 0x60},
      {"MENU_RADIO|MENU_INVISIBLE", 0x18},
      {"MENU_DIVIDER MENU_VALUE", 0x80},  // only the first word counts
      {"MENU_HORIZONTAL", 0x100},
      {"menu_inactive", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse_menu_flags(c.text), c.flags);
  }
}

TEST(MenuParsing, LineKinds) {
  struct Case {
    const char* field;
    int kind;
    const char* name;
  } cases[] = {
      {"[->Open Recent]", MENU_LINE_SUBMENU, "Open Recent"},
      {"[ab->cd]", MENU_LINE_SUBMENU, "->cd"},
      {"[<-]", MENU_LINE_END_SUBMENU, ""},
      {"[---]", MENU_LINE_DIVIDER, ""},
      {"[the EOF mark]", MENU_LINE_END, ""},
      {"[Cmd<]", MENU_LINE_BAR_COMMAND, "Cmd"},
      {"[File]", MENU_LINE_TOP, "File"},
      {"[a]b]", MENU_LINE_TOP, "a]b"},
      {"Item", MENU_LINE_ITEM, "Item"},
      {"[File", MENU_LINE_UNUSABLE, ""},
      {"", MENU_LINE_UNUSABLE, ""},
      {"\rx", MENU_LINE_UNUSABLE, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    char name[64] = "junk";
    EXPECT_EQ(parse_menu_label(c.field, name, sizeof name), c.kind);
    EXPECT_STREQ(name, c.name);
  }
  char small[4];
  EXPECT_EQ(parse_menu_label("A long label", small, sizeof small), MENU_LINE_ITEM);
  EXPECT_STREQ(small, "A l");
}

TEST_F(MenuFile, TooManyEntriesStopWithAMessage) {
  open_msg_catalogue();
  std::string text = "header\n[File], File\n";
  // Submenus left open as well, so that closing them needs room too.
  for (int i = 0; i < 40; ++i) text += "[->Sub" + std::to_string(i) + "], sub" + std::to_string(i) + "\n";
  for (int i = 0; i < 600; ++i) text += "Item " + std::to_string(i) + ", item" + std::to_string(i) + ", , CMD_A\n";
  ASSERT_EQ(read(text), 1);
  EXPECT_LE(NMENUITEMS, MENU_CAPACITY);
  EXPECT_GT(NMENUITEMS, 400);
  // The list is closed: the toolkit walks it to its end inside the array.
  EXPECT_EQ(MENUITEMS[0].size(), NMENUITEMS);
  EXPECT_TRUE(is_terminator(NMENUITEMS - 1));
  EXPECT_TRUE(queued_text_contains("more entries than the menu can hold"));
  close_msg_catalogue();
}

TEST_F(MenuFile, LongLinesAreCutAndTheirRestIgnored) {
  open_msg_catalogue();
  std::string filler(300, ' ');
  ASSERT_EQ(read("header\n[File], File\n"
                 "Long, long, , CMD_A," + filler + "MENU_INACTIVE, Bogus, bogus\n" +
                 "Next, next, , CMD_B\n"),
            1);
  int i = find_menu_item("file#long");
  ASSERT_GE(i, 0);
  EXPECT_EQ(MENUITEMS[i].flags, 0);  // the flag word lay beyond the cut
  EXPECT_EQ(find_menu_item("file#bogus"), -1);
  EXPECT_GE(find_menu_item("file#next"), 0);
  EXPECT_TRUE(queued_text_contains("longer than 255 characters"));
  close_msg_catalogue();
}

TEST_F(MenuFile, CarriageReturnsOfWindowsFilesAreDropped) {
  ASSERT_EQ(read("header\r\n[File], File\r\nNew, New, , CMD_A\r\n"), 1);
  int i = find_menu_item("file#new");
  ASSERT_GE(i, 0);
  EXPECT_EQ(menu_item_handler(i), cmd_a);
}

TEST_F(MenuFile, PathLookups) {
  ASSERT_EQ(read("header\n[File], File\nSave As, saveas, , CMD_A, MENU_TOGGLE\n"
                 "[Parts], Parts\nSeparator, Separtator, , CMD_B\n"),
            1);
  for (const char* p : {"File#Save As", "FILE # SAVE AS", "file#saveas", "\tfile#save as "})
    EXPECT_EQ(find_menu_item(p), 1) << p;
  EXPECT_EQ(find_menu_item("File#Save"), -1);  // the whole text is compared
  EXPECT_EQ(find_menu_item("file"), 0);

  EXPECT_EQ(get_menu_item_value("File#Save As"), 0);
  EXPECT_EQ(set_menu_item_value("File#Save As", 1), 1);
  EXPECT_EQ(get_menu_item_value("file#saveas"), 1);
  EXPECT_EQ(set_menu_item_value("File#Save As", 0), 1);
  EXPECT_EQ(get_menu_item_value("file#saveas"), 0);

  EXPECT_EQ(is_menu_item_inactive("Parts#Separtator"), 0);
  set_menu_item_active("Parts#Separtator", 0);
  EXPECT_EQ(is_menu_item_inactive("parts#separtator"), 1);
  set_menu_item_active("Parts#Separtator", 1);
  EXPECT_EQ(is_menu_item_inactive("parts#separtator"), 0);
  EXPECT_EQ(MENUITEMS[find_menu_item("parts#separtator")].flags, 0);

  // Paths that name no entry: setters do nothing, getters give -1.
  set_menu_item_active("Parts#Separatr", 0);
  EXPECT_EQ(set_menu_item_value("Parts#Separatr", 1), -1);
  EXPECT_EQ(get_menu_item_value("Parts#Separatr"), -1);
  EXPECT_EQ(is_menu_item_inactive("nothing"), -1);
  for (int i = 0; i < NMENUITEMS; ++i) EXPECT_EQ(MENUITEMS[i].flags & 0x05, 0);

  free_menu();
  EXPECT_EQ(get_menu_item_value("file#saveas"), -1);
}

TEST_F(MenuFile, ExtraShortcutsRunTheirHandlerInFileOrder) {
  ASSERT_EQ(read("header\n[File], File\n"
                 "New, New, CTRL+n/F5/ALT+x/F6/F7, CMD_A\n"
                 "Open, Open, F8/F5, CMD_B\n"),
            1);
  std::vector<int> keys;
  for (ExtraShortcut* k = EXTRAKEYS; k; k = k->next) keys.push_back(k->shortcut);
  // At most four accelerators a line: F7 is not one of them.
  EXPECT_EQ(keys, (std::vector<int>{65474, 0x80078, 65475, 65474}));

  g_calls.clear();
  static char empty[] = "";
  Fl::e_text = empty;
  Fl::e_length = 0;
  Fl::e_state = 0;
  Fl::e_keysym = FL_F + 5;
  EXPECT_EQ(run_menu_shortcut(), 1);  // the first of the two F5 wins
  Fl::e_keysym = FL_F + 6;
  EXPECT_EQ(run_menu_shortcut(), 1);
  Fl::e_keysym = FL_F + 9;
  EXPECT_EQ(run_menu_shortcut(), 0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A", "A"}));

  free_extra_shortcuts();
  EXPECT_EQ(EXTRAKEYS, nullptr);
  Fl::e_keysym = FL_F + 5;
  EXPECT_EQ(run_menu_shortcut(), 0);
}

TEST_F(MenuFile, ReadingAgainReplacesTheMenu) {
  ASSERT_EQ(read("header\n[File], File\nNew, New, , CMD_A\n"), 1);
  ASSERT_EQ(read("header\n[Edit], Edit\n"), 1);
  EXPECT_EQ(find_menu_item("file#new"), -1);
  EXPECT_EQ(find_menu_item("edit"), 0);
  EXPECT_EQ(NMENUITEMS, 3);
}

// The shipped menu file, bound through the real command table.
class ShippedMenu : public testing::Test {
 protected:
  void TearDown() override {
    free_menu();
    free_extra_shortcuts();
  }
  static std::string source() { return kvtest::source_dir() + "/resources/English/kestrova.mnu"; }
};

TEST_F(ShippedMenu, EveryKeywordIsInTheCommandTableAndEveryRowIsReachable) {
  std::istringstream in(kvtest::read_file(source()));
  std::string line;
  std::getline(in, line);  // header
  std::set<std::string> used;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line[0] == ' ') continue;
    std::vector<std::string> f;
    std::stringstream ss(line);
    std::string field;
    while (std::getline(ss, field, ',')) {
      size_t b = field.find_first_not_of(" \t"), e = field.find_last_not_of(" \t\r");
      f.push_back(b == std::string::npos ? "" : field.substr(b, e - b + 1));
    }
    if (f.size() < 4 || f[3].empty()) continue;
    EXPECT_NE(find_command(f[3].c_str()), nullptr) << f[3];
    used.insert(f[3]);
  }
  for (const CommandEntry& row : CMDTAB) EXPECT_TRUE(used.count(row.name)) << row.name << " has no entry";
}

TEST_F(ShippedMenu, ParsesWithTheMenusAndPathsTheSystemAddresses) {
  ASSERT_EQ(read_menu_file(source().c_str()), 1);
  EXPECT_LT(NMENUITEMS, MENU_CAPACITY);
  // The end line closes the last menu; the bar ends at the first of the two
  // terminators after it.
  EXPECT_EQ(MENUITEMS[0].size(), NMENUITEMS - 1);

  // Every command entry is bound.
  for (int i = 0; i < NMENUITEMS; ++i) {
    const Fl_Menu_Item& e = MENUITEMS[i];
    if (e.text && !(e.flags & MENU_FLAG_SUBMENU)) {
      EXPECT_NE(menu_item_handler(i), nullptr) << e.text;
    }
  }
  // The top menus in order, by their paths.
  std::vector<std::string> tops;
  for (const Fl_Menu_Item* m = MENUITEMS; m && m->text; m = m->next())
    tops.push_back(static_cast<const char*>(m->user_data_));
  EXPECT_EQ(tops, (std::vector<std::string>{"file", "parts", "preprocess", "dfe", "bse",
                                            "postprocess", "scp", "dsa", "quicksetup",
                                            "analysis", "tools", "option", "view",
                                            "utilities", "help"}));
  // Paths the system greys out, ticks or reads, spelt as the code spells them.
  const char* paths[] = {
      "File#Import", "File#Open", "File#Print", "File#Save", "File#Save As",
      "help#Check Update", "Option#Left Menu", "Option#Show Icon Tips",
      "Parts#Add...To Part", "Parts#Create", "Parts#Current", "Parts#Delete", "Parts#Edit",
      "Parts#Separtator", "Parts#Summary", "Parts#Transparent", "Parts#Turn On",
      "Preprocess#Boundary Condition", "Preprocess#Element", "Preprocess#Line/Points",
      "preprocess#Model Check", "Preprocess#Node", "Preprocess#Nodes/Elements Set",
      "Preprocess#Surface", "Tools#Dynain Contour", "Tools#Result Mapping",
      "Tools#Tailor Welded", "Utilities#Angle Between Lines", "Utilities#Area of Seleted Elements",
      "Utilities#Coordinate System", "Utilities#Database Statistics", "Utilities#Define Title",
      "Utilities#Distance Between Pt./Nd.", "Utilities#Draw Arrow", "Utilities#Find Element",
      "Utilities#Find Node", "Utilities#Identify Elements", "Utilities#Identify Pt./Nd.",
      "Utilities#length of Line", "Utilities#Load Curve", "Utilities#Radius Through 3Pts/3Nds",
      "Utilities#Section Cut", "Utilities#Show Line", "view#Define Rotation Center",
      "view#Label Elements", "View#Label Nodes", "view#Plate Normal(Color)",
      "view#Plate Normal(Vector)", "View#Rotation", "View#Scale Active Window", "View#User View",
      "View#View Ports", "File", "Parts", "Preprocess", "DFE", "BSE", "postprocess", "SCP", "DSA",
      "quicksetup", "Analysis", "tools", "Option", "View", "Utilities", "help",
  };
  for (const char* p : paths) EXPECT_GE(find_menu_item(p), 0) << p;

  // Toggles the system reads start in a defined state.
  EXPECT_EQ(get_menu_item_value("help#Check Update"), 1);
  EXPECT_EQ(get_menu_item_value("view#labelnodes"), 0);
  EXPECT_EQ(is_menu_item_inactive("Tools#Result Mapping"), 1);
  EXPECT_EQ(is_menu_item_inactive("File#Save"), 0);
}
