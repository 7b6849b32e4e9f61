// Stand-in for the geometry and NURBS base until that subsystem is built.
#pragma once

// Typed growable array. Kinds: 0 pointer, 1 int32, 2 double, 3 float.
// It grows to the larger of the request and capacity + step, a step of 0
// meaning max(4, min(1024, count / 8)).
struct DynArray {
  int kind;
  void* data;
  int count;
  int capacity;
  int step;
};

// A new record (release it with clear_dyn_array, then free()); null when
// out of memory.
DynArray* create_dyn_array(int kind);
void init_dyn_array(DynArray* array, int kind);
// Frees the items' storage; the record stays, what pointer items point to
// is not freed. A null array is accepted.
void clear_dyn_array(DynArray* array);

// Appenders return the new item's index, -1 for a null array, a failed
// allocation or a value of another kind than the array holds (a pointer
// into a number array, a number into a pointer array, a null pointer).
int append_dyn_array_ptr(DynArray* array, void* item);
int append_dyn_array_int(DynArray* array, int value);
int append_dyn_array_float(DynArray* array, float value);
int append_dyn_array_double(DynArray* array, double value);

int get_dyn_array_count(const DynArray* array);  // -1 for a null array
void* get_dyn_array_ptr(const DynArray* array, int i);  // null out of range
int get_dyn_array_int(const DynArray* array, int i);    // 0 out of range
float get_dyn_array_float(const DynArray* array, int i);  // 0 out of range
double get_dyn_array_double(const DynArray* array, int i);  // 0 out of range
void remove_dyn_array_item(DynArray* array, int i);

// Work buffers of the geometry base, freed at exit and before a database
// file is loaded.
void free_fit_buffers();
