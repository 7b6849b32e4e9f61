// Requests to the frame around the model view: redraws and buffer swaps,
// the view's place and size, the cursor position, the current-part label,
// the window title, and the frame state a new model starts with. The
// variables below are the view's event state that the frame writes and the
// picking kernels read. The frame installs the routines at start-up;
// without it there is no view: nothing is drawn, positions are 0.
#pragma once

extern int VIEWBTNDOWN;                   // 1 while a button is held in the view
extern int VIEWBTN1, VIEWBTN2, VIEWBTN3;  // button of the last push
extern int VIEWLPRESS;                    // set by a left push; the picking code clears it
extern float VIEWCURXY[2];                // cursor in view pixels, y from the top
extern int PICKALT;                       // 1 when Alt was held at the end of the last pick
extern int FADEBG;                        // 1 graded view background

void redraw_view_and_flush();
void view_swap_buffers();
// Makes the view's drawing context current, when the view is shown.
void make_view_current();
// 1 holds the flushes of the view, 0 releases them.
void set_flush_hold(const int& flag);
// Flushes the display.
void flush_display();
// Handles the events that are pending, without waiting.
void check_events();
// Unless flushing is held: the main window and the view are marked for
// redrawing and the display flushed.
void redraw_frame();
// After undo and redo: the side panel's toggles and the view ticks follow
// the display switches.
void sync_view_toggles();
void get_view_cursor_pos(int& x, int& y);
void get_view_rect(int& x, int& y, int& w, int& h);
void view_to_screen(const float* view_point, float* screen_point);
// 1 when 0 < x < view width and 0 < y < view height, else -1.
int is_in_view(int x, int y);
// The current part's name and colour in the side panel's label.
void show_current_part();
// Title of the main window from the database path.
void set_main_title(const char* path);
// Frame state of a new model (module state, view size, part colours).
void init_frame_state();
// The exploded view: 1 while the parts are drawn pushed apart, and the
// offset of part p then (left untouched while no exploded view exists; an
// offset of 100000 marks a part that is not moved).
int exploded_view_active();
void exploded_part_offset(int part, float& dx, float& dy, float& dz);
// The view drawn afresh and read back: width x height values, red in the
// low byte, green in the next, blue in the third, the bottom row first;
// null without a view. The caller frees the array with std::free.
int* capture_view_pixels(int& width, int& height);
// Bits per pixel of the display (24 without a frame).
int view_bits_per_pixel();

// The routines above go through this table; each slot starts at a default
// that is safe without a frame, and reset_view_service() puts them all back.
struct ViewService {
  void (*redraw_view_and_flush)();
  void (*view_swap_buffers)();
  void (*make_view_current)();
  void (*set_flush_hold)(const int&);
  void (*flush_display)();
  void (*check_events)();
  void (*redraw_frame)();
  void (*sync_view_toggles)();
  void (*get_view_cursor_pos)(int&, int&);
  void (*get_view_rect)(int&, int&, int&, int&);
  void (*view_to_screen)(const float*, float*);
  int (*is_in_view)(int, int);
  void (*show_current_part)();
  void (*set_main_title)(const char*);
  void (*init_frame_state)();
  int (*exploded_view_active)();
  void (*exploded_part_offset)(int, float&, float&, float&);
  int* (*capture_view_pixels)(int&, int&);
  int (*view_bits_per_pixel)();
};
extern ViewService VIEWSVC;
void reset_view_service();
