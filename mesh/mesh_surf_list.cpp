#include "mesh/mesh_surf_list.h"

#include "mesh/mesh_turns.h"
#include "mesh/surf_mesh_drivers.h"
#include "mesh/surf_mesh_switches.h"
#include "model/store.h"

namespace {
void run_driver(int count, float max_size, float min_size, float p4, float angle, float p6, int type, int& mode) {
  const int each_surfs_part = 1;
  switch (type) {
    case 1: PARTMESHDRV(mode, each_surfs_part); break;
    case 2: FREEFORMMESHDRV(count, max_size, min_size, p4, angle, p6, each_surfs_part, mode); break;
    case 3:
      BDYMESHDRV(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, count, max_size, min_size, p4, angle, each_surfs_part,
                 mode);
      break;
    case 4: TRIMESHDRV(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, count, max_size, p6, each_surfs_part, mode); break;
    default: mode = 1;
  }
}
}  // namespace

void MESHSURFLIST(const int& count, const float& max_size, const float& min_size, const float& p4,
                  const float& angle, const float& p6, const int& type, int& mode) {
  if (refuse_tool_values(max_size, min_size, p4, angle, mode) || refuse_mesh_value(p6, 102926, mode)) return;
  NSELSURF = count < 0 ? 0 : count > SELSURF_CAP ? SELSURF_CAP : count;
  run_driver(NSELSURF, max_size, min_size, p4, angle, p6, type, mode);
  // No dialog waits to accept the mesh on screen: it is made final here.
  if (mode == 3) {
    mode = 4;
    run_driver(NSELSURF, max_size, min_size, p4, angle, p6, type, mode);
  }
}
