#include "edit/shade_display.h"

#include "graphics/model_display.h"
#include "graphics/primitives.h"
#include "graphics/scene.h"

void shade_display_cmd(int& status) {
  status = 0;
  if (ISHADE[0] == 1) {
    ISHADE[0] = -1;
    lighting_off();
    const int off = 0;
    set_depth_test(off);
  } else {
    ISHADE[0] = 1;
    lighting_on();
    const int on = 1;
    set_depth_test(on);
  }
  REDRAWMODEL();
  redraw_graphics();
}
