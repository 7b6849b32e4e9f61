#include "app/dieface/surface_mapping_dlg.h"

#include <FL/Fl.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

#include "app/command_table.h"
#include "app/dialog_window.h"
#include "app/menu_state.h"
#include "app/utilities/dialog_placement.h"
#include "base/busy.h"
#include "base/messages.h"
#include "base/picks.h"
#include "base/questions.h"
#include "blank/springback.h"
#include "dieface/mapping/map_checks.h"
#include "dieface/mapping/map_engines.h"
#include "dieface/mapping/map_mesh.h"
#include "geometry/line_surface.h"
#include "geometry/surface_selection.h"
#include "graphics/model_display.h"
#include "model/nodes_elements.h"
#include "model/parts_messages.h"
#include "model/store.h"

namespace {

constexpr int MSG_NO_NEW_MESH = 103852;
constexpr int MSG_NO_OLD_SURFS = 103853;

// The distinct nodes of the elements of at most four nodes, ascending.
std::vector<int> elem_nodes(const std::vector<int>& elems) {
  std::vector<int> nodes;
  for (int e : elems) {
    int n = 0, list[8] = {};
    if (get_elem_nodes(e, n, list) < 0 || n > 4) continue;
    nodes.insert(nodes.end(), list, list + n);
  }
  std::sort(nodes.begin(), nodes.end());
  nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
  return nodes;
}

std::vector<int> pick_elems() {
  std::vector<int> list(static_cast<size_t>(NELEM) + 1, 0);
  int count = 0;
  select_elems_dlg(count, list.data());
  list.resize(std::max(0, count));
  return list;
}

// Ends a road: the elements above mark and the nodes made since the road
// began are removed, the surface tables compacted, lamp and cursor back.
void end_road(int elem_mark, int node_mark, int max_eid, int max_nid) {
  remove_temporary_elems(elem_mark, node_mark);
  if (NELEM == elem_mark) MAXEID = std::min(MAXEID, max_eid);
  if (NNODE == node_mark) MAXNID = std::min(MAXNID, max_nid);
  set_ready_lamp();
  set_main_cursor(0);
}

void on_button(Fl_Widget* w, void* data) {
  auto* d = static_cast<SurfMapDialog*>(data);
  if (w == d->old_surf) select_old_surfs(d);
  if (w == d->new_mesh) select_new_mesh(d);
  if (w == d->old_mesh) select_orig_mesh(d);
  if (w == d->apply) apply_surf_mapping(d);
  if (w == d->undo) undo_surf_mapping(d);
  if (w == d->cancel) d->cancelled = true;
  if (w == d->plot) {
    const double top = d->input_dr ? std::atof(d->input_dr->value()) : d->filter_distance;
    set_busy_lamp();
    set_main_cursor(1);
    plot_map_deviation(d->new_nodes.data(), d->new_node_count, d->deviations.data(), d->smallest_new_node, top);
    set_ready_lamp();
    set_main_cursor(0);
  }
  if (w == d->value) {
    d->deactivate();
    query_map_deviation(d->new_nodes.data(), d->new_node_count, d->deviations.data());
    d->activate();
  }
}

}  // namespace

SurfMapDialog::SurfMapDialog(const char* name, int x, int y) : DialogForm(name, x, y) {
  init_map_mesh(&mesh);
  if (build_result != 1) return;
  apply = find_form_control(this, "ID_APPLY");
  cancel = find_form_control(this, "ID_CANCEL");
  undo = find_form_control(this, "ID_UNDO");
  old_surf = find_form_control(this, "ID_OLDSURF");
  new_mesh = find_form_control(this, "ID_NEWMESH");
  old_mesh = find_form_control(this, "ID_OLDMESH");
  plot = find_form_control(this, "ID_BTNPLOT");
  value = find_form_control(this, "ID_BTNVAL");
  input_dr = dynamic_cast<Fl_Input*>(find_form_control(this, "ID_INPUTDR"));
  check_filter = dynamic_cast<Fl_Check_Button*>(find_form_control(this, "ID_CHECKFILTER"));
  for (Fl_Widget* w : {apply, cancel, undo, old_surf, new_mesh, old_mesh, plot, value})
    if (w) w->callback(on_button, this);
  if (check_filter) {
    check_filter->value(0);
    check_filter->deactivate();
  }
  if (input_dr) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", filter_distance);
    input_dr->value(text);
  }
  set_widget_active(plot, false);
  set_widget_active(value, false);
  surf_count_at_open = NSURF;
}

SurfMapDialog::~SurfMapDialog() {
  free_map_mesh(&mesh);
  clear_dyn_array(&bdy_loop);
}

void select_old_surfs(SurfMapDialog* d) {
  d->old_surfs.clear();
  std::vector<int> list(static_cast<size_t>(NSURF) + 1, 0);
  int count = 0;
  const int multiple = 1;
  SELECTSURFS(LINEPK, LINEXYZ, NODEID, NODXYZ, ELEMREC, count, list.data(), multiple);
  if (count > 0) d->old_surfs.assign(list.begin(), list.begin() + count);
}

