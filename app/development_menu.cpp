// The development tool menu: a numbered screen menu of mesh, surface and
// blank tools, shown again after every tool until the user leaves it.
#include "app/development_menu.h"

#include "app/hole_repair.h"
#include "app/preprocess/mesh_commands.h"
#include "base/menus.h"
#include "dieface/dieface_tools.h"
#include "edit/kernel_neighbours.h"
#include "graphics/display/shading/shade_surfaces.h"

namespace {

constexpr int DEVELOPMENT_MENU = 120400;

// Runs tool `item` of the menu; an item the menu does not list does nothing.
void run_development_tool(int item) {
  switch (item) {
    case 1:
    case 2: run_vol_mesh_dlg(); break;
    case 3:
      // The surface mesher fills small planar holes only while this is set.
      BLANKDEVMESH = 1;
      SURFMESHCMD();
      BLANKDEVMESH = 0;
      break;
    case 4: shade_selected_surfs(); break;
    case 5: blank_trim_cmd(); break;
    case 6: run_node_error_dlg(); break;
    case 7: run_hole_repair_dlg(); break;
    case 8: curve_2d_tool(); break;
    case 9: mesh_to_surface_cmd(); break;
    case 10: dfe_auto_remesh_cmd(); break;
    case 11: skin_surfaces_tool(); break;
    case 12: dfe_fillet_mesh_cmd(); break;
    case 13: run_elem_morph_line_dlg(); break;
    default: break;
  }
}

}  // namespace

void new_development() {
  for (;;) {
    int answer = 0;
    IPICKST[0] = 1;
    IPICKST[1] = IPICKST[2] = 0;
    draw_menu_f(DEVELOPMENT_MENU, answer);
    IPICKST[1] = IPICKST[2] = 1;
    if (answer <= 0) break;
    run_development_tool(answer);
  }
}
