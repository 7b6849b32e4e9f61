// The serialization archive of the auto-setup module.
#include "autosetup/framework/ce_archive.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

#include "autosetup/framework/ce_object.h"

namespace {

constexpr std::uint16_t NEW_OBJECT_TAG = 0x8000;
constexpr unsigned char NAME_SCRAMBLE = 0x5A;

void to_little(void* bytes, int n) {
  if constexpr (std::endian::native == std::endian::big) reverse_bytes(bytes, n);
}

[[noreturn]] void end_of_data() { throw_archive_exception(CE_ARCHIVE_END_OF_FILE, nullptr); }

}  // namespace

CeArchive::CeArchive(CeFile& f, int m, int size) : file_name(get_ce_file_name(f)), mode(m), file(&f) {
  buffer_size = size < 128 ? 128 : size;
  buffer = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(buffer_size)));
  if (!buffer) throw std::bad_alloc();
  if (is_loading()) {
    cursor = limit = buffer + buffer_size;
  } else {
    cursor = buffer;
    limit = buffer + buffer_size;
  }
}

CeArchive::~CeArchive() {
  if (file) {
    try {
      close_archive(*this);
    } catch (CeException* e) {
      delete_exception(e);
    }
  }
  std::free(buffer);
}

void close_archive(CeArchive& ar) {
  if (!ar.file) return;
  CeFile* f = ar.file;
  ar.file = nullptr;
  if (ar.is_loading()) {
    const long pending = ar.limit - ar.cursor;
    ar.cursor = ar.limit;
    if (pending) seek_ce_file(*f, -pending, 1);
  } else {
    const int n = static_cast<int>(ar.cursor - ar.buffer);
    ar.cursor = ar.buffer;
    if (n) write_ce_file(*f, ar.buffer, n);
  }
}

int read_archive_bytes(CeArchive& ar, void* destination, int n) {
  if (n <= 0) return 0;
  auto* out = static_cast<unsigned char*>(destination);
  int take = static_cast<int>(ar.limit - ar.cursor);
  if (take > n) take = n;
  std::memcpy(out, ar.cursor, static_cast<size_t>(take));
  ar.cursor += take;
  int done = take;
  int rest = n - done;
  if (rest == 0) return done;
  const int direct = rest - rest % ar.buffer_size;
  int got = 0;
  while (got < direct) {
    const int r = read_ce_file(*ar.file, out + done + got, direct - got);
    if (r == 0) break;
    got += r;
  }
  done += got;
  if (got < direct) return done;
  rest = n - done;
  int buffered = 0;
  while (buffered < rest && buffered < ar.buffer_size) {
    const int r = read_ce_file(*ar.file, ar.buffer + buffered, ar.buffer_size - buffered);
    if (r == 0) break;
    buffered += r;
  }
  ar.cursor = ar.buffer;
  ar.limit = ar.buffer + buffered;
  const int last = rest < buffered ? rest : buffered;
  std::memcpy(out + done, ar.cursor, static_cast<size_t>(last));
  ar.cursor += last;
  return done + last;
}

void write_archive_bytes(CeArchive& ar, const void* source, int n) {
  if (n <= 0) return;
  const auto* in = static_cast<const unsigned char*>(source);
  int put = static_cast<int>(ar.limit - ar.cursor);
  if (put > n) put = n;
  std::memcpy(ar.cursor, in, static_cast<size_t>(put));
  ar.cursor += put;
  int rest = n - put;
  if (rest == 0) return;
  write_ce_file(*ar.file, ar.buffer, static_cast<int>(ar.cursor - ar.buffer));
  ar.cursor = ar.buffer;
  const int direct = rest - rest % ar.buffer_size;
  if (direct) write_ce_file(*ar.file, in + put, direct);
  rest -= direct;
  std::memcpy(ar.buffer, in + put + direct, static_cast<size_t>(rest));
  ar.cursor += rest;
}

void read_archive_scalar(CeArchive& ar, void* destination, int n) {
  if (read_archive_bytes(ar, destination, n) != n) end_of_data();
}

void write_archive_scalar(CeArchive& ar, const void* source, int n) { write_archive_bytes(ar, source, n); }

