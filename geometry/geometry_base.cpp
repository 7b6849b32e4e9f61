// Stand-in for the geometry and NURBS base until that subsystem is built.
#include "geometry/geometry_base.h"

#include <cstdlib>
#include <cstring>

namespace {

size_t item_size(int kind) {
  switch (kind) {
    case 0: return sizeof(void*);
    case 1: return sizeof(int);
    case 2: return sizeof(double);
    case 3: return sizeof(float);
    default: return 0;
  }
}

// Room for one more item; false when the kind is unknown or memory is out.
bool make_room(DynArray* a) {
  size_t size = item_size(a->kind);
  if (size == 0) return false;
  if (a->count < a->capacity) return true;
  int step = a->step;
  if (step <= 0) {
    step = a->count / 8;
    if (step > 1024) step = 1024;
    if (step < 4) step = 4;
  }
  int wanted = a->count + 1;
  int grown = a->capacity + step;
  int capacity = grown > wanted ? grown : wanted;
  void* data = std::realloc(a->data, size_t(capacity) * size);
  if (!data) return false;
  a->data = data;
  a->capacity = capacity;
  return true;
}

template <typename T>
int append_number(DynArray* a, T value) {
  if (!a || a->kind == 0 || !make_room(a)) return -1;
  switch (a->kind) {
    case 1: static_cast<int*>(a->data)[a->count] = int(value); break;
    case 2: static_cast<double*>(a->data)[a->count] = double(value); break;
    case 3: static_cast<float*>(a->data)[a->count] = float(value); break;
  }
  return a->count++;
}

template <typename T>
T get_number(const DynArray* a, int i) {
  if (!a || i < 0 || i >= a->count) return T(0);
  switch (a->kind) {
    case 1: return T(static_cast<const int*>(a->data)[i]);
    case 2: return T(static_cast<const double*>(a->data)[i]);
    case 3: return T(static_cast<const float*>(a->data)[i]);
    default: return T(0);
  }
}

}  // namespace

DynArray* create_dyn_array(int kind) {
  auto* a = static_cast<DynArray*>(std::malloc(sizeof(DynArray)));
  if (a) init_dyn_array(a, kind);
  return a;
}

void init_dyn_array(DynArray* a, int kind) {
  if (!a) return;
  a->kind = kind;
  a->data = nullptr;
  a->count = 0;
  a->capacity = 0;
  a->step = 0;
}

void clear_dyn_array(DynArray* a) {
  if (!a) return;
  std::free(a->data);
  a->data = nullptr;
  a->count = 0;
  a->capacity = 0;
}

int append_dyn_array_ptr(DynArray* a, void* item) {
  if (!a || !item || a->kind != 0 || !make_room(a)) return -1;
  static_cast<void**>(a->data)[a->count] = item;
  return a->count++;
}

int append_dyn_array_int(DynArray* a, int value) { return append_number(a, value); }
int append_dyn_array_float(DynArray* a, float value) { return append_number(a, value); }
int append_dyn_array_double(DynArray* a, double value) { return append_number(a, value); }

int get_dyn_array_count(const DynArray* a) { return a ? a->count : -1; }

void* get_dyn_array_ptr(const DynArray* a, int i) {
  if (!a || a->kind != 0 || i < 0 || i >= a->count) return nullptr;
  return static_cast<void* const*>(a->data)[i];
}

int get_dyn_array_int(const DynArray* a, int i) { return get_number<int>(a, i); }
float get_dyn_array_float(const DynArray* a, int i) { return get_number<float>(a, i); }
double get_dyn_array_double(const DynArray* a, int i) { return get_number<double>(a, i); }

void remove_dyn_array_item(DynArray* a, int i) {
  if (!a || i < 0 || i >= a->count) return;
  size_t size = item_size(a->kind);
  char* base = static_cast<char*>(a->data);
  std::memmove(base + size_t(i) * size, base + size_t(i + 1) * size,
               size_t(a->count - i - 1) * size);
  --a->count;
}

void free_fit_buffers() {}
