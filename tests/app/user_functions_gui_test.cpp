// User function libraries: the list file names a library, a menu entry
// bound to USERFUNCTION calls the function its path names. Libraries come
// only from the installation folder or a full path; only prefixed names of
// the user-function form are called; the library is unloaded at exit.
#include <gtest/gtest.h>

#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/initial_values.h"
#include "app/menu.h"
#include "app/messages.h"
#include "app/resources.h"
#include "app/startup.h"
#include "app/user_functions.h"
#include "support/kvtest.h"

namespace fs = std::filesystem;

namespace {

std::string lib(const char* tag) { return kvtest::binary_dir() + "/tests/userlib/kvuser_" + tag + ".so"; }

std::string ran() {
  std::string p = kvtest::work_dir() + "/user_function_ran.txt";
  return kvtest::file_exists(p) ? kvtest::read_file(p) : "";
}

std::string last_message() {
  std::string text;
  for (MsgQueueItem* q = MSGQUEUE; q; q = q->next) text = q->text;
  return text;
}

// A private installation folder with the list file.
std::string install_with_list(const std::string& list) {
  std::string dir = kvtest::private_install_copy();
  kvtest::write_file(dir + "/kestrova.udf", list);
  return dir;
}

// The menu bar of the menu file, picked by label path.
struct Bar {
  Fl_Menu_Bar bar{0, 0, 400, 25};
  explicit Bar(const std::string& menu_file) {
    EXPECT_EQ(read_menu_file(menu_file.c_str()), 1);
    bar.menu(MENUITEMS);
    MENUBAR = &bar;
  }
  ~Bar() {
    MENUBAR = nullptr;
    bar.menu(nullptr);
    free_menu();
  }
  void pick(const char* path) {
    const Fl_Menu_Item* item = bar.find_item(path);
    ASSERT_NE(item, nullptr) << path;
    bar.picked(item);
  }
};

}  // namespace

TEST(UserFunctions, MenuEntryRunsTheFunctionOfTheListedLibrary) {
  std::string dir = install_with_list(lib("a") + "\n");
  read_udf_file();
  ASSERT_NE(USERFUNCLIB.library, nullptr);
  Bar bar(dir + "/English/kestrova.mnu");
  bar.pick("Tools/User Function");
  EXPECT_EQ(ran(), "a userfunction\n");

  // An entry labelled MyReport has the path tools#myreport: the library's
  // kvuser_myreport runs, never its unprefixed myreport.
  std::string menu =
      "KESTROVA MENU FILE 5.6\n[Tools], Tools\nMyReport, MyReport, , USERFUNCTION\n"
      "Sub Fn, Sub#Fn, , USERFUNCTION\nMissing, Missing, , USERFUNCTION\n"
      "[->More], More\nDeep, Deep, , USERFUNCTION\n[<-]\n[EOF]\n";
  kvtest::write_file(kvtest::work_dir() + "/user.mnu", menu);
  Bar own(kvtest::work_dir() + "/user.mnu");
  own.pick("Tools/MyReport");
  EXPECT_EQ(ran(), "a userfunction\na myreport\n");
  // A path with two "#" names "sub#fn", which no user function can be: it
  // says so.
  open_msg_catalogue();
  own.pick("Tools/Sub Fn");
  EXPECT_EQ(last_message(), "THE MENU PATH tools#sub#fn NAMES NO USER FUNCTION.");
  // Names the library does not export, in the top menu and in a sub-menu.
  own.pick("Tools/More/Deep");
  EXPECT_EQ(last_message(), "THE USER FUNCTION LIBRARY DOES NOT EXPORT kvuser_deep.");
  own.pick("Tools/Missing");
  EXPECT_EQ(last_message(), "THE USER FUNCTION LIBRARY DOES NOT EXPORT kvuser_missing.");
  EXPECT_EQ(ran(), "a userfunction\na myreport\n");
  // Without a library the entry is not available yet.
  unload_user_function_lib(USERFUNCLIB);
  own.pick("Tools/MyReport");
  EXPECT_EQ(last_message(), "USER FUNCTION IS NOT AVAILABLE YET");
  EXPECT_EQ(ran(), "a userfunction\na myreport\n");
}

TEST(UserFunctions, OnlyTheLastListedLibraryStaysLoaded) {
  // Two loadable lines: the second library (a name below the installation
  // folder) is the one loaded.
  std::string dir = kvtest::private_install_copy();
  fs::copy_file(lib("b"), dir + "/kvuser_b.so");
  kvtest::write_file(dir + "/kestrova.udf", lib("a") + "\nkvuser_b.so\n");
  read_udf_file();
  ASSERT_NE(USERFUNCLIB.library, nullptr);
  EXPECT_EQ(bind_user_function(USERFUNCLIB, "userfunction"), 1);
  USERFUNCLIB.function();
  EXPECT_EQ(ran(), "b userfunction\n");

  // A second line that cannot be loaded: none stays loaded.
  kvtest::write_file(dir + "/kestrova.udf", lib("a") + "\nmissing.so\n");
  read_udf_file();
  EXPECT_EQ(USERFUNCLIB.library, nullptr);
  EXPECT_EQ(bind_user_function(USERFUNCLIB, "userfunction"), 0);
}

