// Access layer on the line table: line i owns the points after the last
// point of line i-1 up to IDIV1000(LINEPK[i]); its part is IMOD1000 of it
// (0 deleted). Point lists are consecutive x, y, z floats.
#pragma once

struct DynArray;

int get_line_part(int a);
int get_line_part2(int a);
void set_line_part(int a, int part);
int get_line_id(int a);
int find_line_by_id(int id);
int set_line_count(int n);
int get_line_pt_total();
int set_line_pt_total(int n);
int get_line_pt_count(int a);
int get_line_pt_range(int a, int& first, int& last);
int get_line_pt_range2(int a, int& first, int& last);
int get_line_pt_xyz(int i, float* out);
void get_line_end_pts(int a, float* first, float* last);
int copy_line_pts(int a, float* out);
int set_line_pts(int a, const float* points);
int get_line_length(int a, float& length);
void reverse_line(int a);
int count_part_lines(int p);
int list_part_lines(DynArray* list, int p);
// Appends a line of n points to part p: the new NLINE, or -1 (message
// 102046 when the line table is full, 101985 when the points do not fit;
// no message for n <= 0 or a part outside 1..NPART). Draw modes above 0
// are for the model display and are not drawn here yet.
int add_line(int p, int n, const float* points, int draw_mode);
void delete_line(int a, int compact);
void chain_part_lines(const int& a, int* out, int& count);
