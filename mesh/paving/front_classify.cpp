#include "mesh/paving/front_classify.h"

#include <cmath>
#include <cstdio>

#include "edit/axis_frames.h"
#include "geometry/nurbs_eval.h"
#include "mesh/afront_records.h"
#include "mesh/paving/node_balance.h"
#include "mesh/paving/node_services.h"
#include "mesh/paving/paving_data.h"
#include "mesh/plane_crossings.h"
#include "model/kernel_utils.h"

namespace {

constexpr float COS40 = 0.7660443f, COS150 = -0.8660254f, COS145 = -0.8191519f;
constexpr float NEEDLE = 0.9986295f;  // cosine of 3 degrees

bool corner34(int t) { return t == 3 || t == 4; }

int raw_type(float c, float s) {
  if (s >= 0.0f) {
    if (c >= COS40) return 1;
    if (c >= 0.5f) return 2;
    if (c > -0.5f) return 3;
    if (c > COS145) return 4;
    return 5;
  }
  if (c <= COS145) return 5;
  if (c <= -0.5f) return 6;
  if (c <= 0.5f) return 7;
  if (c <= COS40) return 8;
  return 9;
}

// Moves the entry from position `from` to `to` (node, u, v).
void move_entry(int* nodes, float* u, float* v, int from, int to) {
  nodes[to] = nodes[from];
  u[to] = u[from];
  v[to] = v[from];
}

// Removes position k by moving the later entries down by one.
void cut_entry(int* nodes, float* u, float* v, int k, int& last) {
  for (int i = k; i < last; ++i) move_entry(nodes, u, v, i + 1, i);
  --last;
}

// Packs the entries first..last whose type is not -1; returns the count.
int pack_kept(int* nodes, float* u, float* v, int* type, int first, int& last) {
  int w = first;
  for (int k = first; k <= last; ++k) {
    if (type[k] == -1) continue;
    move_entry(nodes, u, v, k, w);
    type[w] = 0;
    ++w;
  }
  for (int k = w; k <= last; ++k) type[k] = 0;
  last = w - 1;
  return w - first;
}

// A line of one or two entries: both corners of type 3 with cosine 1.
void small_line(float* u, float* v, int* type, float* cosl, float* seguv, int first, int count) {
  for (int k = first; k < first + count; ++k) {
    type[k] = 3;
    cosl[k] = 1.0f;
    seguv[k] = 0.0f;
    SEGL3D[k] = 0.0f;
  }
  if (count == 2) {
    const float du = u[first + 1] - u[first], dv = v[first + 1] - v[first];
    float d = std::sqrt(du * du + dv * dv);
    if (d < 1e-6f) d = 0.0f;
    seguv[first] = seguv[first + 1] = d;
  }
}

// Removes repeated nodes and zero-width spikes (when drop is false) or the
// entries of dropped nodes (drop true). Returns the number left; with one
// or two left the line is already finished.
int clean_entries(int* nodes, const int& first, int& last, float* u, float* v, int* type,
                  float* cosl, float* seguv, bool drop) {
  const int n = last - first + 1;
  for (int k = first; k <= last; ++k) type[k] = 0;
  if (drop) {
    for (int k = first; k <= last; ++k) {
      const int nd = nodes[k];
      if (nd >= 1 && nd <= NODE_SLOTS && NDMARK[nd] == -1) type[k] = -1;
    }
  } else {
    auto step = [&](int k, int dir) {
      for (int i = 1; i < n; ++i) {
        const int j = first + ((k - first + dir * i) % n + n) % n;
        if (type[j] != -1) return j;
      }
      return k;
    };
    for (int k = first; k <= last; ++k) {
      if (type[k] == -1) continue;
      const int p = step(k, -1), q = step(k, 1);
      if (p == k) break;  // the only entry left
      if (p == q) break;  // two entries left
      if (nodes[p] == nodes[q]) {
        type[k] = -1;
        type[p] = -1;
      } else if (nodes[k] == nodes[p] || nodes[k] == nodes[q]) {
        type[k] = -1;
      }
    }
  }
  const int left = pack_kept(nodes, u, v, type, first, last);
  if (left <= 2 && left >= 1) small_line(u, v, type, cosl, seguv, first, left);
  return left;
}

}  // namespace

