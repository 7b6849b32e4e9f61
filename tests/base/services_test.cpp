// The base services: their defaults answer safely without a frame, and the
// frame's installer fills every slot.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/frame_services.h"
#include "base/file_chooser.h"
#include "base/busy.h"
#include "base/defaults.h"
#include "base/menus.h"
#include "base/messages.h"
#include "base/picks.h"
#include "base/progress.h"
#include "base/questions.h"
#include "base/service_tables.h"
#include "base/session.h"
#include "base/view.h"

namespace {

void reset_all() {
  reset_message_service();
  reset_progress_service();
  reset_question_service();
  reset_busy_service();
  reset_view_service();
  reset_menu_service();
  reset_pick_service();
  reset_defaults_service();
  reset_session_service();
  reset_file_chooser_service();
}

TEST(BaseServices, DefaultsAnswerAsCancelledWithoutAFrame) {
  reset_all();
  int answer = 7;
  char text[8] = "yes    ";
  ask_yes_no_msg_f(100001, answer, text, 7);
  EXPECT_EQ(answer, 2);  // No
  EXPECT_EQ(ask_yes_no_abort_msg(100001, ""), 3);  // Abort
  int status = 0, plane = 9;
  float tol = 1, loc = 2;
  ask_plane(0, tol, plane, loc, status);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(plane, 9);  // unchanged on cancel
  char path[16];
  int state = 1;
  get_db_file_name_f("", path, 16, state);
  EXPECT_EQ(state, 0);
  EXPECT_EQ(open_db_file_f("a.kv", 4), -1);
  char folder[1024] = "/tmp/", name[1024] = "proposed.kv";
  EXPECT_EQ(run_file_chooser(-1, 1, "*.kv", folder, name, "Open"), -1);  // no file chosen
  EXPECT_STREQ(name, "");

  int pts[2 * POLYLINE_ROW];
  int count = 5;
  pick_screen_polyline(pts, status, count);
  EXPECT_EQ(status, PICK_ABORTED);
  EXPECT_EQ(count, 0);
  int mode = 1, line = 3;
  select_line_dlg(line, mode);
  EXPECT_EQ(mode, -1);
  int part = 4;
  select_part_dlg(part);
  EXPECT_EQ(part, 0);
  count = 3;
  select_elems_dlg(count, pts);
  EXPECT_EQ(count, 0);
  int menu = 0;
  draw_menu_f(5, menu);
  EXPECT_EQ(menu, -1);
  EXPECT_EQ(find_screen_menu(5), nullptr);

  int value = 11;
  state = 1;
  get_default_int("mesh_size", 9, state, value);
  EXPECT_EQ(state, -1);
  EXPECT_EQ(value, 11);
  int x = 1, y = 1, w = 1, h = 1;
  get_view_rect(x, y, w, h);
  EXPECT_EQ(w + h, 0);
  EXPECT_EQ(is_in_view(1, 1), -1);
  char dir[1024];
  get_scratch_dir(dir);
  EXPECT_GT(std::strlen(dir), 1u);
  EXPECT_EQ(dir[std::strlen(dir) - 1], '/');
  // Busy lamp, progress, redraws and menus do nothing at all.
  set_busy_lamp();
  float f = 0.5f;
  set_progress_fraction(f);
  close_progress();
  redraw_view_and_flush();
  lock_menus(1);
  EXPECT_EQ(IABORT, 0);
}

TEST(BaseServices, DefaultMessagesGoToStandardError) {
  reset_all();
  testing::internal::CaptureStderr();
  print_msg(100139, "a,b");
  char text[6] = "abc  ";
  print_text_f(text, 3);
  add_msg_line("line");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "message 100139 a,b\nabc\nline\n");
}

TEST(BaseServices, TheFrameInstallsEverySlot) {
  reset_all();
  install_frame_services();
  EXPECT_TRUE(service_slots_at_default().empty()) << service_slots_at_default().front();
  // A slot put back to its default is named.
  const auto installed = MSGSVC;
  reset_message_service();
  EXPECT_EQ(service_slots_at_default().size(), sizeof MSGSVC / sizeof(void (*)()));
  EXPECT_EQ(service_slots_at_default().front(), "MSGSVC.0");
  MSGSVC = installed;
}

}  // namespace