void write_archive_u8(CeArchive& ar, std::uint8_t v) { write_archive_scalar(ar, &v, 1); }
void write_archive_u16(CeArchive& ar, std::uint16_t v) {
  to_little(&v, 2);
  write_archive_scalar(ar, &v, 2);
}
void write_archive_i32(CeArchive& ar, std::int32_t v) {
  to_little(&v, 4);
  write_archive_scalar(ar, &v, 4);
}
void write_archive_f64(CeArchive& ar, double v) {
  to_little(&v, 8);
  write_archive_scalar(ar, &v, 8);
}
std::uint8_t read_archive_u8(CeArchive& ar) {
  std::uint8_t v;
  read_archive_scalar(ar, &v, 1);
  return v;
}
std::uint16_t read_archive_u16(CeArchive& ar) {
  std::uint16_t v;
  read_archive_scalar(ar, &v, 2);
  to_little(&v, 2);
  return v;
}
std::int32_t read_archive_i32(CeArchive& ar) {
  std::int32_t v;
  read_archive_scalar(ar, &v, 4);
  to_little(&v, 4);
  return v;
}
double read_archive_f64(CeArchive& ar) {
  double v;
  read_archive_scalar(ar, &v, 8);
  to_little(&v, 8);
  return v;
}

void write_archive_str(CeArchive& ar, const CeString& s) {
  const int n = s.length();
  if (n < 255) {
    write_archive_u8(ar, static_cast<std::uint8_t>(n));
  } else {
    write_archive_u8(ar, 0xFF);
    if (n < 65534) {
      write_archive_u16(ar, static_cast<std::uint16_t>(n));
    } else {
      write_archive_u16(ar, 0xFFFF);
      write_archive_i32(ar, n);
    }
  }
  write_archive_bytes(ar, s.c_str(), n);
}

void read_archive_str(CeArchive& ar, CeString& s) {
  long n = read_archive_u8(ar);
  if (n == 0xFF) {
    n = read_archive_u16(ar);
    if (n == 0xFFFF) n = static_cast<std::uint32_t>(read_archive_i32(ar));
  }
  // A length beyond what the file still holds is a damaged entry, not a
  // reason to allocate.
  if (n > archive_bytes_left(ar)) end_of_data();
  if (n == 0) {
    s = "";
    return;
  }
  CeString text;
  char* chars = text.set_str_length(static_cast<int>(n));
  if (read_archive_bytes(ar, chars, static_cast<int>(n)) != n) end_of_data();
  s = text;
}

void write_archive_object(CeArchive& ar, CeObject* object) {
  if (!object) {
    write_archive_u16(ar, 0);
    return;
  }
  const CeClassRecord* r = object->get_runtime_class();
  if (r->schema == CE_NO_SCHEMA) throw_not_supported_exception(nullptr);
  write_archive_u16(ar, NEW_OBJECT_TAG);
  write_archive_u16(ar, r->schema);
  const int n = static_cast<int>(std::strlen(r->class_name));
  write_archive_u16(ar, static_cast<std::uint16_t>(n));
  for (int i = 0; i < n; ++i) write_archive_u8(ar, static_cast<std::uint8_t>(r->class_name[i] ^ NAME_SCRAMBLE));
  object->serialize(ar);
}

const CeClassRecord* read_archive_class(CeArchive& ar, const CeClassRecord* demanded, std::uint16_t* schema) {
  if (demanded && demanded->schema == CE_NO_SCHEMA) throw_not_supported_exception(nullptr);
  const std::uint16_t tag = read_archive_u16(ar);
  if (tag == 0) return nullptr;
  if (tag != NEW_OBJECT_TAG) throw_archive_exception(CE_ARCHIVE_BAD_CLASS, ar.file_name.c_str());
  const std::uint16_t stored = read_archive_u16(ar);
  const std::uint16_t n = read_archive_u16(ar);
  const CeClassRecord* r = nullptr;
  if (n < 128) {
    char name[128];
    for (int i = 0; i < n; ++i) name[i] = static_cast<char>(read_archive_u8(ar) ^ NAME_SCRAMBLE);
    name[n] = 0;
    r = find_registered_class(name);
  }
  if (!r) throw_archive_exception(CE_ARCHIVE_BAD_CLASS, ar.file_name.c_str());
  if (r->schema < stored) throw_archive_exception(CE_ARCHIVE_BAD_SCHEMA, ar.file_name.c_str());
  if (demanded) {
    const CeClassRecord* b = r;
    while (b && b != demanded) b = b->base_class;
    if (!b) throw_archive_exception(CE_ARCHIVE_BAD_CLASS, ar.file_name.c_str());
  }
  if (schema)
    *schema = stored;
  else
    ar.object_schema = stored;
  return r;
}