void CLASSIFYLINE(int* nodes, const int& first, int& last, float* u, float* v, int* type,
                  float* cosl, float* seguv, int& seam, const float (*xyz)[3], const float& size,
                  const int& loopflag, const int& ns, const int& mode, float& longest,
                  float& total) {
  const float L = ADAPTSIZE == 1 ? sizemax : 3.0f * size;
  const float S = ADAPTSIZE == 1 ? smin : 0.05f * size;
  longest = -100.0f;
  seam = 0;
  if (last < first) return;
  if (clean_entries(nodes, first, last, u, v, type, cosl, seguv, false) <= 2) return;
  if (clean_entries(nodes, first, last, u, v, type, cosl, seguv, true) <= 2) return;

  const float total_in = total;
restart:
  seam = 0;
  total = total_in;
  longest = -100.0f;
  for (int k = first; k <= last; ++k) type[k] = 0;
  for (int k = first; k <= last; ++k) {
    const int p = k == first ? last : k - 1;
    const int n = k == last ? first : k + 1;
    // Directions in the parameter plane.
    float dp[2] = {u[p] - u[k], v[p] - v[k]}, dn[2] = {u[n] - u[k], v[n] - v[k]};
    int st = 0;
    float len = 0.0f, tol = 1e-6f;
    UNITVEC2(dp, st, len, tol);
    UNITVEC2(dn, st, len, tol);
    seguv[k] = st == 1 ? len : 0.0f;
    // Edges in space.
    const float* P = xyz[nodes[k]];
    float e1[3], e2[3];
    for (int i = 0; i < 3; ++i) {
      e1[i] = xyz[nodes[p]][i] - P[i];
      e2[i] = xyz[nodes[n]][i] - P[i];
    }
    int s1 = 0, s2 = 0;
    float l1 = 0.0f, l2 = 0.0f;
    UNITVEC(e1, s1, l1);
    UNITVEC(e2, s2, l2);
    const float raw2 = s2 == 1 ? l2 : std::sqrt(l2 < 0.0f ? 0.0f : l2);
    SEGL3D[k] = s2 == 1 ? l2 : 0.0f;
    if (raw2 > longest) longest = raw2;
    total += raw2;
    float nrm[3] = {0.0f, 0.0f, 1.0f};
    int nst = 1;
    const int option = 0;
    SURFNORMUV(ns, u[k], v[k], P, nrm, nst, option);
    float c = DOTPROD(e1, e2);
    float s = 0.0f;
    if (nst != 0) {
      // No normal: the turn of the parameter-plane directions.
      s = dn[0] * dp[1] - dn[1] * dp[0];
    } else {
      float w[3];
      CROSSPROD(e2, e1, w);
      int ws = 0;
      float wl = 0.0f;
      UNITVEC(w, ws, wl);
      s = ws == 1 ? DOTPROD(w, nrm) : 0.0f;
      if (std::fabs(s) < 0.9f && c > COS150) {
        float a[3], b[3];
        const float da = DOTPROD(e1, nrm), db = DOTPROD(e2, nrm);
        for (int i = 0; i < 3; ++i) {
          a[i] = e1[i] - da * nrm[i];
          b[i] = e2[i] - db * nrm[i];
        }
        int sa = 0, sb = 0;
        float la = 0.0f, lb = 0.0f;
        UNITVEC(a, sa, la);
        UNITVEC(b, sb, lb);
        if (sa == 1 && sb == 1) {
          c = DOTPROD(a, b);
          l1 = la;
          l2 = lb;
        }
      }
    }
    if (c > 1.0f) c = 1.0f;
    if (c < -1.0f) c = -1.0f;
    cosl[k] = c;
    type[k] = raw_type(c, s);

    // Two side nodes in a row that both turn by 30 degrees or more: the
    // sharper one is a flat corner.
    bool rule4 = type[k] == 4;
    if (type[k] == 5 && k != first && type[p] == 5 && c > COS150 && cosl[p] > COS150) {
      if (c > cosl[p]) {
        type[k] = 4;
        rule4 = true;
      } else {
        type[p] = 4;
      }
    }
    if (rule4) {
      if (s1 == 1 && s2 == 1) {
        if (l1 + l2 > L) type[k] = 5;
      } else if (k == last && type[first] == 4) {
        type[k] = 5;
      } else if (type[p] == 4) {
        if (std::fabs(cosl[p]) > std::fabs(c))
          type[p] = 5;
        else
          type[k] = 5;
      }
    }
    // A flat corner between two corners is a side node.
    if (k >= first + 2 && type[k - 1] == 4 && corner34(type[k]) && corner34(type[k - 2]))
      type[k - 1] = 5;
    if (k == last && last - first + 1 >= 3) {
      if (corner34(type[k - 1]) && type[k] == 4 && corner34(type[first]))
        type[k] = 5;
      else if (corner34(type[k]) && type[first] == 4 && corner34(type[first + 1]))
        type[first] = 5;
    }
    if (type[k] == 1 || type[k] == 2 || type[k] == 9) {
      if (mode == 1 && type[k] == 1 && c > NEEDLE) {
        // A needle: cut it out, and its far side too when the spike closes.
        float gap = 0.0f;
        DIST3D(xyz[nodes[p]], xyz[nodes[n]], gap);
        const bool close = gap < S;
        cut_entry(nodes, u, v, k, last);
        if (close && last >= first) {
          const int nn = k > last ? first : k;
          cut_entry(nodes, u, v, nn, last);
        }
        const int left = last - first + 1;
        if (left <= 2) {
          if (left >= 1) small_line(u, v, type, cosl, seguv, first, left);
          seam = 0;
          total = total_in;
          longest = -100.0f;
          return;
        }
        goto restart;
      }
      seam = 1;
    }
  }

  if (loopflag > 0) {
    const int n = last - first + 1;
    int run = 0;
    for (int i = 0; i <= n; ++i) {
      const int k = first + i % n;
      const int t = type[k];
      if (t == 5) {
        ++run;
      } else if (t == 4) {
        if (run == 1) {
          const int e = first + ((k - first - 2) % n + n) % n;
          if (e != k && type[e] != 3) {
            if (cosl[k] >= cosl[e])
              type[e] = 5;
            else
              type[k] = 5;
          }
        } else if (run >= 2) {
          run = 0;
        }
      } else {
        run = 0;
      }
    }
  }
  if (PAVEDEBUG == 1) std::printf(" classify line first,last,seam %d %d %d\n", first, last, seam);
  ROTATELINE(nodes, first, last, u, v, type, cosl, seguv);
}

