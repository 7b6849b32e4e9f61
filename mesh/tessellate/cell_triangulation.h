// Shell triangles of one cut cell from its polygons (CellPolygons of
// tess_records.h): a triangle or quadrilateral directly, anything larger,
// a polygon with holes and each of several separate polygons by the
// constrained planar Delaunay triangulation in normalised parameter
// coordinates with the 3-D diagonal swap passes. Only the node numbers the
// points carry are used; triangles are appended clockwise in (u, v).
// Status 0 success, 1 failure (element store full, memory, a triangulation
// that refused a polygon or a swap, a polygon beyond the buffers).
#pragma once

// Polygons of one cell: npoint points (node, u, v), npoly polygons ending
// at ends[k] (closing point included), separate 1 when each polygon is an
// outer one of its own, else the first is outer and the rest its holes.
// u and v are normalised in place.
void tesellate_trimmed_cell(const int* type, const int* part, int npoint, const int* node, float* u, float* v,
                            int npoly, const int* ends, int separate, int& status);
// Two triangles from the first four points, split at the flattest corner.
void triangulate_quadrilateral(const int& type, const int& part, const float* u, const float* v, const int* node,
                               int& status);
// The polygon of the first n points (closing point included).
void triangulate_single_polygon(const int& part, int n, float* u, float* v, const int* node, int& status);
void triangulate_polygon_with_holes(const int& part, int npoly, const int* ends, const int* node, float* u,
                                    float* v, int& status);

void get_polygon_uv_range(int n, const float* u, const float* v, float& umin, float& umax, float& vmin,
                          float& vmax);
// (u, v) -> ((u - umin) / L, (v - vmin) / L), L the larger extent; nothing
// when L is 0.
void normalize_polygon_uv(int n, float* u, float* v, float umin, float umax, float vmin, float vmax);
void get_polygons_uv_range(int npoly, const int* ends, const float* u, const float* v, float& umin, float& umax,
                           float& vmin, float& vmax);
void normalize_polygons_uv(int npoly, const int* ends, float* u, float* v, float umin, float umax, float vmin,
                           float vmax);
