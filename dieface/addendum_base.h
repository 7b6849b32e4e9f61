// Small services of addendum design: float/double copies, the triangle
// area, and appenders of nodes and shells to the model.
#pragma once

void copy_farray_to_darray(const float* in, double* out, int n);
void copy_darray_to_farray(const double* in, float* out, int n);
void copy_farray(const float* in, float* out, int n);
// Area of the triangle of three 3-double points; 0 below 1e-8.
double calc_triangle_area(const double* a, const double* b, const double* c);
// Appends a node (status 1, the next free ID); the new node index, or -1
// when the node table is full.
int append_model_node(const double* p);
// Appends a 3- or 4-node shell of `part` (the current part when below 1);
// the new element count, or -1 when the element table is full.
int append_tria_elem(int n1, int n2, int n3, int part);
int append_quad_elem(int n1, int n2, int n3, int n4, int part);
