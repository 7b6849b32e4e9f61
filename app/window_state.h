// Small state of the main window that every command touches: the title,
// the busy lamp, the cursors and a few services around the view.
#pragma once

#include "base/busy.h"
#include "base/view.h"

class Fl_Widget;
class GraphicsView;

extern Fl_Widget* BUSYLAMP;  // the lamp of the side panel; null without one

const char* main_title();
const char* db_base_name();

int is_busy();
void set_lamp_enabled(int flag);

GraphicsView* set_view_cursor(int kind);

void beep_if_bell_on();
void resize_main_window(int x, int y, int w, int h);

// Capture of the view's pixels for snapshots and printing.
struct ViewColourDesc {
  int bits_per_pixel;
  int components;
  int entries;
};
struct ViewRaster {
  int x, y, width, height;
  int components;        // 3
  int bits_per_pixel;    // of the screen
  ViewColourDesc* colours;
};
struct ViewPixelFormat {
  unsigned red_mask, green_mask, blue_mask;
};

unsigned char* read_view_pixels(int& w, int& h);      // blue, green, red; rows bottom-up
unsigned char* read_view_pixels_fwd(int& w, int& h);
int* read_view_pixels_rgb(int* w, int* h);            // red + green*256 + blue*65536
int describe_view_raster(ViewRaster* record);
ViewPixelFormat* open_view_raster(const ViewRaster& request);
int view_raster_pixel(const ViewRaster& raster, const int* pixels, int x, int y);
void close_view_raster(ViewPixelFormat* format);
void copy_palette_entries(unsigned char* table, int n);
