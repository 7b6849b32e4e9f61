// Small pieces shared by the interactive surface commands (trim surface,
// remove hole, boundary cut): their screen menus, the picking menu, a store
// curve taken as one closed loop, and the view-plane distance of a pick
// from a polyline segment.
#pragma once

#include <vector>

#include "geometry/surf_rebuild.h"

// Shows screen menu `number` with PICKXY cleared and its second button
// (OK) enabled by `second` while it waits; enabled again afterwards.
int surf_cmd_menu(int number, int second);
// A pick answer without a position shows the picking menu first; false
// when that is left.
bool surf_cmd_pick_position();
// The picking menu when needed, then the surface picked at PICKXY (0
// none).
int surf_cmd_pick_surface();
// false after a bell and message 102554 (a deleted surface) or 101849 (a
// surface of a hidden part), each with the surface number.
bool surf_cmd_part_usable(int s);
// Store curve k appended by CHAINSCRV (flag 1: a new chain) to a chain
// held in vectors: points, parameters and loop ends (each end the count of
// points up to the loop's last). The chain is rewritten; the result is
// CHAINSCRV's flag (2 when a loop closed).
int chain_store_curve(int k, int flag, std::vector<std::array<float, 3>>& xyz, std::vector<std::array<float, 2>>& uv,
                      std::vector<int>& ends);
// First and last store point of curve k (first > last when empty).
void scrv_span(int k, int& first, int& last);
// Store curve k copied as it stands (CHAINSCRV starting a chain) into a
// model-space loop and a parameter-space loop (u, v, 0).
void store_curve_loop(int k, LoopPts& xyz, LoopPts& uv);
// The distance in the view plane of the pick (x, y) from the segment of
// view-plane points (ax, ay)-(bx, by); negative when the segment does not
// count (the pick lies strictly between neither its x nor its y values, or
// it has no length).
float pick_segment_distance(float x, float y, float ax, float ay, float bx, float by);

// The parts a surface command changed drawn again, their structures
// rebuilt, in the highlight part mode.
void redraw_changed_parts(const std::vector<int>& parts);
