// A shown window holding a browser that takes the program's messages
// (MSGBROWS), for the GUI tests that read what was printed.
#pragma once

#include <FL/Fl_Browser.H>
#include <FL/Fl_Double_Window.H>

#include <memory>

#include "app/messages.h"

namespace kvtest {

// Opens the 400 x 200 "messages" window into win with browser as its only
// child and points MSGBROWS at the browser.
inline void open_message_window(std::unique_ptr<Fl_Double_Window>& win, Fl_Browser*& browser) {
  win = std::make_unique<Fl_Double_Window>(400, 200, "messages");
  browser = new Fl_Browser(0, 0, 400, 200);
  win->end();
  win->show();
  MSGBROWS = browser;
}

}  // namespace kvtest
