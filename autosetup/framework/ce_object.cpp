// Run-time classes and the exceptions of the auto-setup class library.
#include "autosetup/framework/ce_object.h"

#include <cstring>

CeClassRecord CeObject::class_record{"CeObject", CE_NO_SCHEMA, nullptr, nullptr, nullptr};
CeClassRecord CeException::class_record{"CeException", CE_NO_SCHEMA, nullptr, &CeObject::class_record, nullptr};
CeClassRecord CeMemoryException::class_record{"CeMemoryException", CE_NO_SCHEMA, nullptr,
                                              &CeException::class_record, nullptr};
CeClassRecord CeNotSupportedException::class_record{"CeNotSupportedException", CE_NO_SCHEMA, nullptr,
                                                    &CeException::class_record, nullptr};
CeClassRecord CeArchiveException::class_record{"CeArchiveException", CE_NO_SCHEMA, nullptr,
                                               &CeException::class_record, nullptr};
CeClassRecord CeFileException::class_record{"CeFileException", CE_NO_SCHEMA, nullptr, &CeException::class_record,
                                            nullptr};

CeClassRecord* registered_classes = nullptr;

const CeClassRecord* CeObject::get_runtime_class() const { return &class_record; }
void CeObject::serialize(CeArchive&) {}
const CeClassRecord* CeException::get_runtime_class() const { return &class_record; }
const CeClassRecord* CeMemoryException::get_runtime_class() const { return &class_record; }
const CeClassRecord* CeNotSupportedException::get_runtime_class() const { return &class_record; }
const CeClassRecord* CeArchiveException::get_runtime_class() const { return &class_record; }
const CeClassRecord* CeFileException::get_runtime_class() const { return &class_record; }

int is_kind_of(const CeObject& object, const CeClassRecord* record) {
  if (!record) return 0;
  for (const CeClassRecord* r = object.get_runtime_class(); r; r = r->base_class)
    if (r == record) return 1;
  return 0;
}

CeObject* cast_to_class(const CeClassRecord* record, CeObject* object) {
  if (!object || !record) return nullptr;
  return is_kind_of(*object, record) ? object : nullptr;
}

CeObject* create_object_of_class(const CeClassRecord* record) {
  return record && record->create_object ? record->create_object() : nullptr;
}

void register_class(CeClassRecord* record) {
  if (!record) return;
  CeClassRecord** tail = &registered_classes;
  for (; *tail; tail = &(*tail)->next_registered)
    if (*tail == record) return;
  record->next_registered = nullptr;
  *tail = record;
}

const CeClassRecord* find_registered_class(const char* name) {
  if (!name) return nullptr;
  for (const CeClassRecord* r = registered_classes; r; r = r->next_registered)
    if (std::strcmp(r->class_name, name) == 0) return r;
  return nullptr;
}

namespace {

CeMemoryException g_memory;
CeNotSupportedException g_not_supported;
CeArchiveException g_archive;
CeFileException g_file;

const char* const ARCHIVE_TEXTS[] = {
    "No error occurred.",
    "An unknown error occurred while accessing %s.",
    "An attempt was made to write to the reading %s.",
    "An attempt was made to access %s past its end.",
    "An attempt was made to read from the writing %s.",
    "%s has a bad format.",
    "%s contained an unexpected object.",
    "%s contains an incorrect schema.",
};

const char* const FILE_TEXTS[] = {
    "No error occurred.",
    "An unknown error occurred while accessing %s.",
    "%s was not found.",
    "%s contains an invalid path.",
    "%s could not be opened because there are too many open files.",
    "Access to %s was denied.",
    "An invalid file handle was associated with %s.",
    "%s could not be removed because it is the current directory.",
    "%s could not be created because the directory is full.",
    "Seek failed on %s",
    "A hardware I/O error was reported while accessing %s.",
    "A sharing violation occurred while accessing %s.",
    "A locking violation occurred while accessing %s.",
    "Disk full while accessing %s.",
    "An attempt was made to access %s past its end.",
};

int copy_message(const char* text, char* buffer, int max) {
  if (!buffer || max < 0) return 1;
  const size_t n = std::strlen(text);
  const size_t k = n < static_cast<size_t>(max) ? n : static_cast<size_t>(max);
  std::memcpy(buffer, text, k);
  buffer[k] = 0;
  return 1;
}

}  // namespace

int CeTextException::get_error_message(char* buffer, int max) const {
  return copy_message(message.c_str(), buffer, max);
}

int CeCauseException::get_error_message(char* buffer, int max) const {
  int last = 0;
  const char* const* texts = cause_texts(last);
  const char* file = file_name.empty() ? "an unnamed file" : file_name.c_str();
  const int c = cause < 0 ? 0 : (cause > last ? last : cause);
  const char* format = texts[c];
  const int bound = static_cast<int>(std::strlen(format) + std::strlen(file)) + 10;
  CeString text = format_str(bound, format, file);
  return copy_message(text.c_str(), buffer, max);
}

const char* const* CeArchiveException::cause_texts(int& last) const {
  last = 7;
  return ARCHIVE_TEXTS;
}

const char* const* CeFileException::cause_texts(int& last) const {
  last = 14;
  return FILE_TEXTS;
}

void delete_exception(CeException* exception) {
  if (exception && exception->auto_delete) delete exception;
}

void throw_memory_exception(const char* text) {
  g_memory.message = text;
  throw static_cast<CeException*>(&g_memory);
}
void throw_not_supported_exception(const char* text) {
  g_not_supported.message = text;
  throw static_cast<CeException*>(&g_not_supported);
}
void throw_archive_exception(int cause, const char* name) {
  g_archive.cause = cause;
  g_archive.file_name = name;
  throw static_cast<CeException*>(&g_archive);
}
void throw_file_exception(int cause, const char* name) {
  g_file.cause = cause;
  g_file.file_name = name;
  throw static_cast<CeException*>(&g_file);
}
