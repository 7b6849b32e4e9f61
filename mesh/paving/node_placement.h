// Placement of a new row node from a front node: one target size away on
// the surface, in a direction that splits or balances the front angle.
#pragma once

// Places a node from front entry k (nodes, u, v lists) of surface ns,
// whose front edges run along the unit (u, v) directions d1, d2 (lengths
// l1, l2) and the unit 3-D directions e1, e2 (lengths L1, L2). The target
// size is the mean edge length, or formed with size_a and size_b by
// size_mode (0 the mean of the three, 1 size_a, 2 size_b; in the adaptive
// mode size_b when count is above 1 and size_b is smaller; capped at
// SEGMAX there). dir_mode 1 splits the front angle by fraction (the reflex
// angle for a node type of 6 or above); otherwise the two angles are
// balanced. step: the start step when step_mode is 1, on return the final
// step. status 0: (u, v) and point hold the placed node; 1: not placed
// (the step cannot be brought into the parameter box, or the point falls
// on the front node).
void PLACENEWNODE(const int& ns, const float* d1, const float& l1, const float* d2, const float& l2,
                  const float* e1, const float& L1, const float* e2, const float& L2, float& step,
                  const float& size_a, const float* ulist, const float* vlist, const int* nodes,
                  const int& k, float& u, float& v, float* point, const int& step_mode, int& status,
                  const int& node_type, const float& fraction, const int& dir_mode,
                  const float& size_b, const int& size_mode, const int& count);
