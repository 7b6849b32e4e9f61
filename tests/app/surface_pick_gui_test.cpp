// Picking a point on one of several surfaces that lie under the cursor:
// the accept question of the running frame steps through them.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <string>

#include "app/frame_services.h"
#include "app/resources.h"
#include "base/questions.h"
#include "geometry/surface_pick.h"
#include "graphics/view_state.h"
#include "support/kvtest.h"
#include "tests/geometry/pool_surface.h"

namespace {

int g_asked = 0;
void counted_accept(int& answer) {
  ++g_asked;
  frame::ask_accept_surface(answer);
}

Fl_Window* question_box() { return kvtest::shown_window("Kestrova Question"); }

void press(const char* label) {
  Fl_Window* win = question_box();
  ASSERT_NE(win, nullptr);
  for (int i = 0; i < win->children(); ++i)
    if (win->child(i)->label() && std::string(win->child(i)->label()) == label) {
      win->child(i)->do_callback();
      return;
    }
  ADD_FAILURE() << "no button " << label;
}

// The answer to question k, once its box is open.
kvtest::Step answer(int k, const char* label) {
  return kvtest::Step([k] { return g_asked == k && question_box() != nullptr; }, [label] { press(label); });
}

TEST(SurfacePickGui, CancelStepsToTheNextSurfaceAndAbortPicksNothing) {
  kvtest::show_frame();
  surf_fixture::reset_store();
  for (float x0 : {0.0f, 0.5f, 1.0f}) {
    pool_surface::Spec s = pool_surface::bilinear();
    for (auto& p : s.cps) p[0] = x0 + p[0] * (2 - x0), p[1] *= 2;
    s.loops = {pool_surface::square(x0, 2, 0, 2)};
    pool_surface::put(s);
  }
  const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  std::copy(&axes[0][0], &axes[0][0] + 9, &VIEWAXES[0][0]);
  SHOWSF = 1;
  QUESTIONSVC.ask_accept_surface = counted_accept;

  g_asked = 0;
  kvtest::script({answer(1, "Cancel"), answer(2, "Cancel"), answer(3, "OK")});
  int surface = -1;
  float x = 1.5f, y = 1;
  PICKSURFPT(surface, x, y, 1);
  EXPECT_EQ(surface, 3);
  EXPECT_EQ(g_asked, 3);
  EXPECT_NEAR(x, 1.5f, 1e-5);

  g_asked = 0;
  kvtest::script({answer(1, "Cancel"), answer(2, "Abort")});
  PICKSURFPT(surface, x, y, 1);
  EXPECT_EQ(surface, 0);
  EXPECT_EQ(g_asked, 2);
  reset_question_service();
}

}  // namespace
