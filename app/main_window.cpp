#include "app/main_window.h"

#include <FL/Fl.H>

#include "app/utilities/dialog_placement.h"

MainWindow::MainWindow(int w, int h, const char* title) : Fl_Double_Window(w, h, title) {}

void MainWindow::resize(int x, int y, int w, int h) {
  Fl_Double_Window::resize(x, y, w, h);
  rebase_dialog_origin();
}
