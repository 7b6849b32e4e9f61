// The geometry base: the typed dynamic array and the work buffers of the
// surface fitting.
#include "geometry/geometry_base.h"

#include <cstdlib>
#include <cstring>

namespace {

std::size_t item_size(int kind) {
  switch (kind) {
    case DYN_PTR: return sizeof(void*);
    case DYN_INT: return sizeof(int);
    case DYN_DOUBLE: return sizeof(double);
    case DYN_FLOAT: return sizeof(float);
    default: return 0;
  }
}

bool is_number_kind(int kind) { return kind == DYN_INT || kind == DYN_DOUBLE || kind == DYN_FLOAT; }

// Count n, the block grown as needed: false (nothing changed) when the
// kind is unknown or the block cannot be had.
bool resize(DynArray* a, int n) {
  const std::size_t size = item_size(a->kind);
  if (size == 0 || n < 0) return false;
  if (n == 0) {
    std::free(a->data);
    a->data = nullptr;
    a->count = a->capacity = 0;
    return true;
  }
  if (!a->data) {
    void* block = std::malloc(std::size_t(n) * size);
    if (!block) return false;
    a->data = block;
    a->capacity = a->count = n;
    return true;
  }
  if (n <= a->capacity) {
    a->count = n;
    return true;
  }
  int step = a->grow_step;
  if (step == 0) {
    step = a->count / 8;
    if (step > 1024) step = 1024;
    if (step < 4) step = 4;
  }
  const long long grown = static_cast<long long>(a->capacity) + step;
  const long long capacity = grown > n ? grown : n;
  if (capacity > 0x7fffffffLL) return false;
  void* block = std::malloc(std::size_t(capacity) * size);
  if (!block) return false;
  std::memcpy(block, a->data, std::size_t(a->count) * size);
  std::free(a->data);
  a->data = block;
  a->capacity = int(capacity);
  a->count = n;
  return true;
}

template <typename T>
void put_number(DynArray* a, int i, T value) {
  switch (a->kind) {
    case DYN_INT: static_cast<int*>(a->data)[i] = int(value); break;
    case DYN_DOUBLE: static_cast<double*>(a->data)[i] = double(value); break;
    case DYN_FLOAT: static_cast<float*>(a->data)[i] = float(value); break;
  }
}

template <typename T>
int append_number(DynArray* a, T value) {
  if (!a || !is_number_kind(a->kind)) return -1;
  const int i = a->count;
  if (!resize(a, i + 1)) return -1;
  put_number(a, i, value);
  return i;
}

template <typename T>
T get_number(const DynArray* a, int i) {
  if (!a || i < 0 || i >= a->count) return T(0);
  switch (a->kind) {
    case DYN_INT: return T(static_cast<const int*>(a->data)[i]);
    case DYN_DOUBLE: return T(static_cast<const double*>(a->data)[i]);
    case DYN_FLOAT: return T(static_cast<const float*>(a->data)[i]);
    default: return T(0);
  }
}

template <typename T>
void set_number(DynArray* a, int i, T value) {
  if (!a || !is_number_kind(a->kind) || i < 0 || i >= a->count) return;
  put_number(a, i, value);
}

// Makes item i free for an insertion: true when it is.
bool open_slot(DynArray* a, int i) {
  if (!a || i < 0) return false;
  const int old = a->count;
  if (i >= old) return resize(a, i + 1);
  if (!resize(a, old + 1)) return false;
  const std::size_t size = item_size(a->kind);
  char* base = static_cast<char*>(a->data);
  std::memmove(base + std::size_t(i + 1) * size, base + std::size_t(i) * size,
               std::size_t(old - i) * size);
  return true;
}

template <typename T>
void insert_number(DynArray* a, int i, T value) {
  if (!a || !is_number_kind(a->kind) || !open_slot(a, i)) return;
  put_number(a, i, value);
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
  a->grow_step = 0;
}

void clear_dyn_array(DynArray* a) {
  if (!a) return;
  std::free(a->data);
  a->data = nullptr;
  a->count = 0;
  a->capacity = 0;
}

void resize_dyn_array(DynArray* a, int n, int step) {
  if (!a || n < 0) return;
  if (step != -1) a->grow_step = step;
  resize(a, n);
}

int append_dyn_array_ptr(DynArray* a, void* item) {
  if (!a || !item || a->kind != DYN_PTR) return -1;
  const int i = a->count;
  if (!resize(a, i + 1)) return -1;
  static_cast<void**>(a->data)[i] = item;
  return i;
}

int append_dyn_array_int(DynArray* a, int value) { return append_number(a, value); }
int append_dyn_array_float(DynArray* a, float value) { return append_number(a, value); }
int append_dyn_array_double(DynArray* a, double value) { return append_number(a, value); }

int get_dyn_array_count(const DynArray* a) { return a ? a->count : -1; }

void* get_dyn_array_ptr(const DynArray* a, int i) {
  if (!a || a->kind != DYN_PTR || i < 0 || i >= a->count) return nullptr;
  return static_cast<void* const*>(a->data)[i];
}

int get_dyn_array_int(const DynArray* a, int i) { return get_number<int>(a, i); }
float get_dyn_array_float(const DynArray* a, int i) { return get_number<float>(a, i); }
double get_dyn_array_double(const DynArray* a, int i) { return get_number<double>(a, i); }

void set_dyn_array_ptr(DynArray* a, int i, void* item) {
  if (!a || a->kind != DYN_PTR || i < 0 || i >= a->count) return;
  static_cast<void**>(a->data)[i] = item;
}
void set_dyn_array_int(DynArray* a, int i, int value) { set_number(a, i, value); }
void set_dyn_array_float(DynArray* a, int i, float value) { set_number(a, i, value); }
void set_dyn_array_double(DynArray* a, int i, double value) { set_number(a, i, value); }

void insert_dyn_array_ptr(DynArray* a, int i, void* item) {
  if (!a || a->kind != DYN_PTR || !open_slot(a, i)) return;
  static_cast<void**>(a->data)[i] = item;
}
void insert_dyn_array_int(DynArray* a, int i, int value) { insert_number(a, i, value); }
void insert_dyn_array_float(DynArray* a, int i, float value) { insert_number(a, i, value); }
void insert_dyn_array_double(DynArray* a, int i, double value) { insert_number(a, i, value); }

void remove_dyn_array_item(DynArray* a, int i) {
  if (!a || i < 0 || i >= a->count) return;
  const std::size_t size = item_size(a->kind);
  char* base = static_cast<char*>(a->data);
  std::memmove(base + std::size_t(i) * size, base + std::size_t(i + 1) * size,
               std::size_t(a->count - i - 1) * size);
  --a->count;
}

void free_fit_buffers() {}