void select_new_mesh(SurfMapDialog* d) {
  d->new_elems = pick_elems();
  d->new_nodes = elem_nodes(d->new_elems);
  d->new_node_count = static_cast<int>(d->new_nodes.size());
  d->deviations.assign(d->new_nodes.size(), 0.0);
}

void select_orig_mesh(SurfMapDialog* d) {
  d->orig_elems = pick_elems();
  d->orig_nodes = elem_nodes(d->orig_elems);
  if (d->check_filter) {
    d->check_filter->activate();
    d->check_filter->value(1);
  }
}

void apply_surf_mapping(SurfMapDialog* d) {
  LAST_MAP_DISTANCE = d->filter_distance;
  if (d->old_surfs.empty()) {
    print_msg(MSG_NO_OLD_SURFS, "");
    return;
  }
  if (d->new_nodes.empty() || d->new_elems.empty()) {
    print_msg(MSG_NO_NEW_MESH, "");
    return;
  }
  if (!d->orig_nodes.empty() && !d->orig_elems.empty()) {
    int same = match_meshes_by_offset(d->orig_nodes.data(), static_cast<int>(d->orig_nodes.size()),
                                      d->new_nodes.data(), d->new_node_count, d->orig_elems.data(),
                                      static_cast<int>(d->orig_elems.size()), d->new_elems.data(),
                                      static_cast<int>(d->new_elems.size()), d->smallest_new_node);
    if (same <= 0) {
      same = match_meshes_by_topology(d->orig_nodes.data(), static_cast<int>(d->orig_nodes.size()),
                                      d->new_nodes.data(), d->new_node_count, d->orig_elems.data(),
                                      static_cast<int>(d->orig_elems.size()), d->new_elems.data(),
                                      static_cast<int>(d->new_elems.size()));
    }
    if (same > 0) {
      map_surfs_scp(d);
    } else {
      add_msg_line("ORIGINAL ELEMENTS ARE NOT IDENTICAL TO MORPHED ELEMENTS. DO GENERAL MAPPING......");
      map_surfs_general(d);
    }
  } else {
    add_msg_line("NO ORIGINAL ELEMENTS SELECTED. DO GENERAL MAPPING......");
    map_surfs_general(d);
  }
  CALLREDRAW();
  print_msg(MSG_READY, "");
}

void add_hole_centre_nodes(SurfMapDialog* d) {
  d->new_nodes.resize(d->new_node_count);
  const MapMesh& m = d->mesh;
  for (int c = m.mNumNode_old; c < m.mNumNode; ++c) {
    std::vector<int> around;
    for (int e = 0; e < m.mNumElem; ++e) {
      const int* t = m.mElem + 4 * e;
      if (t[0] != c) continue;
      for (int k : {t[1], t[2]})
        if (std::find(around.begin(), around.end(), k) == around.end()) around.push_back(k);
    }
    float xyz[3] = {0, 0, 0};
    int used = 0;
    for (int k : around)
      if (k < d->new_node_count) {
        for (int i = 0; i < 3; ++i) xyz[i] += NODXYZ[d->new_nodes[k]][i];
        ++used;
      }
    for (int i = 0; i < 3 && used > 0; ++i) xyz[i] /= static_cast<float>(used);
    const int node = add_node(xyz);
    if (node <= 0) break;
    d->new_nodes.push_back(node);
  }
  d->deviations.assign(d->new_nodes.size(), 0.0);
}

void map_surfs_scp(SurfMapDialog* d) {
  add_msg_line("ORIGINAL ELEMENTS SELECTED. DO SCP MAPPING......");
  set_busy_lamp();
  set_main_cursor(1);
  const int elem_mark = NELEM, node_mark = NNODE, max_eid = MAXEID, max_nid = MAXNID;
  add_msg_line("PARAMETERIZING......");
  build_map_mesh(d->orig_elems.data(), static_cast<int>(d->orig_elems.size()), d->orig_nodes.data(),
                 static_cast<int>(d->orig_nodes.size()), &d->mesh);
  if (check_map_mesh(&d->mesh, &d->bdy_loop) == 0) {
    add_hole_centre_nodes(d);
    std::vector<int> loop(get_dyn_array_count(&d->bdy_loop));
    for (size_t k = 0; k < loop.size(); ++k) loop[k] = get_dyn_array_int(&d->bdy_loop, static_cast<int>(k));
    const int new_count = static_cast<int>(d->new_elems.size());
    if (d->check_filter && d->check_filter->value()) {
      if (d->input_dr) d->filter_distance = std::atof(d->input_dr->value());
      map_new_surfs(d->old_surfs.data(), static_cast<int>(d->old_surfs.size()), &d->mesh, d->deviations.data(),
                    d->new_nodes.data(), loop.data(), static_cast<int>(loop.size()), d->orig_elems.data(),
                    d->new_elems.data(), new_count, 1, d->filter_distance);
    } else {
      map_surfs_by_morph(d->old_surfs.data(), static_cast<int>(d->old_surfs.size()), &d->mesh, d->deviations.data(),
                         d->new_nodes.data(), loop.data(), static_cast<int>(loop.size()), d->orig_elems.data(),
                         d->new_elems.data(), new_count);
    }
    set_widget_active(d->plot, true);
    set_widget_active(d->value, true);
  }
  free_map_mesh(&d->mesh);
  end_road(elem_mark, node_mark, max_eid, max_nid);
}

