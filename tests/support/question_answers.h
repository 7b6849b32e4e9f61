// Answers the frame's question box (app/questions.h) in GUI tests: the
// button `id` ("ID_YES", "ID_NO", ...) is pressed once the box is open, so
// the code under test may open it after this call.
#pragma once

#include <gtest/gtest.h>

#include <FL/Fl_Widget.H>

#include "app/dialog_builder.h"
#include "app/questions.h"
#include "support/kvtest.h"

namespace kvtest {

inline void answer_question(const char* id) {
  when([] { return open_question_layout() != nullptr; },
       [id] {
         Fl_Widget* w = find_layout_control(open_question_layout(), id);
         ASSERT_NE(w, nullptr) << id;
         w->do_callback();
       });
}

}  // namespace kvtest
