// The turns the surface mesh drivers share (the mesh-run record of
// mesh/surf_mesh_switches.h holds the counts saved before a mesh turn).
#pragma once

#include <vector>

#include "geometry/bdy_seg_tree.h"
#include "model/store.h"

// An old element a remesh deleted in the mesh turn, kept for a reject.
struct KeptElem {
  int index;
  int rec[ELEMREC_WORDS];
  unsigned char code[ELCODE_BYTES];
};
extern std::vector<KeptElem> turn_deleted_elems;
// Deletes element e (ID and surface word 0, code cleared), keeping it in
// kept for a reject.
void delete_keeping(int e, std::vector<KeptElem>& kept);
// The new elements from first on turned to agree with the first of them
// (the work buffer obtained around it); nothing when there are none.
void orient_new_elems(int first);
// The part choice of the mesh turn, for the accept turn.
extern int turn_part_choice;

bool surf_is_meshed(int s);      // |word 10| above 9
int surf_meshed_mark(int s);  // 10 for a trimmed surface, else -10
// The surface exists, its part is shown and it is a NURBS surface.
bool surf_meshable(int s);
// Below 1e-5: bell, the message, action 1, true.
bool refuse_mesh_value(float value, int message, int& action);
// The box of the surface's model-space loops.
void model_loop_box(int s, float* box);
// Back to the given counts, the kept old elements restored (kept emptied).
void take_back(int nelem, int nnode, int maxeid, int maxnid, std::vector<KeptElem>& kept);
// Back to the saved counts, the deleted old elements restored.
void take_back_turn();
void add_mesh_part(int p);
// Accept: orient (ORIENTNEWELEMS) when asked, delete the old elements of
// the remeshed surfaces, mark the selection meshed, rebuild the parts.
void accept_turn(int& action, bool orient);
// Reject: the model as before the mesh turn, the marks back.
void reject_turn(int& action);
// The end of a mesh turn without a mesh (surface section copy restored
// when copied): the model as before it, action 1.
void fail_turn(int& action, int copied);
// Cleans (capacity cap points), filters and meshes surface s inside its
// closed loops (0-based lists, cumulative ends, nl loops) with the planar
// or the free-form mesher; the new elements get s in word 2. The number of
// elements appended, or -1 when the loops could not be cleaned.
int mesh_surf_in_loops(int s, int part, std::vector<int>& nodes, std::vector<float>& u, std::vector<float>& v,
                       std::vector<int>& ends, int nl, int cap, float mx, float mn, float ch, float ca,
                       int& elem_status, int& node_status);
// The usable selected surfaces (planar flag and loop directions set) with
// the boxes of their model-space loops, sorted by their smallest x (SFBOX
// keeps them in that order), and the box of all; their number. With
// shown_only false a surface of a hidden part is used too.
int collect_surf_boxes(int nsel, std::vector<int>& surfs, std::vector<ModelBox>& boxes, ModelBox& all,
                       bool shown_only = true);
// The closed loops of sorted surface k (index s) from the boundary mesher's
// chains (counts cumulative, ends the last chain of each surface), a loop
// other than the first with at most three points dropped, each prepared
// (PREPLOOP with the sizes) and closed on its first point: the point count,
// or -1 after message 102935 (without it when report is false) when they
// need more than cap points.
int gather_surf_loops(int s, int k, const std::vector<int>& ends, const std::vector<int>& counts,
                      const std::vector<int>& nodes, const std::vector<float>& bu, const std::vector<float>& bv,
                      int cap, float mx, float mn, std::vector<int>& lnodes, std::vector<float>& lu,
                      std::vector<float>& lv, std::vector<int>& lends, int& nl, bool report = true);
// Cleans the closed loops of surface s (capacity cap points) and filters
// them: the 3-D segment lengths in dist with cumulative ends dends. false
// when the loops could not be cleaned.
bool clean_and_filter_loops(int s, std::vector<int>& nodes, std::vector<float>& u, std::vector<float>& v,
                            std::vector<int>& ends, int nl, int cap, std::vector<float>& dist,
                            std::vector<int>& dends);
// Part choice 2 with the current part hidden: asks whether to show it
// (question 104257), else says it stays off (100288).
void ask_show_current_part(int part_choice);
// The start of a mesh turn: busy lamp, the counts saved into the mesh-run
// record, the remesh and part lists emptied.
void begin_mesh_turn();
// An already meshed surface: asks once per turn (asked, remesh kept by the
// caller) whether to mesh such surfaces again; on yes the surface joins
// REMESHSF with its mark lowered. false when it is to be skipped.
bool take_remeshed_surf(int s, int& asked, int& remesh);
// The data check of the selection: the failing surfaces drawn highlighted,
// true when one failed.
bool selection_fails_check(int nsel);
// The start of a driver's turn: action 4 accepts the waiting mesh (orient:
// new elements turned to the stroke), 5 rejects it, and an empty
// selection rings with message 101662 and action 1. true when the turn
// ends here.
bool settle_or_refuse_turn(int nsel, bool orient, int& action);
// The tool-mesh values checked in order (messages 102921, 102923, 102924,
// 102953, 102927): true with action 1 after the first failure.
bool refuse_tool_values(float max_size, float min_size, float chord, float angle, int& action);
