// Stand-ins for the selection lists of the graphics layer; each is deleted
// when its owner is built.

#include "graphics/standins_selection_lists.h"

#include "base/command_standins.h"

void pick_surfs_list(int*& list, int& count) {
  list = nullptr;
  count = 0;
  standin_command("pick_surfs_list");
}
