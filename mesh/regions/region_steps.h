// The four-sided region mesher and the steps it carries out on its
// working boundary: a closed chain indexed by position from 1 (position
// nbn + 1 repeats position 1) with four corners.
#pragma once

#include <vector>

struct RegionChain {
  int nbn = 0;
  std::vector<int> node, type;
  std::vector<float> u, v, a, b;  // a, b: the front's two values per node, carried along
  int ncnpt[5] = {0, 0, 0, 0, 0};
  int ncorner = 0;
  void resize(int n) {
    node.assign(n + 2, 0), type.assign(n + 2, 0);
    u.assign(n + 2, 0), v.assign(n + 2, 0), a.assign(n + 2, 0), b.assign(n + 2, 0);
  }
};

// Meshes the closed region istart..iend (iend repeating istart) of the
// front arrays with quads when it has four corners; hands the rest back
// into the arrays (handback 1) when it stops being four-sided. meshflg
// above 0 when a step failed.
void surf4lmesh(const int& ns, const int& istart, const int& iend, int* nodes, float* u, float* v, float* a,
                float* b, int* type, const float* sizes, const int& uniform, const int& part, int& nqflg,
                const int& nbase, int& handback, int& meshflg);

// The transition steps (each sets stop when it cannot carry out its step).
void NEWROWMESH(const int& ns, RegionChain& w, const int& nbin, const int& nlast, const int& n1, const float& u1,
                const float& v1, const int& n2, const float& u2, const float& v2, const int& nsem,
                const int& nseflg, const float& size, const int& part, const int& nqflg, RegionChain& next,
                int& meshflg, int& stop);
void CONNERBEND(const int& ns, RegionChain& w, const int& nside, const int& nsem1, const int& nsem2,
                const float& size, const int& part, const int& nqflg, int& meshflg, int& stop);
void SIDEBEND(const int& ns, RegionChain& w, const int& nside, const int& nbtyp, const float& size, const int& part,
              const int& nqflg, const int& nbase, RegionChain& next, int& meshflg, int& stop);
void DIMOND(const int& ns, RegionChain& w, const int& nside, const int& count, const float& size, const int& part,
            const int& nqflg, RegionChain& next, int& meshflg, int& stop);
void BENDFINAL(const int& ns, RegionChain& w, const int& nside, const float& size, const int& part,
               const int& nqflg, int& meshflg, int& stop);
// Writes the working boundary back into the front arrays from istart.
void RETURNLOOP(RegionChain& w, const int& istart, int& iend, int* nodes, float* u, float* v, int& handback);
void SIBYSIMESH(const int& ns, RegionChain& w, const float& size, const int& part, const int& nqflg, int& meshflg,
                int& stop);
void ONEONEONEMESH(const int& ns, RegionChain& w, const float& size, const int& part, const int& nqflg,
                   int& meshflg, int& stop);
void ONEONEMESH(const int& ns, RegionChain& w, const float& size, const int& part, const int& nqflg, int& meshflg,
                int& stop);
void CUT221MESH(const int& ns, RegionChain& w, const float& size, const int& part, const int& nqflg, int& meshflg,
                int& stop);
