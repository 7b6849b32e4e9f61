// Drawing of the finite elements by type code into the open graphics
// structure, with the colours the caller prepared in the colour attribute
// entries (1524 fill, 1525 solid, 1526 line elements, 1528 labels) and the
// display settings (shrink, plate normals, labels, polygon style, shading).
// Kernel routines: every argument by reference; "nodes" is the element's
// node list (record word 3 on), "xyz" the node coordinates, "lab" the
// label option.
#pragma once

#include <vector>

#include "geometry/element_queries.h"  // DRAWELEM, DRAWELEMDB: the single-element dispatch
#include "model/store.h"

// The element being drawn: ID, type, part, number of nodes.
extern int CURELEM[4];
// Solid colour whose material list the shaded solid drawing applied last
// (-1 none).
extern int LASTSOLIDCOL;
// Fill colour whose material list the shaded shell drawing applied last.
extern int LASTFILLCOL;
// 1 while the surface shading draws its faces through the shaded shell and
// solid drawing: shading model 3 then draws no outlines around them.
extern int SURFSHADING;
// Shading normals: facet normal per element index and unit normal per node
// index (3 floats each, index 0 unused), with the count of elements that
// contributed to each node.
extern std::vector<float> ELEMNORMS;
extern std::vector<float> NODENORMS;
extern std::vector<int> NODENCOUNT;

void DRAWELTYPES(int* nodeid, float (*nodxyz)[3], int (*elemrec)[ELEMREC_WORDS]);
void DRAWBEAM(const int* nodes, const float (*xyz)[3], const float* orient, const int& lab);
void DRAWRIGID(const int* nodes, const float (*xyz)[3], const int& n, const int& lab);
void DRAWPLOTEL(const int* nodes, const float (*xyz)[3], const int& n, const int& lab);
void DRAWSHELL(const int* nodes, const float (*xyz)[3], const int& n, const int& lab);
void DRAWSOLID(const int* nodes, const float (*xyz)[3], const int& n, const int& lab);
void DRAWSPRING(const int* nodes, const float (*xyz)[3], const int& n, const int& lab);
void DRAWMASS(const int* nodes, const float (*xyz)[3], const int& lab);
void DRAWCSYS(const float (*xyz)[3], const int& id, const int* nodes);
void DRAWHOSHELL(const int* nodes, const float (*xyz)[3], const int& n, const int& lab);
void DRAWJOINT(const int* nodes, const float (*xyz)[3], const int& kind);
void DRAWBEADEL(int (*elemrec)[ELEMREC_WORDS], const float (*xyz)[3], int& n, const int& e);
void ELEMNORMALS(float (*nodxyz)[3], int (*elemrec)[ELEMREC_WORDS]);
void DRAWDISC(const float* p, const int& fill);

// One shell filled in the current fill colour (colour attribute entry
// 1524, set by set_fill_colour) with the display option 4 the caller set:
// flat, lit with the node normals, or a quadratic shell. The fill flag is
// not read (the callers always fill).
void set_fill_colour(const int& c);
void DRAWSHELLFLAT(const int* nodes, const float (*xyz)[3], const int& nnode, const int& fill);
void DRAWSHELLSHADED(const int* nodes, const float (*xyz)[3], const int& nnode, const int& fill);
void DRAWQUADSHELL(const int* nodes, const float (*xyz)[3], const int& nnode, const int& fill);

// The element table: draws element e (type t) with label option lab; the
// part build (build 1) also draws type 36 as a rigid connection and type
// 34 as a mass; every routine but the coordinate system runs only when its
// type is displayed (TYPESHOWN).
void draw_element_by_type(const float (*xyz)[3], const int (*records)[ELEMREC_WORDS], int e,
                          int lab, bool build);
// Colours part p's elements by its material: colour PARTCAP without one,
// the material's colour while material colours are on, otherwise the
// part's colour when colouring by part.
void set_part_material_colour(int p);
// Section index by which element e of the given part is coloured: the
// element's own section for the types that carry one, else the part's.
int element_section_index(const int (*records)[ELEMREC_WORDS], int e, int part);
// While on, the edges of filled shells are collected and drawn by
// flush_shell_outlines as one batch of lines in colour 15 (the part build
// flushes them at the end of each part, after the part's fills).
void defer_shell_outlines(bool on);
void flush_shell_outlines();
// Model units of k pixels of the view.
float pixel_units(float k);
