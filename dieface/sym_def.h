// The die's symmetry definition: a vertical plane given by a line in the
// global x-y plane and the kind of symmetry it stands for. The die
// preparation edits a working copy and saves it here; the geometry layer's
// symmetry plane record (geometry/sym_plane.h), which the mirrored copies
// and the node alignment read and the database file carries, is set from
// the saved definition.
#pragma once

struct SymPlane;

struct SymmetryDef {
  unsigned side;      // 1 when the left side is kept, else 0
  float z;            // mean z of the die nodes: the height of the drawn plane
  float x1, y1;       // first point of the symmetry line
  float x2, y2;       // second point
  int plane_kind;     // 0 none, 1 XZ plane, 2 YZ plane, 3 vertical plane through both points
  int sym_type;       // 0 no symmetry, 1 plane with a kept side, 2 mirror plane, 3 two mirror planes
  float rect[8];      // corners (x, y) of the drawn plane, counter-clockwise
};

// The saved definition (null until one is saved) and a second copy of it.
extern SymmetryDef* dfe_symmetry;
extern SymmetryDef* dfe_symmetry_copy;

// Makes the working record (heap, std::calloc) the saved one: the old one
// is freed, the copy overwritten, and the geometry layer's symmetry plane
// set from it unless its symmetry type is 0 (a geometry record read with
// the model stays until a plane is defined). The saved record itself is
// saved again (copy and geometry record follow its edits); nothing for a
// null record.
void save_symmetry_def(SymmetryDef* working);
// The geometry layer's record for a definition: kind 2 (one plane) for
// symmetry types 1 and 2, kind 3 (two planes) for type 3, 0 otherwise;
// P1, P2, z, side and outline copied, defined 1.
void sym_plane_of_def(const SymmetryDef& def, SymPlane& out);
// The definition that a geometry record of kind 2 or 3 stands for
// (symmetry type 2 or 3; the plane kind from the line: XZ when it runs
// along x, YZ along y, else through both points): 1, or 0 for another kind.
int def_of_sym_plane(const SymPlane& rec, SymmetryDef& out);
// Makes the geometry layer's current record (and its backup) a copy of
// out, allocating them when missing.
void set_sym_plane(const SymPlane& rec);
// The geometry layer's current record for the time of one operation.
struct SymPlaneHold {
  bool had = false, had_backup = false;
  unsigned char words[68] = {}, backup[68] = {};
};
void hold_sym_plane(SymPlaneHold& hold);
void release_sym_plane(const SymPlaneHold& hold);
