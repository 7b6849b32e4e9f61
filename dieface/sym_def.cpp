#include "dieface/sym_def.h"

#include <cstdlib>
#include <cstring>

#include "geometry/sym_plane.h"

SymmetryDef* dfe_symmetry = nullptr;
SymmetryDef* dfe_symmetry_copy = nullptr;

void sym_plane_of_def(const SymmetryDef& def, SymPlane& out) {
  std::memset(&out, 0, sizeof out);
  out.side = int(def.side);
  out.z = def.z;
  out.p1[0] = def.x1, out.p1[1] = def.y1;
  out.p2[0] = def.x2, out.p2[1] = def.y2;
  out.defined = 1;
  out.kind = def.plane_kind == 0 ? 0 : def.sym_type == 1 || def.sym_type == 2 ? 2 : def.sym_type == 3 ? 3 : 0;
  std::memcpy(out.outline, def.rect, sizeof out.outline);
}

int def_of_sym_plane(const SymPlane& rec, SymmetryDef& out) {
  if (rec.kind != 2 && rec.kind != 3) return 0;
  std::memset(&out, 0, sizeof out);
  out.side = rec.side == 1 ? 1 : 0;
  out.z = rec.z;
  out.x1 = rec.p1[0], out.y1 = rec.p1[1];
  out.x2 = rec.p2[0], out.y2 = rec.p2[1];
  out.plane_kind = rec.p1[1] == rec.p2[1] ? 1 : rec.p1[0] == rec.p2[0] ? 2 : 3;
  out.sym_type = rec.kind == 3 ? 3 : 2;
  std::memcpy(out.rect, rec.outline, sizeof out.rect);
  return 1;
}

void set_sym_plane(const SymPlane& rec) {
  if (!SYMPLANE) SYMPLANE = static_cast<SymPlane*>(std::malloc(sizeof(SymPlane)));
  if (!SYMPLANEBACKUP) SYMPLANEBACKUP = static_cast<SymPlane*>(std::malloc(sizeof(SymPlane)));
  if (SYMPLANE) *SYMPLANE = rec;
  if (SYMPLANEBACKUP) *SYMPLANEBACKUP = rec;
}

void save_symmetry_def(SymmetryDef* working) {
  if (!working) return;
  if (working != dfe_symmetry) {
    std::free(dfe_symmetry);
    dfe_symmetry = working;
  }
  if (!dfe_symmetry_copy) dfe_symmetry_copy = static_cast<SymmetryDef*>(std::calloc(1, sizeof(SymmetryDef)));
  if (dfe_symmetry_copy) *dfe_symmetry_copy = *working;
  if (working->sym_type == 0) return;
  SymPlane rec;
  sym_plane_of_def(*working, rec);
  // A line that did not move keeps the binder's mark that it was applied.
  if (SYMPLANE && std::memcmp(SYMPLANE->p1, rec.p1, sizeof rec.p1) == 0 &&
      std::memcmp(SYMPLANE->p2, rec.p2, sizeof rec.p2) == 0)
    rec.applied = SYMPLANE->applied;
  set_sym_plane(rec);
}

void hold_sym_plane(SymPlaneHold& hold) {
  static_assert(sizeof hold.words == sizeof(SymPlane), "the hold keeps one record");
  hold.had = SYMPLANE != nullptr;
  hold.had_backup = SYMPLANEBACKUP != nullptr;
  if (SYMPLANE) std::memcpy(hold.words, SYMPLANE, sizeof(SymPlane));
  if (SYMPLANEBACKUP) std::memcpy(hold.backup, SYMPLANEBACKUP, sizeof(SymPlane));
}

void release_sym_plane(const SymPlaneHold& hold) {
  if (!hold.had) {
    free_sym_plane();
    return;
  }
  SymPlane rec;
  std::memcpy(&rec, hold.words, sizeof rec);
  set_sym_plane(rec);
  if (hold.had_backup) std::memcpy(SYMPLANEBACKUP, hold.backup, sizeof(SymPlane));
}
