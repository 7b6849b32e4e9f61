// The auto-setup module's class library root: run-time class records,
// kind-of tests and safe casts, creation by class name when setup data are
// read back, and the four exception classes the library throws (always a
// pointer to one static object per class).
#pragma once

#include <cstdint>

#include "autosetup/framework/ce_string.h"

class CeObject;
class CeArchive;

constexpr std::uint16_t CE_NO_SCHEMA = 0xFFFF;  // a class that is never stored

struct CeClassRecord {
  const char* class_name;
  std::uint16_t schema;
  CeObject* (*create_object)();
  const CeClassRecord* base_class;
  CeClassRecord* next_registered;
};

class CeObject {
 public:
  CeObject() = default;
  CeObject(const CeObject&) = default;
  CeObject& operator=(const CeObject&) = default;
  virtual const CeClassRecord* get_runtime_class() const;
  virtual ~CeObject() = default;
  virtual void serialize(CeArchive& archive);
  static CeClassRecord class_record;
};

// Head of the registered classes, in registration order.
extern CeClassRecord* registered_classes;

// 1 when record is the object's class or one of its bases; 0 for no record.
int is_kind_of(const CeObject& object, const CeClassRecord* record);
// The object when it is of that kind, else null (also for a null object or
// record).
CeObject* cast_to_class(const CeClassRecord* record, CeObject* object);
template <class T>
T* cast_to(CeObject* object) {
  return static_cast<T*>(cast_to_class(&T::class_record, object));
}
// A new default object of the class, or null when it has no create function.
CeObject* create_object_of_class(const CeClassRecord* record);
// Appends the record to the registered classes (once; a second call for the
// same record does nothing).
void register_class(CeClassRecord* record);
// The registered record of that exact name, or null.
const CeClassRecord* find_registered_class(const char* name);
// Registers the stored classes that are built; called before any setup
// data are read (and again harmlessly).
void register_setup_classes();

class CeException : public CeObject {
 public:
  int auto_delete = 0;
  const CeClassRecord* get_runtime_class() const override;
  // The text into buffer (at most max characters and a terminator); 1.
  virtual int get_error_message(char* buffer, int max) const = 0;
  static CeClassRecord class_record;
};

// The exceptions that carry a text (the run-time records stay those of
// the classes below, whose base record is CeException's).
class CeTextException : public CeException {
 public:
  CeString message;
  int get_error_message(char* buffer, int max) const override;
};

class CeMemoryException : public CeTextException {
 public:
  const CeClassRecord* get_runtime_class() const override;
  static CeClassRecord class_record;
};

class CeNotSupportedException : public CeTextException {
 public:
  const CeClassRecord* get_runtime_class() const override;
  static CeClassRecord class_record;
};

// The exceptions that carry a cause and a file name; the text is the
// cause's message with the name.
class CeCauseException : public CeException {
 public:
  int cause = 0;
  CeString file_name;
  int get_error_message(char* buffer, int max) const override;

 protected:
  // The messages by cause and the last cause.
  virtual const char* const* cause_texts(int& last) const = 0;
};

class CeArchiveException : public CeCauseException {
 public:
  const CeClassRecord* get_runtime_class() const override;
  static CeClassRecord class_record;

 protected:
  const char* const* cause_texts(int& last) const override;
};

class CeFileException : public CeCauseException {
 public:
  const CeClassRecord* get_runtime_class() const override;
  static CeClassRecord class_record;

 protected:
  const char* const* cause_texts(int& last) const override;
};

// Archive causes.
constexpr int CE_ARCHIVE_END_OF_FILE = 3;
constexpr int CE_ARCHIVE_BAD_CLASS = 6;
constexpr int CE_ARCHIVE_BAD_SCHEMA = 7;
// File causes used here.
constexpr int CE_FILE_GENERIC = 1;
constexpr int CE_FILE_NOT_FOUND = 2;
constexpr int CE_FILE_ACCESS_DENIED = 5;
constexpr int CE_FILE_DISK_FULL = 13;

// Frees a caught exception that asks for it; the static ones stay.
void delete_exception(CeException* exception);
[[noreturn]] void throw_memory_exception(const char* text);
[[noreturn]] void throw_not_supported_exception(const char* text);
[[noreturn]] void throw_archive_exception(int cause, const char* name);
[[noreturn]] void throw_file_exception(int cause, const char* name);
