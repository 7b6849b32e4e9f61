// The default settings: the built-in table, the file lines, the lookups by
// prefix, the chain of default files and the writer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/defaults.h"
#include "app/messages.h"
#include "app/resources.h"
#include "model/store.h"
#include "support/kvtest.h"

namespace {

std::vector<std::string> queued_texts() {
  std::vector<std::string> out;
  for (MsgQueueItem* q = MSGQUEUE; q; q = q->next) out.push_back(q->text);
  return out;
}

bool queued_contains(const std::string& part) {
  for (const std::string& t : queued_texts())
    if (t.find(part) != std::string::npos) return true;
  return false;
}

void drop_queue() {
  while (MSGQUEUE) {
    MsgQueueItem* next = MSGQUEUE->next;
    delete MSGQUEUE;
    MSGQUEUE = next;
  }
}

// A setting read from a file against the one it should equal: key, type
// and value. Strings come back lower-cased (the built-in "Z" too), paths
// as written.
void expect_same_setting(const DefaultSetting& got, const DefaultSetting& want) {
  SCOPED_TRACE(want.key);
  EXPECT_STREQ(got.key, want.key);
  EXPECT_EQ(got.flags, want.flags);
  if (got.flags & DEFAULT_INT) {
    EXPECT_EQ(got.value.i, want.value.i);
  }
  if (got.flags & DEFAULT_FLOAT) {
    EXPECT_NEAR(got.value.f, want.value.f, 1e-6 * (1 + std::fabs(want.value.f)));
  }
  if (got.flags & DEFAULT_STRING) {
    std::string lower = want.value.text;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(std::string(got.value.text), lower);
  }
  if (got.flags & DEFAULT_PATH) {
    EXPECT_STREQ(got.value.text, want.value.text);
  }
}

class Defaults : public testing::Test {
 protected:
  void SetUp() override {
    open_msg_catalogue();
    drop_queue();
    free_defaults();
    seed_defaults();
  }
  void TearDown() override {
    free_defaults();
    close_msg_catalogue();
    drop_queue();
  }

