#include "geometry/interface_conversion.h"

#include <cmath>
#include <cstdlib>

#include "geometry/lcs_table.h"

int ANALCODE = 2;

namespace {

int run_length(int pool, int r, int used) {
  const int n = NIFACE < INTF_MAX ? NIFACE : INTF_MAX;
  if (r < 1 || r > n) return 0;
  const int start = INTFPOS[pool][r];
  const int end = r < n ? INTFPOS[pool][r + 1] : used + 1;
  return start >= 1 && end > start ? end - start : 0;
}

// Word k (1-based) of record r.
float& W(int r, int k) { return IFACEREC[r][k - 1]; }
int code(int r, int k) { return int(W(r, k)); }  // truncation
void set(int r, int k, int v) { W(r, k) = float(v); }
void clear_from(int r, int k) {
  for (int j = k; j <= 100; ++j) W(r, j) = 0.0f;
}

void all_kinds(int kind) {
  for (int i = 1; i <= NLCS && i <= LCS_MAX; ++i) LCSKIND[i] = kind;
}

// Stonewall type words after the maps of the rows below.
int wall_map(int t, const int* from, const int* to, int n) {
  for (int k = 0; k < n; ++k)
    if (t == from[k]) return to[k];
  return t;
}

void from_6_to_2(int r) {
  if (IFACEKIND[r] == 1) {
    const int t = code(r, 1);
    int v = t;
    if (t == 4) v = 5;
    else if (t == 5 || t == 6 || t == 7 || t == 26) v = 13;
    else if (t == 11 || t == 23) v = 3;
    set(r, 1, v);
    clear_from(r, 2);
  } else if (IFACEKIND[r] == 2) {
    static const int f[6] = {0, 4, 5, 6, 7, 20}, t[6] = {0, 4, 5, 7, 6, 3};
    set(r, 9, wall_map(code(r, 9), f, t, 6));
    if (code(r, 7) == 0) set(r, 9, 0);
    else if (code(r, 7) == 1) set(r, 9, 2);
  }
}

void from_2_to_6(int r) {
  if (IFACEKIND[r] == 1) {
    const int t = code(r, 1);
    int v = t;
    if (t == 4) v = 5;
    else if ((t >= 5 && t <= 8) || t == 15 || t == 18 || t == 23) v = 4;
    else if ((t >= 9 && t <= 12) || t == 14 || t == 17 || (t >= 19 && t <= 22)) v = 3;
    else if (t == 13 || t == 16) v = 5;
    set(r, 1, v);
    clear_from(r, 2);
  } else if (IFACEKIND[r] == 2) {
    int t = code(r, 9);
    if (t >= 0 && t <= 3) t = 0;
    else if (t == 6) t = 7;
    else if (t == 7) t = 6;
    set(r, 9, t);
    const int m = code(r, 7);
    if (m >= 1 && m <= 3) set(r, 7, 1);
    if ((m == 2 || m == 3) && IFMSEG(r) > 0) set(r, 9, 20);
    clear_from(r, 10);
  }
}

void from_8_to_2(int r) {
  if (IFACEKIND[r] == 1) {
    const int t = code(r, 1);
    const int w2 = code(r, 2);
    int v = t;
    if (t == 1 || t == 3 || t == 4) v = 3;
    else if (t == 2 || t == 10) v = w2 == 2 ? 6 : 2;
    else if (t == 5 || t == 7) v = w2 == 2 ? 5 : 3;
    else if (t == 6) v = 19;
    else if (t == 8) v = 23;
    set(r, 1, v);
    clear_from(r, 2);
  } else if (IFACEKIND[r] == 2) {
    clear_from(r, 7);
  }
}

void from_2_to_8(int r) {
  if (IFACEKIND[r] == 1) {
    const int t = std::abs(code(r, 1));
    if (t >= 1 && t <= 3) {
      set(r, 1, t == 1 ? 3 : t);
      set(r, 2, 3), set(r, 3, 3);
      if (IFSSEG(r) > 0) set(r, 2, 1);
      if (IFMSEG(r) > 0) set(r, 3, 1);
    } else if (t == 4 || t == 13 || t == 15) {
      set(r, 1, 4), set(r, 2, 3), set(r, 3, 0);
      if (IFSSEG(r) > 0) set(r, 2, 1);
    } else if ((t >= 5 && t <= 12) || t == 14 || (t >= 16 && t <= 22)) {
      set(r, 1, 7), set(r, 2, 3), set(r, 3, 3);
      if (IFSNODE(r) > 0) set(r, 2, 2);
      if (IFMSEG(r) > 0) set(r, 3, 1);
    } else if (t == 23) {
      set(r, 1, 8), set(r, 2, 2), set(r, 3, IFMSEG(r) > 0 ? 1 : 3);
    }
    clear_from(r, 4);
  } else if (IFACEKIND[r] == 2) {
    const int m = code(r, 7), t = code(r, 9);
    clear_from(r, 7);
    set(r, 7, m > 0 ? 1 : 0);
    set(r, 9, t >= 0 && t <= 4 ? 1 : t == 5 ? 2 : t == 6 ? 3 : t == 7 ? 4 : 0);
  }
}

void from_2_to_7(int r) {
  if (IFACEKIND[r] == 1) {
    const int t = code(r, 1);
    if (t == 4) {
      set(r, 1, 1), set(r, 5, 3), set(r, 6, 3);
    } else if ((t >= 5 && t <= 8) || t == 15 || t == 18 || t == 23) {
      set(r, 1, 2), set(r, 5, 3), set(r, 6, 3);
      if (IFSNODE(r) > 0) set(r, 5, 1);
      if (IFMSEG(r) > 0) set(r, 6, 2);
    } else {
      set(r, 1, 2), set(r, 5, 3), set(r, 6, IFSSEG(r) > 0 ? 5 : 3);
      if (IFMSEG(r) > 0) set(r, 5, 1);
    }
    clear_from(r, 7);
  } else if (IFACEKIND[r] == 2) {
    int t = code(r, 9);
    if (t >= 0 && t <= 4) t = 1;
    else if (t == 5) t = 3;
    else if (t == 6) t = 4;
    else if (t == 7) t = 2;
    set(r, 9, t);
    const int m = code(r, 7);
    if (m == 0) set(r, 9, 1);
    else if (m > 0) set(r, 9, 2);
    clear_from(r, 10);
  }
}

void from_7_to_2(int r) {
  if (IFACEKIND[r] == 1) {
    const int t = code(r, 1);
    set(r, 1, t == 1 ? 4 : t == 2 ? 3 : t);
    clear_from(r, 2);
  } else if (IFACEKIND[r] == 2) {
    static const int f[4] = {1, 2, 3, 4}, t[4] = {0, 7, 5, 6};
    set(r, 9, wall_map(code(r, 9), f, t, 4));
    if (code(r, 7) == 1) set(r, 9, 0);
    else if (code(r, 7) == 2) set(r, 9, 1);
    clear_from(r, 10);
  }
}

}  // namespace

