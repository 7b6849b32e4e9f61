// The GraphicsView widget: only the frame includes this header.
#pragma once

#include <FL/Fl_Gl_Window.H>

class Fl_RGB_Image;

class GraphicsView : public Fl_Gl_Window {
 public:
  GraphicsView(int x, int y, int w, int h, const char* label = nullptr);
  ~GraphicsView() override;
  void draw() override;
  int handle(int event) override;

  int redraw_mode = -1;   // 1 whole model, 3 unlit filled only, else structures
  int cursor_kind = 0;    // toolkit cursor number; 80 = the system's own cursor
  int dynview = -1;       // mode of the running dynamic viewing, -1 none

 private:
  void show_cursor();
  bool in_draw_ = false;
  Fl_RGB_Image* own_cursor_ = nullptr;
};
