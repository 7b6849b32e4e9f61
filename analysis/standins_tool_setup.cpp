// Stand-ins for the tool set-up and options commands until they are built.
#include "analysis/tool_setup.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "analysis/solver_program.h"

#include "base/command_standins.h"
#include "model/part_neighbours.h"
#include "model/store.h"

void setup_analysis_parameter() { standin_command("KVMENUSETUPANALYSISPARAMETER"); }
void setup_option() { standin_command("KVMENUSETUPOPTION"); }
void option_language() { standin_command("KVMENUOPTIONLANGUAGE"); }
void option_material_path() { standin_command("KVMENUOPTIONMATERIAL"); }
void option_icon_tips() { standin_command("KVMENUSETUPICON"); }
void setup_gouraud_shading() { standin_command("KVMENUGOURSHADING"); }
void setup_flat_shading() { standin_command("KVMENUFLATSHADINGWITHOUTE"); }
void setup_flat_shading_edges() { standin_command("KVMENUFLATSHADINGWITHE"); }
void display_nodes() { standin_command("KVMENUSETUPDISPLAYNODES"); }
void display_elements() { standin_command("KVMENUSETUPDISPLAYELEMENTS"); }
void label_nodes() { standin_command("KVMENUSETUPLABELNODES"); }
void label_elements() { standin_command("KVMENUSETUPLABELELEMENTS"); }
void tools_auto_position() { standin_command("KVMENUAUTOPOSITION"); }
void tools_move_tool() { standin_command("KVMENUMOVETOOL"); }
void tools_min_distance() { standin_command("KVMENUMINDISTANCE"); }
void tools_define_tools() { standin_command("KVMENUTOOLDFTOOL"); }
void tools_blank_generator() { standin_command("KVMENUTOOLBLANKGEN"); }
void tools_define_blank() { standin_command("KVMENUTOOLDFBLANK"); }
void tools_blank_auto_position() { standin_command("KVMENUBLANKAUTOPOS"); }
void tools_blank_mapping() { standin_command("KVMENUTOOLBLANKMAP"); }
void tools_result_mapping() { standin_command("KVMENUTOOLRESULTMAP"); }
void tools_plot_contour() { standin_command("KVMENUTOOLPLOTCONT"); }
void tools_blank_trim() { standin_command("KVMENUTOOLBLANKTRIM"); }
void tools_blank_tip() { standin_command("KVMENUTOOLBLANKTIP"); }
void tools_tailor_welded() { standin_command("KVMENUTOOLBLANKTAILOR"); }
void tools_blank_lancing() { standin_command("KVMENUTOOLBLANKLANCING"); }
void tools_animate() { standin_command("KVMENUTOOLANIMATE"); }
void tools_on_off() { standin_command("KVMENUTOOLONOFF"); }
void tools_summary() { standin_command("KVMENUTOOLSUMMARY"); }
void bse_blank_size_estimate() { standin_command("BSEMENUBLANKSIZEEST"); }

// The plate normal shown as vectors or as colours.
void plate_normal_vector() { standin_command("KVMENUSETUPPLATENORMAL_V"); }
void plate_normal_colour() { standin_command("KVMENUSETUPPLATENORMAL_C"); }

// The part icons are not greyed out while the tool set-up is not built.
void lock_part_icons(int) {}
// Every point input asks for them: they speak once a run.
void ensure_node_display(int) { standin_notice("ensure_node_display"); }
void ensure_line_display(int) { standin_notice("ensure_line_display"); }

// The surface display is only switched by the display options, which are
// not built: a switch that already matches needs nothing.
void ensure_surf_display(int flag) {
  if ((SHOWSF == 1) != (flag == 1)) standin_command("ensure_surf_display");
}

// The solver program: the configured one or the installation's; the
// question for another program while neither exists is not built yet.
namespace {
int g_solver_single = 1;
bool solver_exists(const char* path) { return path && *path && access(path, X_OK) == 0; }
}  // namespace

int solver_single_precision() { return g_solver_single; }
void set_solver_single_precision(int flag) { g_solver_single = flag ? 1 : 0; }

int get_solver_program(char* path) {
  const char* configured = g_solver_single ? SOLVERS : SOLVERD;
  path[0] = 0;
  if (solver_exists(configured)) {
    std::snprintf(path, 1024, "%s", configured);
    return 0;
  }
  if (const char* product = std::getenv("KESTROVA_PATH")) {
    char installed[1024];
    std::snprintf(installed, sizeof installed, "%s/%s", product, g_solver_single ? "lsdyna" : "lsdyna_d");
    if (solver_exists(installed)) {
      std::snprintf(path, 1024, "%s", installed);
      return 0;
    }
  }
  standin_command("SOLVER PROGRAM CHOICE");
  return -1;
}