  static int int_of(const char* key, int& state) {
    int v = -12345;
    get_default_int(key, 0, state, v);
    return v;
  }
  static float float_of(const char* key, int& state) {
    float v = -12345.0f;
    get_default_float(key, 0, state, v);
    return v;
  }
  static std::string text_of(const char* key, int& state) {
    char v[DEFAULT_VALUE_SIZE] = "untouched";
    get_default_str(key, 0, state, v);
    return v;
  }
  // Reads one file made of `text` into the list.
  static int read_text(const std::string& text) {
    const std::string path = kvtest::work_dir() + "/lines.def";
    kvtest::write_file(path, text);
    return read_default_file(path.c_str());
  }
};

TEST_F(Defaults, BuiltInTableSeedsEveryKeyInOrder) {
  int n = 0;
  for (const DefaultSetting* s = DEFAULTS; s; s = s->next, ++n) {
    ASSERT_LT(n, DEFKEY_COUNT);
    const DefaultKeyDef& d = DEFKEYS[n];
    EXPECT_STREQ(s->key, d.key);
    EXPECT_EQ(s->flags, d.type) << d.key;
    EXPECT_LT(std::strlen(d.key), 80u);
    for (const char* p = d.key; *p; ++p) EXPECT_FALSE(*p >= 'A' && *p <= 'Z') << d.key;
  }
  EXPECT_EQ(n, 159);
  int state = 9;
  EXPECT_EQ(int_of("unit system", state), 1);
  EXPECT_EQ(state, 0);
  EXPECT_FLOAT_EQ(float_of("nesting coil length", state), 1e5f);
  EXPECT_EQ(text_of("stroke direction", state), "Z");  // as compiled
  EXPECT_EQ(text_of("material path", state), "~");
  EXPECT_EQ(int_of("implicit solver lsolvr", state), 4);
  EXPECT_FLOAT_EQ(float_of("implicit stabilization scale", state), 0.005f);
}

TEST_F(Defaults, LookupByPrefixAndItsStates) {
  int state = 9;
  // The first key that begins with the text: "draw type" before "draw type option".
  EXPECT_EQ(int_of("DRAW TYPE", state), 2);
  EXPECT_EQ(state, 0);
  EXPECT_EQ(int_of("draw type o", state), 1);
  EXPECT_FLOAT_EQ(float_of("tool mesh max", state), 30.0f);
  EXPECT_EQ(state, 0);

  // Not found; a key longer than 80 characters is never found.
  EXPECT_EQ(int_of("no such key", state), -12345);
  EXPECT_EQ(state, -1);
  get_default_state(std::string(81, 'u').c_str(), state);
  EXPECT_EQ(state, -1);

  // A reader of another type: found, value untouched.
  EXPECT_EQ(int_of("tool mesh maximum size", state), -12345);
  EXPECT_EQ(state, 0);
  EXPECT_EQ(text_of("unit system", state), "untouched");
  EXPECT_EQ(state, 0);

  // A setting without a type: -2 for every reader.
  DefaultSetting typeless{};
  std::strcpy(typeless.key, "zz typeless");
  ASSERT_EQ(store_default(typeless), 1);
  EXPECT_EQ(int_of("zz type", state), -12345);
  EXPECT_EQ(state, -2);

  // An empty key: message, not found.
  EXPECT_EQ(int_of("", state), -12345);
  EXPECT_EQ(state, -1);
  EXPECT_TRUE(queued_contains("INVALID DEFAULT SETTING KEY"));
}

TEST_F(Defaults, FileLinesTable) {
  struct Case {
    const char* line;
    bool accepted;
    const char* key;
    int flags;
    const char* value;  // as written back by the value's type
  };
  const std::string long_line = "tool mesh chordal : 0.2" + std::string(58, ' ') + "9 [fixed]";
  const Case cases[] = {
      {"Tool Mesh Maximum Size : 25 [FIXED]", true, "tool mesh maximum size", DEFAULT_FLOAT | 1, "25"},
      {"  unit system:3\t[fixed]  ", true, "unit system", DEFAULT_INT | 1, "3"},
      {"turn bell on : YES", true, "turn bell on", DEFAULT_STRING, "yes"},
      {"Material Path : /Data/Mat Lib", true, "material path", DEFAULT_PATH, "/Data/Mat Lib"},
      {"material path : /Data/Fixed/Lib [Fixed]", true, "material path", DEFAULT_PATH | 1,
       "/Data/Fixed/Lib"},
      // Cut at 81 characters: the digit and the mark beyond are lost.
      {long_line.c_str(), true, "tool mesh chordal", DEFAULT_FLOAT, "0.2"},
      {"tool mesh maximun size : 25", false, "", 0, ""},  // misspelt: ignored
      {"# unit system : 3", false, "", 0, ""},
      {"! unit system : 3", false, "", 0, ""},
      {": 3", false, "", 0, ""},
      {"unit system 3", false, "", 0, ""},
      {"   ", false, "", 0, ""},
      {"unit system : three", false, "", 0, ""},
      {"contact gap : wide", false, "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    DefaultSetting s{};
    char cut[DEFAULT_LINE_MAX + 1];
    std::snprintf(cut, sizeof cut, "%s", c.line);
    ASSERT_EQ(parse_default_line(cut, s), c.accepted ? 1 : 0);
    if (!c.accepted) continue;
    EXPECT_STREQ(s.key, c.key);
    EXPECT_EQ(s.flags, c.flags);
    if (s.flags & DEFAULT_FLOAT) {
      EXPECT_FLOAT_EQ(s.value.f, std::stof(c.value));
    }
    if (s.flags & DEFAULT_INT) {
      EXPECT_EQ(s.value.i, std::stoi(c.value));
    }
    if (s.flags & (DEFAULT_STRING | DEFAULT_PATH)) {
      EXPECT_STREQ(s.value.text, c.value);
    }
  }
  EXPECT_TRUE(queued_contains("\"unit system\" IS NOT A NUMBER"));
  EXPECT_TRUE(queued_contains("\"contact gap\" IS NOT A NUMBER"));
}

TEST_F(Defaults, FileReadingKeepsEarlierValuesAndReadsTheLastLine) {
  // A long line is read as its first 81 characters; control characters go;
  // a bad number leaves the built-in value; the last line has no line end.
  ASSERT_EQ(read_text("unit system : 4\r\n"
                      "contact gap : 1.5" + std::string(90, ' ') + "[fixed]\n"
                      "contact\x01 interface : 7\n"
                      "draw type : x\n"
                      "tool mesh angle : 12 [fixed]"),
            1);
  int state = 9;
  EXPECT_EQ(int_of("unit system", state), 4);
  EXPECT_FLOAT_EQ(float_of("contact gap", state), 1.5f);
  EXPECT_EQ(state, 0);  // its mark was beyond the 81st character
  EXPECT_EQ(int_of("contact interface", state), 7);
  EXPECT_EQ(int_of("draw type", state), 2);
  EXPECT_FLOAT_EQ(float_of("tool mesh angle", state), 12.0f);
  EXPECT_EQ(state, 1);

  // A later file replaces a fixed value and its mark.
  ASSERT_EQ(read_text("tool mesh angle : 14\n"), 1);
  EXPECT_FLOAT_EQ(float_of("tool mesh angle", state), 14.0f);
  EXPECT_EQ(state, 0);

  EXPECT_EQ(read_default_file((kvtest::work_dir() + "/none").c_str()), 0);
  EXPECT_TRUE(queued_contains("/none CANNOT BE OPENED"));
}

TEST_F(Defaults, ClearingTheFixedMarkKeepsTheSetting) {
  ASSERT_EQ(read_text("Unit System : 3 [fixed]\nseamless : yes [fixed]\n"), 1);
  int state = 9;
  EXPECT_EQ(int_of("unit system", state), 3);
  EXPECT_EQ(state, 1);
  clear_default_flags("UNIT SYS");
  EXPECT_EQ(int_of("unit system", state), 3);
  EXPECT_EQ(state, 0);
  clear_default_flags("seamless");
  EXPECT_EQ(text_of("seamless", state), "yes");
  EXPECT_EQ(state, 0);

  ASSERT_EQ(write_default_file(), 1);
  const std::string written = kvtest::read_file(kvtest::work_dir() + "/kestrovadefault");
  EXPECT_NE(written.find("\nunit system  :   3\n"), std::string::npos);
  EXPECT_NE(written.find("\nseamless  : yes\n"), std::string::npos);

  clear_default_flags("");
  EXPECT_TRUE(queued_contains("INVALID DEFAULT SETTING KEY"));
}

TEST_F(Defaults, WriterRoundTrip) {
  ASSERT_EQ(read_text("unit system : 2 [fixed]\n"
                      "tool mesh chordal : 0.125\n"
                      "material path : /Opt/Materials\tLib [fixed]\n"
                      "nesting currency unit : EUR\n"),
            1);
  ASSERT_EQ(write_default_file(), 1);
  const std::string path = kvtest::work_dir() + "/kestrovadefault";
  const std::string text = kvtest::read_file(path);
  EXPECT_EQ(text.rfind("#--------------  KESTROVA DEFAULT FILE -------------\n#Project:", 0), 0u);
  EXPECT_NE(text.find("\nunit system  :   2\t [fixed]\n"), std::string::npos);
  EXPECT_NE(text.find("\ntool mesh chordal  : 0.125000\n"), std::string::npos);
  EXPECT_NE(text.find("\nmaterial path  : /Opt/Materials\tLib\t [fixed]\n"), std::string::npos);
  EXPECT_NE(text.find("\n\n-----------   END OF DEFAULT FILE --------------\n"), std::string::npos);

  // Read back into a fresh list: every setting equal.
  std::vector<DefaultSetting> before;
  for (const DefaultSetting* s = DEFAULTS; s; s = s->next) before.push_back(*s);
  free_defaults();
  seed_defaults();
  ASSERT_EQ(read_default_file(path.c_str()), 1);
  std::size_t i = 0;
  for (const DefaultSetting* s = DEFAULTS; s; s = s->next, ++i) {
    ASSERT_LT(i, before.size());
    expect_same_setting(*s, before[i]);
  }
  EXPECT_EQ(i, before.size());
}

TEST_F(Defaults, ShippedProductFileHoldsTheBuiltInValues) {
  const std::string shipped = kvtest::source_dir() + "/resources/kestrovadefault";
  ASSERT_TRUE(kvtest::file_exists(shipped));
  std::vector<DefaultSetting> built_in;
  for (const DefaultSetting* s = DEFAULTS; s; s = s->next) built_in.push_back(*s);
  int lines = 0;
  std::string text = kvtest::read_file(shipped);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    DefaultSetting s{};
    if (parse_default_line(text.substr(start, end - start).c_str(), s)) {
      ASSERT_LT(lines, DEFKEY_COUNT);
      expect_same_setting(s, built_in[static_cast<std::size_t>(lines)]);
      ++lines;
    }
    start = end + 1;
  }
  EXPECT_EQ(lines, DEFKEY_COUNT);
}

// ---- The chain of files ----------------------------------------------------

class DefaultChain : public Defaults {
 protected:
  void SetUp() override {
    Defaults::SetUp();
    product_ = kvtest::private_install_copy() + "/kestrovadefault";
    user_ = kvtest::home_dir() + "/Documents/kestrovadefault";
    local_ = kvtest::work_dir() + "/kestrovadefault";
  }
  std::string product_, user_, local_;
};

TEST_F(DefaultChain, LaterFilesOverrideEarlierOnesWithTheirMarks) {
  kvtest::write_file(product_, "unit system : 3 [fixed]\ndraw type : 3 [fixed]\ncontact gap : 2\n"
                               "tool mesh maximum size : 25 [fixed]\n");
  kvtest::write_file(user_, "draw type : 1\ncontact gap : 3 [fixed]\n");
  kvtest::write_file(local_, "contact gap : 4\nshow nodes : NO [fixed]\n");
  load_defaults();
  int state = 9;
  EXPECT_EQ(int_of("unit system", state), 3);
  EXPECT_EQ(state, 1);
  EXPECT_EQ(int_of("draw type", state), 1);
  EXPECT_EQ(state, 0);
  EXPECT_FLOAT_EQ(float_of("contact gap", state), 4.0f);
  EXPECT_EQ(state, 0);
  EXPECT_FLOAT_EQ(float_of("tool mesh max", state), 25.0f);
  EXPECT_EQ(state, 1);
  EXPECT_EQ(text_of("show nodes", state), "no");
  EXPECT_EQ(state, 1);
  // Applied: unit system 3, draw type 1 -> code 3, the gap, the tool mesh
  // size in the global and every per-part entry, nodes hidden.
  EXPECT_FLOAT_EQ(ANASETUP.unit_factor[0], 0.001f);
  EXPECT_FLOAT_EQ(ANASETUP.unit_factor[1], 1000.0f);
  EXPECT_EQ(ANASETUP.draw_type, 3);
  EXPECT_FLOAT_EQ(ANASETUP.contact_gap, 4.0f);
  EXPECT_FLOAT_EQ(TOOLMESHPARAM.max_size, 25.0f);
  EXPECT_FLOAT_EQ(TOOLMESHPARAM.part_max_size[999], 25.0f);
  EXPECT_EQ(SHOWNOD, 0);
  EXPECT_FALSE(queued_contains("NO DEFAULT FILE IS FOUND"));
}

TEST_F(DefaultChain, UserFileIsCopiedFromTheProductFileAndReadNextTime) {
  kvtest::write_file(product_, "unit system : 2\n");
  ASSERT_FALSE(kvtest::file_exists(user_));
  load_defaults();
  ASSERT_TRUE(kvtest::file_exists(user_));
  EXPECT_EQ(kvtest::read_file(user_), "unit system : 2\n");
  EXPECT_TRUE(queued_contains("THE DEFAULT FILE kestrovadefault IS COPIED"));
  // The working folder had none: it is written from the settings.
  ASSERT_TRUE(kvtest::file_exists(local_));
  EXPECT_NE(kvtest::read_file(local_).find("\nunit system  :   2\n"), std::string::npos);

  // Next time the user's copy is read (and overrides the product file).
  std::filesystem::remove(local_);
  kvtest::write_file(user_, "unit system : 4\n");
  drop_queue();
  load_defaults();
  int state = 9;
  EXPECT_EQ(int_of("unit system", state), 4);
  EXPECT_FALSE(queued_contains("IS COPIED"));
  EXPECT_FLOAT_EQ(ANASETUP.unit_factor[1], 1e12f);

  char found[1024] = "";
  ASSERT_EQ(find_default_file(found, sizeof found), 0);
  EXPECT_EQ(std::string(found), local_);
  EXPECT_EQ(find_default_file(found, 8), -1);  // does not fit
}

TEST_F(DefaultChain, NoFileAtAllUsesTheTable) {
  std::filesystem::remove(product_);
  unsetenv("KESTROVA_PATH");
  load_defaults();
  EXPECT_TRUE(queued_contains("KESTROVA_PATH IS NOT SET, THE PRODUCT DEFAULT FILE"));
  EXPECT_TRUE(queued_contains("NO DEFAULT FILE IS FOUND"));
  EXPECT_FALSE(kvtest::file_exists(user_));
  EXPECT_TRUE(kvtest::file_exists(local_));  // written from the table
  int state = 9;
  EXPECT_EQ(int_of("contact interface", state), 5);
  char found[1024];
  std::filesystem::remove(local_);
  EXPECT_EQ(find_default_file(found, sizeof found), -1);
}

TEST_F(DefaultChain, ApplyTable) {
  struct Case {
    const char* file;
    int draw_type;
    float unit2;
    int contact;
    int stroke;
    const char* material_filter;
    float chordal;
  };
  const Case cases[] = {
      {"draw type : 1\n", 3, 1, 5, 3, "*.mat", 0.15f},
      {"draw type : 3\nunit system : 2\nstroke direction : X\n", 1, 1e6f, 5, 1, "*.mat", 0.15f},
      {"draw type : 4\ncontact interface : 12\nstroke direction : y\n", 4, 1, 5, 2, "*.mat", 0.15f},
      {"draw type : 9\ncontact interface : 3\nmaterial filter : *.material\n", 1, 1, 3, 3, "*.mat",
       0.15f},
      {"material filter : *.mt\ntool mesh chordal : -1\n", 2, 1, 5, 3, "*.mt", 0.15f},
      {"unit system : 7\ntool mesh chordal : 0.3\ndynain filter : *.dyi\n", 2, 1, 5, 3, "*.mat",
       0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    kvtest::write_file(local_, c.file);
    ANASETUP.contact_interface[42] = -1;
    load_defaults();
    EXPECT_EQ(ANASETUP.draw_type, c.draw_type);
    EXPECT_FLOAT_EQ(ANASETUP.unit_factor[1], c.unit2);
    EXPECT_EQ(ANASETUP.contact_interface[0], c.contact);
    EXPECT_EQ(ANASETUP.contact_interface[99], c.contact);
    EXPECT_EQ(ISTROKE, c.stroke);
    EXPECT_STREQ(FILEFILTERS[FILTER_MATERIAL], c.material_filter);
    EXPECT_STREQ(FILEFILTERS[FILTER_DYNAIN], "*.dynain");
    EXPECT_STREQ(FILEFILTERS[FILTER_ABAQUS], "*.inp");
    EXPECT_FLOAT_EQ(TOOLMESHPARAM.chordal, c.chordal);
    EXPECT_FLOAT_EQ(TOOLMESHPARAM.part_chordal[0], c.chordal);
    EXPECT_EQ(SHADEEDGES, 1);
    EXPECT_EQ(SHOWSF, 1);
  }
}

}  // namespace
