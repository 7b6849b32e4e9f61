// Help pages, the about box: F1 shows the page of the help code in progress
// in the help window, read from the installation folder; Escape closes it.
// The about box shows the version, the capacities and the build date.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Help_View.H>
#include <FL/Fl_Image.H>

#include <cstring>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "app/dialog_builder.h"
#include "app/graphics_view.h"
#include "app/help.h"
#include "app/resources.h"
#include "app/startup.h"
#include "support/kvtest.h"
#include "support/program.h"

namespace {

std::string topic_of(int code) {
  char t[64];
  help_topic(code, t, sizeof t);
  return t;
}

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

void press_key(int key) {
  Fl::e_keysym = key;
  Fl::e_state = 0;
  main_event_handler(FL_SHORTCUT);
}

}  // namespace

TEST(Help, TopicsOfHelpCodesAndEveryPageIsInstalled) {
  struct Case {
    int code;
    const char* topic;
  } cases[] = {
      {0, "htmlintr/introduction.htm"},  {197143, "html5/5.2.23.htm"}, {197120, "html5/5.2.htm"},
      {0x20100, "html4/4.1.htm"},        {0x20900, "html4/4.9.htm"},   {197380, "html5/5.3.4.htm"},
      {0x80500, "html10/10.5.htm"},      {0xA0600, "html12/12.6.htm"}, {0x60201, "html8/8.2.1.htm"},
      {0x010600, "html3/3.6.htm"},       {0x20400, "html4/4.4.htm"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(topic_of(c.code), c.topic) << c.code;
    char path[1024];
    std::snprintf(path, sizeof path, "help/%s", c.topic);
    EXPECT_EQ(get_resource_path(path), 0) << c.topic;
    EXPECT_NE(kvtest::read_file(path).find("<h2>"), std::string::npos) << c.topic;
  }
  for (int code = 0x20100; code <= 0x20900; code += 0x100) {
    char path[1024];
    std::snprintf(path, sizeof path, "help/%s", topic_of(code).c_str());
    EXPECT_EQ(get_resource_path(path), 0) << path;
  }
}

TEST(Help, F1ShowsThePageOfTheCommandAndEscapeClosesIt) {
  HELPCTX = 0x20300;  // Parts: Delete Part
  press_key(FL_F + 1);
  ASSERT_NE(help_window(), nullptr);
  EXPECT_TRUE(help_window_shown());
  EXPECT_TRUE(ends_with(help_page_shown(), "/English/help/html4/4.3.htm")) << help_page_shown();
  EXPECT_EQ(std::string(help_page_shown()).rfind(kvtest::install_dir(), 0), 0u);
  ASSERT_NE(help_view(), nullptr);
  ASSERT_NE(help_view()->value(), nullptr);
  EXPECT_NE(std::string(help_view()->value()).find("Parts: Delete Part"), std::string::npos);
  // The first window type: properties only, on top and auto-sync.
  EXPECT_EQ(HELPWINTYPE.size, 280);
  EXPECT_STREQ(HELPWINTYPE.name, ">MyWindowName");
  EXPECT_EQ(HELPWINTYPE.valid, 2);
  EXPECT_EQ(HELPWINTYPE.props, 0x102);
  EXPECT_EQ(HELPWINTYPE.cur_tab, 3);

  // F1 again with no command: the introduction in the same window, the
  // window type defined again under the page's path.
  HELPCTX = 0;
  press_key(FL_F + 1);
  EXPECT_TRUE(help_window_shown());
  EXPECT_TRUE(ends_with(help_page_shown(), "/help/htmlintr/introduction.htm"));
  EXPECT_NE(std::string(help_view()->value()).find("KESTROVA introduction"), std::string::npos);
  EXPECT_STREQ(HELPWINTYPE.name, help_page_shown());
  EXPECT_EQ(HELPWINTYPE.props, 0x103);
  EXPECT_EQ(HELPWINTYPE.cur_tab, 3);

  press_key(FL_Escape);
  EXPECT_FALSE(help_window_shown());

  // Escape in the help window itself (the toolkit calls its callback).
  HELPCTX = 0x80500;
  press_key(FL_F + 1);
  EXPECT_TRUE(help_window_shown());
  EXPECT_TRUE(ends_with(help_page_shown(), "/help/html10/10.5.htm"));
  help_window()->do_callback();
  EXPECT_FALSE(help_window_shown());
}

TEST(Help, MissingPageShowsNothing) {
  HELPCTX = 0x7F7F7F;  // a code without a page
  show_context_help();
  EXPECT_FALSE(help_window_shown());
  EXPECT_STREQ(help_page_shown(), "");
}

TEST(Help, WholeProgramF1AndEscape) {
  kvtest::Program p;
  p.wait_ready();
  p.send("key F1");
  auto state = p.send("state");
  bool shown = false;
  for (const auto& line : kvtest::lines_with(state, "window "))
    shown = shown || line.find("KESTROVA Help") != std::string::npos;
  EXPECT_TRUE(shown);
  p.send("key Escape");
  state = p.send("state");
  for (const auto& line : kvtest::lines_with(state, "window "))
    EXPECT_EQ(line.find("KESTROVA Help"), std::string::npos);
  p.post("close");
  EXPECT_EQ(p.wait_exit(), 0);
}

TEST(AboutBox, ShowsVersionCapacitiesAndBuildDate) {
  int checked = 0;
  kvtest::when([] { return about_box_layout() != nullptr; }, [&] {
    DialogLayout* about = about_box_layout();
    ASSERT_NE(about, nullptr);
    Fl_Group* win = about->window();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->x(), 200);
    EXPECT_EQ(win->y(), 120);
    ASSERT_NE(win->as_window(), nullptr);
    EXPECT_TRUE(win->as_window()->modal());
    auto text = [&](const char* id) {
      Fl_Widget* w = find_layout_control(about, id);
      return std::string(w && w->label() ? w->label() : "<none>");
    };
    EXPECT_EQ(text("ID_LABEL1"), version_string());
    EXPECT_EQ(text("ID_LABEL12"), "Surfaces limit 32000.");
    EXPECT_EQ(text("ID_LABEL3"), "Elements & Nodes limit 1000000.");
    EXPECT_EQ(text("ID_LABEL11"), "Built on Jan  3 2008.");
    for (const char* id : {"ID_LABEL1", "ID_LABEL3", "ID_LABEL11", "ID_LABEL12"})
      EXPECT_EQ(find_layout_control(about, id)->labelsize(), 14) << id;
    Fl_Widget* beta = find_layout_control(about, "ID_LBETA");
    ASSERT_NE(beta, nullptr);
    ASSERT_NE(beta->image(), nullptr);
    EXPECT_EQ(beta->image()->w(), 120);
    EXPECT_EQ(beta->image()->h(), 58);
    // A second request while the box is open does nothing.
    show_about_box();
    EXPECT_EQ(about_box_layout(), about);
    checked = 1;
    find_layout_control(about, "ID_OK")->do_callback();
  });
  show_about_box();
  EXPECT_EQ(checked, 1);
  EXPECT_EQ(about_box_layout(), nullptr);
}

TEST(AboutBox, VersionLineNeedsRoom) {
  char buf[80];
  format_version_line(buf, 52);
  EXPECT_STREQ(buf, "VERSION: qvx/KESTROVA 5.6  , build on Jan  3 2008");
  std::strcpy(buf, "old");
  format_version_line(buf, 51);
  EXPECT_STREQ(buf, "");
  EXPECT_STREQ(build_date(), "Jan  3 2008");
}
