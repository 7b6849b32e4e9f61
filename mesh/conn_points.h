// The connected points of the paving mesh driver: existing nodes and
// surface points that the user names before paving, for the boundary to
// use, and the geometric searches behind the picks.
#pragma once

// The picked lists (0-based). Nodes: model node indices. Points: flag -s
// for a point on an edge of surface s, +s for a point inside it, 0 once it
// has been used; position; u, v. Neither list grows past its room: a pick
// beyond it is refused with message 102787 (nodes) or 102788 (points).
constexpr int PICKNODE_CAP = 1000000;  // a node list of the whole model
constexpr int PICKPT_CAP = 20000;
extern int NPICKNODE, PICKNODES[PICKNODE_CAP];
extern int NPICKPT, PICKPTFLAG[PICKPT_CAP];
extern float PICKPTXYZ[PICKPT_CAP][3], PICKPTU[PICKPT_CAP], PICKPTV[PICKPT_CAP];
// Model points the automatic search looks at, at most.
constexpr int MODELPT_CAP = 10000;

// The picking conversation (screen menu 20014) over the n selected
// surfaces of SELSURF with their boxes in SFBOX(1..n): fills the picked
// lists; all_nodes 1 when the user asked for every node inside the
// selection box; cancel 1 (both lists empty) when the user cancelled.
void PICKCONNPTS(const int& n, int& all_nodes, int& cancel);

// Heap sorts ascending by x: index list idx[0..count-1] by pts[idx][0];
// the picked points with their u, v and flags.
void HEAPSORTX(const int& count, int* idx, const float (*pts)[3]);
void SORTPICKPTS(const int& count, float (*pts)[3], float* u, float* v, int* flags);

// The boundary point of surface s nearest to p: status 0 with the point
// and its u, v; 1 when the boundary lies farther than tol. draw 1 marks it.
void BDYCLOSEPT(const int& s, const float* p, float* nearest, float& u, float& v, int& status, const float& tol,
                const int& draw);
// The same in the view plane, for the cursor position (x, y); always
// marked. status 1 only for a surface below 1 (or one without boundary).
void BDYCLOSEPTXY(const int& s, const float& x, const float& y, float* nearest, float& u, float& v, int& status);

// The surface of list[0..n-1] under the cursor (x, y): the one whose
// projected boundary lies nearest and whose outline holds the cursor (0
// none, after a bell and message 102551 or 102557); highlighted unless
// nohighlight is 1.
void PICKSURFXY(int& picked, const float& x, const float& y, const int& nohighlight, const int& n, const int* list);

// The model points pts[idx[0..count-1]] (sorted by x, used entries marked
// by idx -1) taken onto the n selected surfaces within tol: an edge point
// when the boundary lies within 1, else an inside point when the surface
// lies within tol. found: the number taken.
void PROJPTSSURFS(const float (*pts)[3], const int& n, int* idx, const int& count, int& found, const float& tol);

// After surface s is paved (new nodes first..NNODE, element size h): each
// point picked inside s pulls the nearest interior new node onto itself
// when it is near enough, and is used up.
void SNAPPICKPTS(const int& s, const int& first, const float& h);
