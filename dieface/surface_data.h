// A model surface read whole into a record of its own and added back to
// the model as a new surface: the copies that surface fitting and the
// symmetric copies make.
#pragma once

struct SurfSnapshot;

// The stored form of one surface: its record, header, reals, control
// points and loops (a snapshot of the store).
struct NurbsSurfaceData {
  SurfSnapshot* snap;
};

void init_nurbs_surf_data(NurbsSurfaceData* d);
void free_nurbs_surf_data(NurbsSurfaceData* d);
// Fills the record from model surface n (what it held is released): 0, or
// -1 for an invalid index or no memory (the record is then empty).
int load_model_surf_data(NurbsSurfaceData* d, int n);
// Appends the surface to the model's tables as a surface of `part`:
// index the new surface; 1, or -1 (index 0) for an empty record or a part
// below 1, and after message 101013 or 101015 when the store is full.
int add_surf_to_model(int part, const NurbsSurfaceData* d, int& index);