CeObject* read_archive_object(CeArchive& ar, const CeClassRecord* demanded) {
  std::uint16_t stored = 0;
  const CeClassRecord* r = read_archive_class(ar, demanded, &stored);
  if (!r) return nullptr;
  CeObject* object = create_object_of_class(r);
  if (!object) throw_memory_exception(nullptr);
  const std::uint16_t saved = ar.object_schema;
  ar.object_schema = stored;
  try {
    object->serialize(ar);
  } catch (...) {
    ar.object_schema = saved;
    delete object;
    throw;
  }
  ar.object_schema = saved;
  return object;
}

std::uint16_t get_object_schema(CeArchive& ar) {
  const std::uint16_t s = ar.object_schema;
  ar.object_schema = 0xFFFF;
  return s;
}

void write_object_schema(CeArchive& ar, const CeObject* object) {
  write_archive_u16(ar, object ? object->get_runtime_class()->schema : 0xFFFF);
}

void read_object_schema(CeArchive& ar) { ar.object_schema = read_archive_u16(ar); }

void read_object_schema_long(CeArchive& ar) {
  ar.object_schema = static_cast<std::uint16_t>(static_cast<std::uint32_t>(read_archive_i32(ar)) & 0xFFFF);
}

namespace {

// The value types store their coordinates x, y (and z) in order.
template <class T>
void write_xy(CeArchive& ar, const T& v) {
  write_archive_f64(ar, v.x);
  write_archive_f64(ar, v.y);
}
template <class T>
void read_xy(CeArchive& ar, T& v) {
  v.x = read_archive_f64(ar);
  v.y = read_archive_f64(ar);
}
template <class T>
void write_xyz(CeArchive& ar, const T& v) {
  write_xy(ar, v);
  write_archive_f64(ar, v.z);
}
template <class T>
void read_xyz(CeArchive& ar, T& v) {
  read_xy(ar, v);
  v.z = read_archive_f64(ar);
}

}  // namespace

void write_archive_point2d(CeArchive& ar, const CePoint2d& p) { write_xy(ar, p); }
void read_archive_point2d(CeArchive& ar, CePoint2d& p) { read_xy(ar, p); }
void write_archive_vector2d(CeArchive& ar, const CeVector2d& v) { write_xy(ar, v); }
void read_archive_vector2d(CeArchive& ar, CeVector2d& v) { read_xy(ar, v); }
void write_archive_point3d(CeArchive& ar, const CePoint3d& p) { write_xyz(ar, p); }
void read_archive_point3d(CeArchive& ar, CePoint3d& p) { read_xyz(ar, p); }
void write_archive_vector3d(CeArchive& ar, const CeVector3d& v) { write_xyz(ar, v); }
void read_archive_vector3d(CeArchive& ar, CeVector3d& v) { read_xyz(ar, v); }

int reverse_bytes(void* bytes, int n) {
  auto* b = static_cast<unsigned char*>(bytes);
  for (int i = 0, j = n - 1; i < j; ++i, --j) {
    const unsigned char t = b[i];
    b[i] = b[j];
    b[j] = t;
  }
  return 1;
}

long archive_bytes_left(CeArchive& ar) {
  const long buffered = ar.limit - ar.cursor;
  if (!ar.file) return buffered;
  const long here = seek_ce_file(*ar.file, 0, 1);
  const long end = get_ce_file_length(*ar.file);
  return buffered + (end > here ? end - here : 0);
}
