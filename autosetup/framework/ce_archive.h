// CeArchive: the buffered binary stream through which setup data store and
// load themselves. Little-endian scalars, length-prefixed strings, objects
// as a tag, their class's schema and scrambled name, then their own data.
#pragma once

#include <cstdint>

#include "autosetup/framework/ce_file.h"
#include "autosetup/framework/ce_values.h"

class CeObject;
struct CeClassRecord;

constexpr int CE_ARCHIVE_STORE = 0;
constexpr int CE_ARCHIVE_LOAD = 1;

class CeArchive {
 public:
  std::uint16_t object_schema = 0xFFFF;
  CeString file_name;
  int mode = 0;
  CeFile* file = nullptr;
  int buffer_size = 0;
  unsigned char* buffer = nullptr;
  unsigned char* cursor = nullptr;
  unsigned char* limit = nullptr;

  CeArchive(CeFile& f, int mode, int size);  // init_archive
  CeArchive(const CeArchive&) = delete;
  CeArchive& operator=(const CeArchive&) = delete;
  ~CeArchive();  // destroy_archive

  bool is_loading() const { return (mode & 1) != 0; }
};

void close_archive(CeArchive& ar);
int read_archive_bytes(CeArchive& ar, void* destination, int n);
void write_archive_bytes(CeArchive& ar, const void* source, int n);

// Exactly n bytes, or CeArchiveException cause 3.
void read_archive_scalar(CeArchive& ar, void* destination, int n);
void write_archive_scalar(CeArchive& ar, const void* source, int n);

// Typed scalars in little-endian order.
void write_archive_u8(CeArchive& ar, std::uint8_t v);
void write_archive_u16(CeArchive& ar, std::uint16_t v);
void write_archive_i32(CeArchive& ar, std::int32_t v);
void write_archive_f64(CeArchive& ar, double v);
std::uint8_t read_archive_u8(CeArchive& ar);
std::uint16_t read_archive_u16(CeArchive& ar);
std::int32_t read_archive_i32(CeArchive& ar);
double read_archive_f64(CeArchive& ar);

void write_archive_str(CeArchive& ar, const CeString& s);
void read_archive_str(CeArchive& ar, CeString& s);

void write_archive_object(CeArchive& ar, CeObject* object);
const CeClassRecord* read_archive_class(CeArchive& ar, const CeClassRecord* demanded, std::uint16_t* schema);
// A new object owned by the caller, or null for a null entry.
CeObject* read_archive_object(CeArchive& ar, const CeClassRecord* demanded);
// The pending object schema, then 0xFFFF.
std::uint16_t get_object_schema(CeArchive& ar);
void write_object_schema(CeArchive& ar, const CeObject* object);
void read_object_schema(CeArchive& ar);
void read_object_schema_long(CeArchive& ar);

void write_archive_point2d(CeArchive& ar, const CePoint2d& p);
void read_archive_point2d(CeArchive& ar, CePoint2d& p);
void write_archive_vector2d(CeArchive& ar, const CeVector2d& v);
void read_archive_vector2d(CeArchive& ar, CeVector2d& v);
void write_archive_point3d(CeArchive& ar, const CePoint3d& p);
void read_archive_point3d(CeArchive& ar, CePoint3d& p);
void write_archive_vector3d(CeArchive& ar, const CeVector3d& v);
void read_archive_vector3d(CeArchive& ar, CeVector3d& v);

// Reverses n bytes in place; 1. The resource archives use it too.
int reverse_bytes(void* bytes, int n);

// How many more bytes a loading archive can deliver (buffered plus what
// the file holds after its position).
long archive_bytes_left(CeArchive& ar);
