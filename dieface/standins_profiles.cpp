// Stand-in for the profiles and die-face kernels until that subsystem is
// built: the profile data is the text that the database file carried
// (PROFILE_TEXT), and freeing it empties that text.
#include "dieface/profiles.h"

#include "base/command_standins.h"
#include "model/db_sections_profiles.h"

void free_all_profile_data() { PROFILE_TEXT.clear(); }
// The profiles are not read into surface lists yet: nothing to remap.
void remap_profile_surfs(const int*) {}

// Surface through section curves between two guide curves: not built yet.
int build_surf_from_sections(int, NurbsCurve**, NurbsCurve*, NurbsCurve*, NurbsSurface*) {
  standin_command("build_surf_from_sections");
  return -1;
}

// No click loop yet: answered as the right button (cancel).
void wait_mouse_click(MouseClick& click, int) {
  standin_command("wait_mouse_click");
  click = {0, 0, 3};
}
