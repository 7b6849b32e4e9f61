// The top-level window of the system: menu bar, side panel and view.
#pragma once

#include <FL/Fl_Double_Window.H>

class MainWindow : public Fl_Double_Window {
 public:
  MainWindow(int w, int h, const char* title);
  void resize(int x, int y, int w, int h) override;
};
