// Sample points of a surface's parameter domain for the advancing-front
// mesher: the sorted list of interior sample points, parameter value
// lists, the four-child parameter-domain tree that refines a grid cell by
// size and curvature, and the equal-arc-length parameters of iso-curves.
//
// The interior point list is ordered by u ascending and, among points whose
// u agree within 1e-5, by v ascending; it holds each point once.
#pragma once

#include "geometry/nurbs_eval.h"
#include "mesh/int_list.h"

struct DataPoint {
  float u, v;
  float x, y, z;
  DataPoint* next;
};

struct ParameterValue {
  float value;
  ParameterValue* next;
};

// Corners counter-clockwise from (u1, v1). Children: none, slots 0 and 1
// (split across u), slots 2 and 3 (split across v) or all four. A node
// never owns its corners, except the standalone corner points it made
// when it was split (points outside the trimmed region or on the border of
// the parameter box), which free_domain_tree releases with it.
struct DomainTreeNode {
  DataPoint* corner[4];
  float u1, u2, v1, v2;
  DomainTreeNode* child[4];
  DataPoint* made[5];
};

void init_data_point_list(DataPoint** head);
// 1 when some point lies within 1e-4 of (u, v) in both parameters.
int is_in_data_point_list(DataPoint* head, double u, double v);
void free_data_point_list(DataPoint** head);
DataPoint* creat_data_point(double u, double v, const float* xyz);
// The point at (u, v) (within 1e-5), made and evaluated on surface s when
// absent; null when it cannot be allocated.
DataPoint* insert_into_sorted_data_point_list(const int& s, DataPoint** head, double u, double v);
// The same with the 3-D point given; 1 when done, 0 when out of memory.
int insert_pt_into_sorted_data_point_list(DataPoint** head, double u, double v, const float* xyz);
// The point whose successor lies within 1e-4 of (u, v), or null.
DataPoint* search_previous_point(DataPoint* head, double u, double v);
void delete_from_data_point_list(DataPoint** head, DataPoint* point);

ParameterValue* creat_parameter_value(double value);
void init_parameter_value_list(ParameterValue** head);
void insert_parameter_value(ParameterValue** head, ParameterValue* rec);
int is_in_parameter_value_list(ParameterValue* head, double value);
void free_parameter_value_list(ParameterValue** head);
void free_linked_list(ParameterValue*& head);

DomainTreeNode* creat_tree_node(DataPoint* c0, DataPoint* c1, DataPoint* c2, DataPoint* c3,
                                double u1, double u2, double v1, double v2);
void free_domain_tree(DomainTreeNode** root);

// Trim loops of a surface as the meshers hand them to is_in_trim_region.
struct TrimLoops {
  const float* u;
  const float* v;
  const int* ends;
  int nloop;
  int first;
};

// Refines cell in place (see the mesher's sampling): splits across u, v or
// both wherever an edge is too long or the surface bends too much along
// it, adds the new inside corners to the interior point list and the split
// values to the value lists (counting them). err 1 when memory runs out
// (the tree built so far stays valid for free_domain_tree).
void split_surf_domain(const int& s, SurfNet net, SurfWeights w, BinTable bin, DomainTreeNode* cell,
                       DataPoint** inter_points, int depth, const float& chord_tol,
                       const float& cos_limit, const float& max_size, const float& min_size,
                       const TrimLoops& trim, int trim_flag, ParameterValue** ulist,
                       ParameterValue** vlist, int& nu_count, int& nv_count, int& err);
// 0 none, 1 across u, 2 across v, 3 both.
int get_division_direction(const int& s, SurfNet net, SurfWeights w, BinTable bin,
                           const DomainTreeNode* cell, double chord_tol, double cos_limit,
                           double max_size, double min_size);
int check_edge_division(const int& s, SurfNet net, SurfWeights w, BinTable bin, const DataPoint* a,
                        const DataPoint* b, double chord_tol, double cos_limit, double max_size,
                        double min_size);
// Widens the extremes with the leaf edges and extents of the tree.
void get_max_and_min_distance(const DomainTreeNode* tree, float& max_uedge, float& min_uedge,
                              float& max_vedge, float& min_vedge, float& max_uext,
                              float& min_uext, float& max_vext, float& min_vext);

// Equal-arc-length fractions t[0..n] along v = v_line (u direction, nu
// intervals) and u = u_line (v direction, nv intervals). get_surface_param
// allocates the arrays (the caller frees them with delete[]); err 1 when
// memory runs out (both null). A line of zero length gives the uniform
// fractions.
void get_surface_param(const int& s, double u0, double u1, double v0, double v1, int nu,
                       double v_line, int nv, double u_line, float** u_values, float** v_values,
                       int& err);
void get_2d_surf_parms(const int& s, const float& u0, const float& u1, const float& v0,
                       const float& v1, const int& nu, const float& v_line, const int& nv,
                       const float& u_line, float* u_values, float* v_values, int& err);
