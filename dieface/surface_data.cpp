#include "dieface/surface_data.h"

#include "model/store.h"
#include "model/surfaces.h"

void init_nurbs_surf_data(NurbsSurfaceData* d) {
  if (d) d->snap = nullptr;
}

void free_nurbs_surf_data(NurbsSurfaceData* d) {
  if (!d) return;
  free_surf_snapshot(d->snap);
  d->snap = nullptr;
}

int load_model_surf_data(NurbsSurfaceData* d, int n) {
  if (!d) return -1;
  free_nurbs_surf_data(d);
  if (n < 1 || n > NSURF) return -1;
  d->snap = snapshot_db_surf(n);
  return d->snap ? 0 : -1;
}

int add_surf_to_model(int part, const NurbsSurfaceData* d, int& index) {
  index = 0;
  if (!d || !d->snap) return -1;
  const int s = add_db_surf_snapshot(part, d->snap);
  if (s < 1) return -1;
  index = s;
  return 1;
}
