// The split, repair and improvement passes over the elements a paving run
// has just made, judged by the quality limits QLIMIT.
#pragma once

// The judgement of element e against QLIMIT: 0 good (or not a live 3- or
// 4-node shell), 1 a corner or edge beyond a limit, 2 a quad with a reflex
// corner or one above the largest quad angle (to be split).
int judge_new_elem(int e);

// Per surface s, right after its paving pass (its node lists in step):
// every element of first..last beyond a limit is repaired by the element
// clean-up (a quad too wide split into two triangles; needle corners and
// short diagonals collapsed, the nodes around smoothed, except with
// keep_shape 1 after fillet or equilateral closing). Nodes of earlier runs
// and the boundary stay. IMPRSTATS: word 1 elements judged, 2 beyond a
// limit, 3 split, 4 repaired.
void split_repair_new_elems(const int& s, const int& first, const int& last, const int& keep_shape);

// Over all new elements first..last after the surface loop: each quad too
// wide or reflex is split into two triangles at that corner; then the
// elements are judged by QCRIT into the summary record QSTATS (word k in
// QSTATS[k - 1]: 1 elements, 2 quadrilaterals, 3 triangles, 4 failing a
// limit, ...).
void improve_new_elems(const int& first, const int& last);