void ROTATELINE(int* nodes, const int& first, const int& last, float* u, float* v, int* type,
                float* cosl, float* seguv) {
  if (last <= first || type[first] <= 4) return;
  int j = 0;
  for (int k = first + 1; k <= last && j == 0; ++k)
    if (type[k] <= 4) j = k;
  if (j == 0 && type[first] == 5)
    for (int k = first + 1; k <= last && j == 0; ++k)
      if (type[k] >= 6) j = k;
  if (j == 0) return;
  const int n = last + 1;
  void* tmp[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  for (auto& t : tmp) {
    int err = 0;
    allocate_work_array(t, n, err);
    if (err != 0 || t == nullptr) {
      for (auto& f : tmp)
        if (f != nullptr) free_work_array(f);
      return;
    }
  }
  int* tn = static_cast<int*>(tmp[0]);
  float* tu = static_cast<float*>(tmp[1]);
  float* tv = static_cast<float*>(tmp[2]);
  int* tt = static_cast<int*>(tmp[3]);
  float* tc = static_cast<float*>(tmp[4]);
  float* ts = static_cast<float*>(tmp[5]);
  int w = 0;
  auto take = [&](int k) {
    tn[w] = nodes[k], tu[w] = u[k], tv[w] = v[k], tt[w] = type[k], tc[w] = cosl[k], ts[w] = seguv[k];
    ++w;
  };
  for (int k = j; k <= last; ++k) take(k);
  for (int k = first; k < j; ++k) take(k);
  for (int i = 0; i < w; ++i) {
    const int k = first + i;
    nodes[k] = tn[i], u[k] = tu[i], v[k] = tv[i], type[k] = tt[i], cosl[k] = tc[i], seguv[k] = ts[i];
  }
  for (auto& f : tmp) free_work_array(f);
}

void RELAXNEWNODE(const int& ns, const int& r, const int& s, const int* ncnod, float* ncu, float* ncv,
                  const int& nb0, const int& nbn2, const int& mode, const int& n) {
  const int f = nbn2, g = nb0;
  if (f < g + 1) return;
  int t = 0, a = 0, b = 0;  // the entry moved and the nodes either side
  if (mode == 0) {
    t = f - 1;
    a = ncnod[f];
    b = f == g + 1 ? n : ncnod[f - 2];
    if (b <= 0) return;
  } else if (mode == 1 && r == s) {
    t = f, a = ncnod[g], b = ncnod[f - 1];
  } else {
    t = g, a = ncnod[g + 1], b = ncnod[f];
  }
  const int node = ncnod[t];
  if (node <= NUMN0) return;
  if (ns >= 1 && CURSURF.surf != ns) LOADCURSURF(ns);
  BALANCENODE(a, node, b);
  int st = 0;
  GETNODEUV(node, ncu[t], ncv[t], st);
}