TEST(UserFunctions, LibrariesComeOnlyFromTheInstallationFolderOrAFullPath) {
  std::string dir = kvtest::private_install_copy();
  // A library in the working folder is not found by its bare name.
  fs::copy_file(lib("a"), kvtest::work_dir() + "/kvuser_w.so");
  EXPECT_EQ(load_user_function_library(USERFUNCLIB, "kvuser_w.so"), -1);
  EXPECT_EQ(load_user_function_library(USERFUNCLIB, "./kvuser_w.so"), -1);
  // Climbing out of the installation folder is refused.
  fs::create_directories(dir + "/lib");
  fs::copy_file(lib("a"), dir + "/lib/kvuser_l.so");
  EXPECT_EQ(load_user_function_library(USERFUNCLIB, "lib/../lib/kvuser_l.so"), -1);
  EXPECT_EQ(load_user_function_library(USERFUNCLIB, "lib/kvuser_l.so"), 1);
  EXPECT_EQ(load_user_function_library(USERFUNCLIB, ""), 0);
  EXPECT_EQ(USERFUNCLIB.library, nullptr);

  char path[1024];
  EXPECT_EQ(user_library_path("x.so", path, sizeof path), 1);
  EXPECT_EQ(std::string(path), dir + "/x.so");
  EXPECT_EQ(user_library_path("/opt/x.so", path, sizeof path), 1);
  EXPECT_STREQ(path, "/opt/x.so");
  EXPECT_EQ(user_library_path("../x.so", path, sizeof path), 0);
  EXPECT_EQ(user_library_path("a..b.so", path, sizeof path), 1);  // not a folder step
}

TEST(UserFunctions, NamesFromMenuPathsAndWhatMayBeBound) {
  struct Case {
    const char* path;
    const char* name;
  } cases[] = {
      {"tools#myreport", "myreport"}, {"top#sub#fn", "sub#fn"}, {"tools#my report", "my"},
      {"nohash", ""},                 {"tools#", ""},
  };
  for (const Case& c : cases) {
    char name[128];
    EXPECT_EQ(user_function_name(c.path, name, sizeof name), c.name[0] ? 1 : 0) << c.path;
    EXPECT_STREQ(name, c.name) << c.path;
  }
  char longname[300];
  std::string p = "t#" + std::string(200, 'x');
  user_function_name(p.c_str(), longname, sizeof longname);
  EXPECT_EQ(std::strlen(longname), 127u);

  ASSERT_EQ(load_user_function_library(USERFUNCLIB, lib("a").c_str()), 1);
  EXPECT_EQ(bind_user_function(USERFUNCLIB, "myreport"), 1);
  EXPECT_NE(USERFUNCLIB.function, nullptr);
  EXPECT_EQ(bind_user_function(USERFUNCLIB, "nosuch"), -1);
  EXPECT_EQ(USERFUNCLIB.function, nullptr);
  EXPECT_EQ(bind_user_function(USERFUNCLIB, "sub#fn"), -1);
  EXPECT_EQ(bind_user_function(USERFUNCLIB, "MyReport"), -1);
  EXPECT_EQ(bind_user_function(USERFUNCLIB, ""), 0);
  unload_user_function_lib(USERFUNCLIB);
  EXPECT_EQ(bind_user_function(USERFUNCLIB, "myreport"), 0);
}

TEST(InitialValues, TheLibraryIsUnloadedAtExitAndReleasesRunInReverse) {
  ASSERT_EQ(run_load_initialisers(), 1);
  EXPECT_EQ(run_load_initialisers(), 0);
  EXPECT_EQ(USERFUNCLIB.library, nullptr);
  EXPECT_EQ(USERFUNCLIB.function, nullptr);
  ASSERT_EQ(load_user_function_library(USERFUNCLIB, lib("a").c_str()), 1);
  void* probe = dlopen(lib("a").c_str(), RTLD_NOW | RTLD_NOLOAD);
  EXPECT_NE(probe, nullptr);
  if (probe) dlclose(probe);  // the probe's own reference

  run_load_releases();
  EXPECT_EQ(USERFUNCLIB.library, nullptr);
  EXPECT_EQ(dlopen(lib("a").c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
  ASSERT_EQ(load_release_count(), NLOADINITSTEPS);
  EXPECT_STREQ(load_release_log(0), LOADINITSTEPS[NLOADINITSTEPS - 1].component);
  EXPECT_STREQ(load_release_log(NLOADINITSTEPS - 1), "user functions");
}

TEST(InitialValues, ARunEndingBeforeTheFirstDrawStillUnloads) {
  // In a child process: load, then end through exit(). A handler registered
  // before the load-time steps runs after their releases and reports.
  EXPECT_EXIT(
      {
        std::atexit([] {
          std::fprintf(stderr, USERFUNCLIB.library ? "still loaded\n" : "unloaded\n");
        });
        run_load_initialisers();
        load_user_function_library(USERFUNCLIB, lib("a").c_str());
        if (!USERFUNCLIB.library) std::exit(3);
        std::exit(0);
      },
      testing::ExitedWithCode(0), "unloaded");
}