int IFSSEG(int r) { return run_length(0, r, INTFL1); }
int IFMSEG(int r) { return INTFFLAG2 > 0 ? run_length(1, r, INTFL1) : 0; }
int IFSNODE(int r) { return r >= 1 && r <= NIFACE && r <= INTF_SLOTS ? CNODCNT[r] : 0; }

void CONVERTIFACES(const int& from) {
  const int to = ANALCODE;
  void (*rec)(int) = nullptr;
  if (to == 2 && from == 1) {
    all_kinds(2);
    return;
  }
  if (to == 2 && from == 6) all_kinds(2), rec = from_6_to_2;
  else if (to == 6 && from == 2) all_kinds(1), rec = from_2_to_6;
  else if (to == 2 && from == 8) {
    for (int i = 1; i <= NLCS && i <= LCS_MAX; ++i)
      if (LCSKIND[i] == 0) LCSKIND[i] = 2;
    rec = from_8_to_2;
  } else if (to == 8 && from == 2) {
    for (int i = 1; i <= NLCS && i <= LCS_MAX; ++i)
      if (LCSKIND[i] == 2) LCSKIND[i] = 0;
    rec = from_2_to_8;
  } else if (to == 7 && from == 2) rec = from_2_to_7;
  else if (to == 2 && from == 7) all_kinds(2), rec = from_7_to_2;
  if (!rec) return;
  const int n = NIFACE < INTF_MAX ? NIFACE : INTF_MAX;
  for (int r = 1; r <= n; ++r) rec(r);
}
