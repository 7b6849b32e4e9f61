// The geometry base: the typed dynamic array and the work buffers of the
// surface fitting.
#pragma once

// Typed growable array: one record type for pointer, int32, double and
// float items, 0-based indices. The array owns its item block only; what
// pointer items point to belongs to whoever stored them.
enum DynKind { DYN_PTR = 0, DYN_INT = 1, DYN_DOUBLE = 2, DYN_FLOAT = 3 };

struct DynArray {
  int kind;       // DynKind, fixed once initialised
  void* data;     // the item block; null exactly while capacity is 0
  int count;      // items in use
  int capacity;   // items the block holds
  int grow_step;  // items added per growth; 0: max(4, min(1024, count / 8))
};

// A new empty record (release with clear_dyn_array, then free()); null
// when out of memory.
DynArray* create_dyn_array(int kind);
void init_dyn_array(DynArray* array, int kind);
// Frees the item block: data null, count and capacity 0; kind and
// grow_step stay. A null array is accepted.
void clear_dyn_array(DynArray* array);
// Sets count to n, growing the block when needed (it never shrinks; n = 0
// frees it). A step other than -1 is stored in grow_step first. n below 0
// changes nothing. Items a growth adds hold no defined value. When the
// block cannot be grown nothing changes.
void resize_dyn_array(DynArray* array, int n, int step);

// Appenders return the new item's index, or -1 (nothing stored) for a null
// array, a block that cannot grow, a null pointer item, or an item of the
// other family (a pointer into a number array or a number into a pointer
// array). Numbers are stored converted to the array's own kind, so an
// accessor never reads or writes past an item.
int append_dyn_array_ptr(DynArray* array, void* item);
int append_dyn_array_int(DynArray* array, int value);
int append_dyn_array_float(DynArray* array, float value);
int append_dyn_array_double(DynArray* array, double value);

int get_dyn_array_count(const DynArray* array);  // -1 for a null array
void* get_dyn_array_ptr(const DynArray* array, int i);  // null out of range
int get_dyn_array_int(const DynArray* array, int i);    // 0 out of range
float get_dyn_array_float(const DynArray* array, int i);  // 0 out of range
double get_dyn_array_double(const DynArray* array, int i);  // 0 out of range

// Overwrite item i when 0 <= i < count; otherwise nothing happens.
void set_dyn_array_ptr(DynArray* array, int i, void* item);
void set_dyn_array_int(DynArray* array, int i, int value);
void set_dyn_array_float(DynArray* array, int i, float value);
void set_dyn_array_double(DynArray* array, int i, double value);

// Insert at i: below count the items from i on move up by one; at or past
// count the array grows to i + 1 items (those between stay unset). Nothing
// happens for i < 0.
void insert_dyn_array_ptr(DynArray* array, int i, void* item);
void insert_dyn_array_int(DynArray* array, int i, int value);
void insert_dyn_array_float(DynArray* array, int i, float value);
void insert_dyn_array_double(DynArray* array, int i, double value);

// Removes item i, moving the items behind it down; nothing happens for i
// outside 0..count - 1.
void remove_dyn_array_item(DynArray* array, int i);

// Work buffers of the geometry base, freed at exit and before a database
// file is loaded.
void free_fit_buffers();
