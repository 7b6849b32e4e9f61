// The chooser rules on their own: filter strings, patterns, the listing
// order, typed names, completion, accepting, and the scratch-folder lister.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "model/file_chooser_rules.h"
#include "model/scratch_files.h"
#include "support/kvtest.h"

namespace {

using Strings = std::vector<std::string>;

std::string make_folder(const std::string& rel) {
  const std::string path = kvtest::work_dir() + "/" + rel;
  mkdir(path.c_str(), 0755);
  return path + "/";
}

void touch(const std::string& path) { kvtest::write_file(path, "x"); }

TEST(ChooserRules, FilterStringsGiveItemsAndDividers) {
  const auto entries = split_filter_string("IGES (*.igs;*.iges)|[---]|LSDYNA (*.dyn;*.mod;*.k)");
  EXPECT_EQ(entries, (Strings{"IGES (*.igs;*.iges)", "[---]", "LSDYNA (*.dyn;*.mod;*.k)"}));
  const auto items = filter_items(entries);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_TRUE(items[0].divider_after);
  EXPECT_FALSE(items[1].divider_after);
  EXPECT_EQ(items[1].text, "LSDYNA (*.dyn;*.mod;*.k)");

  EXPECT_EQ(split_filter_string("|A (*.a)|B (*.b)|"), (Strings{"A (*.a)", "B (*.b)"}));
  EXPECT_EQ(split_filter_string(""), (Strings{"*.*"}));
  EXPECT_EQ(split_filter_string(nullptr), (Strings{"*.*"}));
  // A leading divider draws nothing.
  EXPECT_FALSE(filter_items(split_filter_string("[---]|A (*.a)"))[0].divider_after);
}

TEST(ChooserRules, PatternsOfAnEntry) {
  struct Case {
    const char* entry;
    Strings patterns;
  } cases[] = {
      {"NASTRAN (*.dat;*.nas)", {".dat", ".nas"}},
      {"All files (*.*)", {".*"}},
      {"DYNAIN (*dynain*)", {"dynain"}},
      {"*.*", {".*"}},
      {"*.kv", {".kv"}},
      {"LSDYNA (*.dyn;*.mod;*.k)", {".dyn", ".mod", ".k"}},
      {"Executable File (*)", {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_filter_patterns(c.entry), c.patterns) << c.entry;
  // At most ten patterns.
  EXPECT_EQ(parse_filter_patterns("X (*.a;*.b;*.c;*.d;*.e;*.f;*.g;*.h;*.i;*.j;*.k;*.l)").size(), 10u);
}

TEST(ChooserRules, MatchingFiles) {
  const std::string folder = make_folder("m");
  make_folder("m/sub.igs");
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  } cases[] = {
      {"a.IGS", ".igs", true},      {"a.igs.bak", ".igs", false},
      {"a.b.DYN", ".dyn", true},    {"a.dyn.bak", ".dyn", false},
      {"run1.dynain_001", "dynain", true}, {"abc", ".iges", false},
      {"x.txt", ".*", true},        {"sub.igs", ".*", false},
      {"", ".k", false},            {"a.k", "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(match_file_pattern(folder.c_str(), c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

TEST(ChooserRules, ListingOrderFoldersAndPatterns) {
  const std::string folder = make_folder("list");
  for (const char* f : {"file10.k", "File2.k", "file1.k", "b.dyn", "a.dyn", "both.k", "note.txt"})
    touch(folder + f);
  make_folder("list/Zeta");
  make_folder("list/alpha");

  EXPECT_LT(compare_listed_names("file1.k", "File2.k"), 0);
  EXPECT_LT(compare_listed_names("File2.k", "file10.k"), 0);
  EXPECT_LT(compare_listed_names("a007", "a8"), 0);
  EXPECT_EQ(compare_listed_names("A", "a"), 0);

  ChooserListing l;
  scan_chooser_folder(folder, {".k", ".dyn", ".*"}, l, [](const char* n) {
    return static_cast<int>(std::string(n).size());
  });
  EXPECT_EQ(l.folders, (Strings{"alpha", "Zeta"}));
  EXPECT_EQ(l.files[0], (Strings{"both.k", "file1.k", "File2.k", "file10.k"}));
  EXPECT_EQ(l.files[1], (Strings{"a.dyn", "b.dyn"}));
  EXPECT_EQ(l.files[2], (Strings{"note.txt"}));  // each file once, under its first pattern
  EXPECT_EQ(l.total, 9);
  EXPECT_EQ(l.widest, 5 + 12);  // "alpha" first: later names are measured against 17

  ChooserListing missing;
  scan_chooser_folder(folder + "nothing/", {".k"}, missing);
  EXPECT_EQ(missing.folders, (Strings{"./", "../"}));
  EXPECT_EQ(missing.total, 2);
}

TEST(ChooserRules, UpAndHistory) {
  std::string f = "/";
  EXPECT_FALSE(go_up_folder(f));
  EXPECT_EQ(f, "/");
  f = "/a/b/";
  EXPECT_TRUE(go_up_folder(f));
  EXPECT_EQ(f, "/a/");
  EXPECT_TRUE(go_up_folder(f));
  EXPECT_EQ(f, "/");
  f = "D:/";
  EXPECT_FALSE(go_up_folder(f));

  FolderHistory h;
  push_folder_history(h, "/a/");
  EXPECT_FALSE(can_go_back(h));
  push_folder_history(h, "/a/b/");
  EXPECT_TRUE(can_go_back(h));
  EXPECT_EQ(go_back_folder(h), "/a/");
  EXPECT_FALSE(can_go_back(h));
}

TEST(ChooserRules, TypedNames) {
  const std::string folder = make_folder("typed");
  make_folder("typed/sub");
  ChooserListing l;
  scan_chooser_folder(folder, {".*"}, l);
  struct Case {
    std::string typed;
    bool unix_style;
    int kind;
    std::string result;
    const char* message;
  } cases[] = {
      {"sub/a:b", false, -1, "", MSG_INVALID_FILE},
      {"a*b", false, -1, "", MSG_INVALID_FILE},
      {"a//b", false, -1, "", MSG_INVALID_FILE},
      {"a<b", false, -1, "", MSG_INVALID_FILE},
      {"c:name", false, 0, "c:name", nullptr},  // a colon before any slash passes
      {"model.kv", false, 0, "model.kv", nullptr},
      {"sub", false, 1, folder + "sub/", nullptr},
      {folder + "sub", false, 1, folder + "sub/", nullptr},
      {"/sub", false, 1, folder + "sub/", nullptr},
      {"nope/x", false, -1, "", MSG_INVALID_DIR},
      {folder + "a.k", false, -1, "", MSG_INVALID_DIR},
      {folder + "a.k", true, 0, "a.k", nullptr},
      {"   ", false, -1, "", nullptr},
  };
  for (const auto& c : cases) {
    std::string result;
    const char* message = "unset";
    EXPECT_EQ(check_typed_name(c.typed, folder, l, c.unix_style, result, &message), c.kind) << c.typed;
    EXPECT_EQ(result, c.result) << c.typed;
    if (c.message)
      EXPECT_STREQ(message, c.message) << c.typed;
    else
      EXPECT_EQ(message, nullptr) << c.typed;
  }

  std::string t;
  EXPECT_FALSE(trim_typed_name("", t));
  EXPECT_TRUE(trim_typed_name("  a\\b.k ", t));
  EXPECT_EQ(t, "a/b.k");
}

TEST(ChooserRules, CompletingSavedNames) {
  struct Case {
    const char* name;
    const char* entry;
    const char* completed;
  } cases[] = {
      {"part1", "Curve (*.cur)", "part1.cur"},
      {"part1", "All files (*.*)", "part1"},
      {"model", "database (*.kv)", "model.kv"},
      {"model.KV", "database (*.kv)", "model.KV"},
      {"my.kv.old", "database (*.kv)", "my.kv.old"},
  };
  for (const auto& c : cases) {
    std::string n = c.name;
    complete_file_name(n, parse_filter_patterns(c.entry));
    EXPECT_EQ(n, c.completed);
  }
}

TEST(ChooserRules, AcceptingByMode) {
  const std::string folder = make_folder("acc");
  touch(folder + "door.k");
  touch(folder + "door.igs");
  make_folder("acc/deck");
  FILTERIDX = 5;  // beyond the items: starts on the first
  ChooserState s;
  init_chooser_state(s, CHOOSER_OPEN, "LSDYNA (*.k)|[---]|IGES (*.igs)", folder);
  EXPECT_EQ(FILTERIDX, 0);
  rescan_chooser(s);
  const char* msg = nullptr;
  EXPECT_EQ(accept_chooser_name(s, "door.igs", false, false, &msg), AcceptAction::STAY);
  EXPECT_STREQ(msg, MSG_INVALID_FILE);
  EXPECT_EQ(accept_chooser_name(s, "deck", false, false, &msg), AcceptAction::FOLDER);
  EXPECT_EQ(s.folder, folder + "deck/");
  EXPECT_TRUE(can_go_back(s.history));
  s.folder = go_back_folder(s.history);
  s.type = 1;
  rescan_chooser(s);
  EXPECT_EQ(accept_chooser_name(s, " door.igs ", false, false, &msg), AcceptAction::CLOSED);
  EXPECT_EQ(s.result, CHOOSER_ACCEPTED);
  EXPECT_EQ(s.name, "door.igs");
  EXPECT_EQ(FILTERIDX, 1);

  // The Unix style tells an unlisted name from one of another type.
  init_chooser_state(s, CHOOSER_OPEN, "LSDYNA (*.k)|IGES (*.igs)", folder);
  s.type = 0;
  rescan_chooser(s);
  EXPECT_EQ(accept_chooser_name(s, "none.k", false, true, &msg), AcceptAction::STAY);
  EXPECT_STREQ(msg, "This file is not in the list!");
  EXPECT_EQ(accept_chooser_name(s, (folder + "door.igs").c_str(), false, true, &msg), AcceptAction::STAY);
  EXPECT_STREQ(msg, "Wrong Filename !        ");
  EXPECT_EQ(accept_chooser_name(s, "   ", false, true, &msg), AcceptAction::CLOSED);
  EXPECT_EQ(s.result, CHOOSER_CANCELLED);

  // Save completes; import through its button keeps the run going.
  init_chooser_state(s, CHOOSER_SAVE, "Curve (*.cur)", folder);
  rescan_chooser(s);
  EXPECT_EQ(accept_chooser_name(s, "part1", false, false, &msg), AcceptAction::CLOSED);
  EXPECT_EQ(s.name, "part1.cur");
  init_chooser_state(s, CHOOSER_IMPORT, "IGES (*.igs)", folder);
  rescan_chooser(s);
  EXPECT_EQ(accept_chooser_name(s, "", true, false, &msg), AcceptAction::NOTHING);
  EXPECT_EQ(accept_chooser_name(s, "door.igs", true, false, &msg), AcceptAction::IMPORTED);
  EXPECT_EQ(s.result, CHOOSER_IMPORTED);
  s.all_files = true;
  rescan_chooser(s);
  EXPECT_TRUE(listing_has_file(s.listing, "door.k"));
}

TEST(ChooserRules, Wildcards) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  } cases[] = {
      {"Kv1.TMP", "kv*.tmp", true}, {"kv1.tmp.x", "kv*.tmp", false}, {"akv1.tmp", "kv*", false},
      {"akv1.tmp", "*kv*", true},   {"anything", "*", true},         {"abc", "abc", true},
      {"abd", "abc", false},        {"a-b-c", "a*b*c", true},        {"c-b-a", "a*b*c", false},
  };
  for (const auto& c : cases) EXPECT_EQ(match_wildcard(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

TEST(ChooserRules, ClearingTheScratchFolderKeepsOtherRuns) {
  init_temp_files();
  const std::string mine = temp_run_folder();
  ASSERT_FALSE(mine.empty());
  touch(mine + "left.over");
  mkdir((mine + "inner").c_str(), 0700);
  const std::string shared = mine.substr(0, mine.rfind('/', mine.size() - 2) + 1);
  touch(shared + "other_copy.tmp");
  EXPECT_EQ(list_matching_files(mine.c_str(), "*"), (Strings{"left.over"}));
  clear_scratch_dir();
  EXPECT_FALSE(kvtest::file_exists(mine + "left.over"));
  EXPECT_TRUE(kvtest::file_exists(mine + "inner"));
  EXPECT_TRUE(kvtest::file_exists(shared + "other_copy.tmp"));
  EXPECT_TRUE(list_matching_files("", "*").empty());
  EXPECT_TRUE(list_matching_files(mine.c_str(), "").empty());
  rmdir((mine + "inner").c_str());
  remove_temp_files();
}

}  // namespace
