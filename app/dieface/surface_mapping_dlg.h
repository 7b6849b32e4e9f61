// The surface mapping dialog ("surfacemap6.dlg"): the old surfaces, the new
// (morphed) mesh and, optionally, the original mesh are chosen; Apply maps
// the surfaces onto the new mesh (SCP mapping when the two meshes are the
// same mesh, general mapping otherwise) into the part NEWSURFS and removes
// everything temporary; Undo removes every surface made since the dialog
// opened; Plot and Value show the deviation once a mapping has run.
//
// SurfMapDialog derives from DialogForm, so this header brings in FLTK;
// only dialog code includes it.
#pragma once

#include <vector>

#include "app/dialog_builder.h"
#include "dieface/mapping/map_records.h"

class Fl_Input;
class Fl_Check_Button;

class SurfMapDialog : public DialogForm {
 public:
  SurfMapDialog(const char* name, int x, int y);
  ~SurfMapDialog() override;

  Fl_Widget *apply = nullptr, *cancel = nullptr, *undo = nullptr, *old_surf = nullptr, *new_mesh = nullptr,
            *old_mesh = nullptr, *plot = nullptr, *value = nullptr;
  Fl_Input* input_dr = nullptr;
  Fl_Check_Button* check_filter = nullptr;

  MapMesh mesh;
  std::vector<int> orig_nodes, new_nodes, orig_elems, new_elems, old_surfs;
  int new_node_count = 0;  // selected new nodes (hole centres follow them)
  int surf_count_at_open = 0;
  DynArray bdy_loop{DYN_INT, nullptr, 0, 0, 0};
  std::vector<double> deviations;
  int smallest_new_node = 0;
  double filter_distance = 0.1;
  bool cancelled = false;
};

// Handlers of the dialog's buttons.
void select_old_surfs(SurfMapDialog* d);
void select_new_mesh(SurfMapDialog* d);
void select_orig_mesh(SurfMapDialog* d);
void apply_surf_mapping(SurfMapDialog* d);
void undo_surf_mapping(SurfMapDialog* d);
void map_surfs_scp(SurfMapDialog* d);
void map_surfs_general(SurfMapDialog* d);
void prepare_general_map_mesh(SurfMapDialog* d);
// Model nodes for the hole centres the mesh check added to the work mesh,
// appended to the new-mesh node list.
void add_hole_centre_nodes(SurfMapDialog* d);

// Runs the dialog until Cancel.
void run_surf_map_loop(SurfMapDialog* d);
// Builds, runs and destroys the dialog.
void run_surf_mapping_dlg();

