#include "app/view_motion.h"

#include <FL/Fl.H>

#include "app/graphics_view.h"
#include "app/graphics_view_widget.h"
#include "app/screen_interaction.h"
#include "app/side_panel.h"
#include "app/startup.h"
#include "app/window_state.h"
#include "base/busy.h"
#include "base/messages.h"
#include "base/view.h"
#include "base/view_events.h"
#include "graphics/dynamic_view.h"
#include "graphics/scene.h"
#include "graphics/view_state.h"
#include "model/kernel_text.h"
#include "post/results_display.h"

namespace {

// The motions by their View command number.
enum Motion {
  SCREEN_X = 6, SCREEN_Y = 7, SCREEN_Z = 8,
  VIRTUAL_X = 9, VIRTUAL_Y = 10, VIRTUAL_Z = 11,
  FREE = 15, ZOOM = 16, PAN = 17
};

int cursor_of(int motion) {
  switch (motion) {
    case FREE: return 26;
    case PAN: return 27;
    case ZOOM: return 66;
    default: return 78;
  }
}

void run_frames_variant(int motion) {
  int& step = RESULTSETTINGS.anim_step;
  switch (motion) {
    case SCREEN_X: case SCREEN_Y: case SCREEN_Z: {
      const int axis = motion - SCREEN_X + 1;
      frames_rotate_about_screen_axis(axis, step);
      break;
    }
    case VIRTUAL_X: case VIRTUAL_Y: case VIRTUAL_Z: {
      const int axis = motion - VIRTUAL_X + 1;
      frames_rotate_about_virtual_axis(axis, step);
      break;
    }
    case FREE: frames_free_rotation(step); break;
    case PAN: frames_pan_by_drag(step); break;
    default: frames_zoom_at_cursor(step); break;
  }
}

// icon: started from the view bar (free rotation and pan then run until a
// click, as no button is held).
void view_motion_command(int motion, bool icon) {
  if (MOUSE3DBUSY) return;
  if (graphics_view) graphics_view->dynview = motion;
  set_busy_lamp();
  int kind = cursor_of(motion);
  if (icon && motion == FREE) {
    VIEWBUTTON = 1;
    if (DEFROTCTR == 0) kind = 26;
  }
  if (icon && motion == PAN) VIEWBUTTON = 1;
  swap_view_cursor(kind);
  if (post_viewer_active() == 1) {
    // The post display's own viewer runs its view commands itself.
  } else if (FRAMESON == 1) {
    run_frames_variant(motion);
  } else {
    const int command = VIEWCMDFIRST + motion;
    VIEWCMD(command);
  }
  reset_pick_state();
  set_default_cursor();
  set_ready_lamp();
  print_msg(100226, "");
  if (graphics_view) graphics_view->dynview = -1;
}

}  // namespace

void icon_rotate_virtual_x() { view_motion_command(VIRTUAL_X, true); }
void icon_rotate_virtual_y() { view_motion_command(VIRTUAL_Y, true); }
void icon_rotate_virtual_z() { view_motion_command(VIRTUAL_Z, true); }
void icon_rotate_screen_x() { view_motion_command(SCREEN_X, true); }
void icon_rotate_screen_y() { view_motion_command(SCREEN_Y, true); }
void icon_rotate_screen_z() { view_motion_command(SCREEN_Z, true); }
void icon_free_rotation() { view_motion_command(FREE, true); }
void icon_pan() { view_motion_command(PAN, true); }
void icon_cursor_zoom() { view_motion_command(ZOOM, true); }

void dynamic_view_left() { view_motion_command(FREE, false); }
void dynamic_view_middle() { view_motion_command(PAN, false); }
void dynamic_view_right() { view_motion_command(ZOOM, false); }

int frame::cursor_outside_view() {
  if (!graphics_view || !graphics_view->shown()) return 1;
  const int x = Fl::event_x_root() - graphics_view->x_root();
  const int y = Fl::event_y_root() - graphics_view->y_root();
  const int w = graphics_view->w(), h = graphics_view->h();
  return x <= 0 || x >= w || y <= 0 || y >= h ? 1 : -1;
}

void install_view_event_services() {
  VIEWEVENTSVC.wait_view_event_pos = wait_view_event_pos;
  VIEWEVENTSVC.set_view_cursor_pos = set_view_cursor_pos;
  VIEWEVENTSVC.cursor_outside_view = frame::cursor_outside_view;
}