void prepare_general_map_mesh(SurfMapDialog* d) {
  if (d->new_elems.empty()) return;
  const std::vector<int> elems = std::move(d->new_elems);
  d->new_elems.clear();
  const std::vector<int> nodes = elem_nodes(elems);
  build_map_mesh(elems.data(), static_cast<int>(elems.size()), nodes.data(), static_cast<int>(nodes.size()),
                 &d->mesh);
}

void map_surfs_general(SurfMapDialog* d) {
  const char* question = "Elements are not identical, are you sure you want to do general mapping?";
  int answer = 0;
  ask_yes_no_always(answer, question, static_cast<int>(std::strlen(question)));
  if (answer != 1) return;
  d->smallest_new_node = NNODE;
  for (int n : d->new_nodes) d->smallest_new_node = std::min(d->smallest_new_node, n);
  const int elem_mark = NELEM, node_mark = NNODE, max_eid = MAXEID, max_nid = MAXNID;
  set_busy_lamp();
  set_main_cursor(1);
  prepare_general_map_mesh(d);
  if (d->mesh.mNumNode > 0 && d->mesh.mNumElem > 0) {
    add_msg_line("PARAMETERIZING......");
    if (check_map_mesh(&d->mesh, &d->bdy_loop) == 0) {
      const int surf_count = static_cast<int>(d->old_surfs.size());
      if (!d->orig_elems.empty() && !d->orig_nodes.empty()) {
        MapMesh original;
        init_map_mesh(&original);
        build_map_mesh(d->orig_elems.data(), static_cast<int>(d->orig_elems.size()), d->orig_nodes.data(),
                       static_cast<int>(d->orig_nodes.size()), &original);
        std::vector<int> loop(get_dyn_array_count(&d->bdy_loop));
        for (size_t k = 0; k < loop.size(); ++k) loop[k] = get_dyn_array_int(&d->bdy_loop, static_cast<int>(k));
        map_surfs_by_original_mesh(&d->mesh, d->old_surfs.data(), surf_count, &original, d->deviations.data(),
                                   d->new_node_count, loop.data(), static_cast<int>(loop.size()));
        free_map_mesh(&original);
      } else if (map_surfs_by_own_mesh(&d->mesh, d->old_surfs.data(), surf_count, d->deviations.data(),
                                       d->new_node_count, &d->bdy_loop) < 0) {
        map_surfs_by_projection(d->old_surfs.data(), surf_count, &d->mesh, d->deviations.data(), d->new_node_count,
                                &d->bdy_loop);
      }
      set_widget_active(d->plot, true);
      set_widget_active(d->value, true);
    }
  }
  free_map_mesh(&d->mesh);
  end_road(elem_mark, node_mark, max_eid, max_nid);
}

void undo_surf_mapping(SurfMapDialog* d) {
  if (NSURF <= d->surf_count_at_open) return;
  for (int s = NSURF; s > d->surf_count_at_open; --s) SURFREC[s][1] = 0;
  COMPACTSURFS();
  CALLREDRAW();
}

void run_surf_map_loop(SurfMapDialog* d) {
  d->set_non_modal();
  if (!d->shown()) d->show();
  while (!d->cancelled && d->shown()) Fl::wait(0.1);
  CALLREDRAW();
}

void run_surf_mapping_dlg() {
  const std::time_t start = std::time(nullptr);
  CALLREDRAW();
  int x = 0, y = 0;
  get_dialog_origin(&x, &y);
  const char* const name = "surfacemap6.dlg";
  auto* d = new (std::nothrow) SurfMapDialog(name, 0, 105);
  if (!d || d->build_result != 1) {
    print_msg(d ? MSG_PARTS_NO_DIALOG : MSG_PARTS_NO_MEMORY, name);
    delete d;
    return;
  }
  d->position(x, y);
  run_surf_map_loop(d);
  std::printf(" All Used time: %f seconds.\n", static_cast<double>(std::time(nullptr) - start));
  d->hide();
  delete d;
}

void scp_surface_mapping() {
  MODSTATE = 16;
  update_menus_for_mode(0);
  HELPCTX = 0x070500;
  run_surf_mapping_dlg();
  update_menus_for_mode(1);
  print_msg(MSG_READY, "");
  MODSTATE = 0;
  HELPCTX = 0;
}
