// The collapse of the short side opposite a sharp triangle corner.
#include "geometry/bdy_edge_geom.h"
#include "model/kernel_utils.h"
#include "mesh/pavedclean/paved_clean_passes.h"

void get_triangle_edges_and_angles(const ElemRec* t, float sides[3][3], float lengths[3], float cosines[3],
                                   int& err) {
  err = 0;
  for (int k = 0; k < 3; ++k)
    if (!unit_between(node_xyz(t->nodes[k]), node_xyz(t->nodes[(k + 1) % 3]), sides[k], 1e-4f, &lengths[k])) {
      err = k + 1;
      return;
    }
  cosines[0] = -DOTPROD(sides[2], sides[0]);
  cosines[1] = -DOTPROD(sides[0], sides[1]);
  cosines[2] = -DOTPROD(sides[1], sides[2]);
}

void choose_triangle_edge_collapse(const ElemRec* t, double x, ElemNode*& corner, ElemNode*& keep,
                                   ElemNode*& gone, int& mode) {
  corner = keep = gone = nullptr;
  mode = -1;
  float sides[3][3], lengths[3], cosines[3];
  int err = 0;
  get_triangle_edges_and_angles(t, sides, lengths, cosines, err);
  int c = -1;
  if (err != 0) {
    c = (err - 1 + 2) % 3;
  } else {
    // Effective length of the side opposite each corner (side c + 1).
    float L[3] = {lengths[1], lengths[2], lengths[0]};
    int sharp = 0;
    for (int k = 1; k < 3; ++k)
      if (cosines[k] > cosines[sharp]) sharp = k;
    if (cosines[sharp] > 0.707169f) {
      const int n = (sharp + 1) % 3, p = (sharp + 2) % 3;
      const float* C = node_xyz(t->nodes[sharp]);
      const float h = cosines[n] <= cosines[p] ? closest_point_on_segment(node_xyz(t->nodes[n]), C, node_xyz(t->nodes[p]))
                                               : closest_point_on_segment(node_xyz(t->nodes[p]), C, node_xyz(t->nodes[n]));
      // Side n (opposite the sharp corner) and side p (opposite n).
      if (h < L[sharp]) L[sharp] = h;
      if (h < L[n]) L[n] = h;
    }
    const float xf = static_cast<float>(x);
    float best = 0;
    for (int i = 0; i < 3; ++i) {
      const ElemNode* a = t->nodes[(i + 1) % 3];
      const ElemNode* b = t->nodes[(i + 2) % 3];
      if (a->loop_tag != 0 && b->loop_tag != 0) continue;
      const float co = cosines[i];
      const bool ok = (co >= 0.906308f && L[i] <= 0.77f * xf) || (co >= 0.866025f && L[i] <= 0.75f * xf) ||
                      (co >= 0.819152f && L[i] <= 0.7f * xf) || (co >= 0.766044f && L[i] <= 0.6f * xf) ||
                      (co > 0.707169f && L[i] <= 0.4f * xf);
      if (ok && (c < 0 || co > best)) c = i, best = co;
    }
    if (c < 0) return;
  }
  ElemNode* n = t->nodes[(c + 1) % 3];
  ElemNode* p = t->nodes[(c + 2) % 3];
  if (n->loop_tag == 0 && p->loop_tag == 0) {
    corner = t->nodes[c], keep = n, gone = p, mode = 1;
  } else if (n->loop_tag >= 1 && p->loop_tag == 0) {
    keep = n, gone = p, mode = 0;
  } else if (n->loop_tag == 0 && p->loop_tag >= 1) {
    keep = p, gone = n, mode = 0;
  }
}

void collapse_sharp_triangle_edges(PaveSurface* surf, NodeSlot* table, int count, double x, ElemList* list,
                                   int& err) {
  err = 0;
  for (int i = 0; i < count; ++i) {
    if (!table[i].node || !table[i].elements) continue;
    for (ElemRef* r = table[i].elements; r;) {
      ElemRef* next = r->next;
      if (r->elem && r->elem->count == 3) {
        ElemNode *corner, *keep, *gone;
        int mode;
        choose_triangle_edge_collapse(r->elem, x, corner, keep, gone, mode);
        if (mode >= 0) {
          merge_paver_nodes(surf, table, list, keep, gone, mode, err);
          if (err) return;
          break;
        }
      }
      r = next;
    }
  }
}
