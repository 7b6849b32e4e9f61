// The kernel's parameters taken from the default settings when a model is
// started or opened: mesher choices and sizes, the solver control values
// written into decks, the adaptivity, implicit and contact parameters, the
// draw type and the unit system, and the per-tool contact tables.
#pragma once

constexpr int TOOL_SLOTS = 100;

struct KernelParams {
  int mesh_tri;          // "2d element type": 1 triangle, 0 otherwise
  int line_elem_type;    // 0 beam, 1 rod, 2 plotel
  int line_mesh_method;  // 0 by number, 1 by size
  int auto_surf_mesh;
  int auto_plate_normal;
  float tool_max_size, tool_min_size, tool_chordal, tool_angle;
  float ignore_hole_size;
  float fixed_mesh_size;
  float surf_gap_tol;
  int gravity_load;  // gravity loading switch
  float term_endmas;
  int dt2ms;          // mass scaling time-step factor: 0 or 999
  int data_compress;  // 1 or 2
  int shell_theory, shell_bwc, shell_proj;
  int output_npopt;
  int uniform_level, adpene;
  float remesh_thick;
  float factin, dfactr;
  int orientation, max_adapt_elems;
  float imp_dt0;
  int imp_imform, imp_nsbs;
  int imp_nsolvr, imp_ilimit, imp_maxref;
  float imp_dctol, imp_ectol, imp_lstol;
  int imp_dnorm, imp_nlnorm, imp_lsolvr;
  int imp_iteopt, imp_itewin;
  float imp_dtmax;
  float imp_stab_scale;
  int implicit_on;  // implicit switch (a springback run)
  int dynain_output;
  int output_times, accuracy_stress, accuracy_node;
  int bead_box_on;
  float bead_box_size;
  int adaptive_mesh;
  int seamless;
  int draw_type_code;  // 1..5
  float contact_gap;
  int hourglass;
  float slsfac;
  int ischk, shlthk, penopt, thkchg;
  float xpexe;
  int d3plot_states, ncpu, maxint;
  int n_adapt, adapt_options, refine_levels;
  float error_tol, min_adapt_size;
  int pass_flag;
  float unit_factor[2];  // stress and density factors of the unit system
  float gravity_acc;
  float small_tol;
  int view_with_stroke;  // 1: the viewing follows ISTROKE
  int cmd_mode;
};
extern KernelParams KPARAM;

// Per-tool contact and tool material values of all tool slots.
struct ToolContactTable {
  int interface[TOOL_SLOTS];
  int pen_check[TOOL_SLOTS];
  int print_slave[TOOL_SLOTS];
  int print_master[TOOL_SLOTS];
  float static_friction[TOOL_SLOTS];
  float dynamic_friction[TOOL_SLOTS];
  float damping[TOOL_SLOTS];
  float sf_slave[TOOL_SLOTS];
  float sf_master[TOOL_SLOTS];
  float slave_thick[TOOL_SLOTS];
  float master_thick[TOOL_SLOTS];
  float density[TOOL_SLOTS];  // value x 1e-9 x the density factor
  float youngs[TOOL_SLOTS];   // value x 100000 x the stress factor
  float poisson[TOOL_SLOTS];
  float shell_thick[TOOL_SLOTS];
  float decay[TOOL_SLOTS];
  float viscous[TOOL_SLOTS];
  float soft[TOOL_SLOTS];
  float limit[TOOL_SLOTS];
};
extern ToolContactTable TOOLCONTACT;

// Unit factors of the model: MPa and ton/mm^3 to model units.
extern float STRESSFAC, DENSFAC;
// 1 when new shells are meshed as triangles.
extern int ELEM2DTRI;
// Surface index map of the kernel (-1 for none), 32,000 entries.
extern int SURFIDXMAP[32000];

// Resets the kernel state and reads the parameters from the default
// settings. mode -1 opens the database file named by the kernel; any other
// mode starts a new model with that unit system (0..3), taking the draw
// type from `choice` (0..4). `choice` becomes -1 when the model cannot be
// started (scratch files, an existing file that cannot be replaced).
void init_kernel_model(int& choice, const int& mode);

// The parameter reading alone (the reset and the reading of the keys).
void read_kernel_params();
