// Binary files of the auto-setup module over the system's descriptors.
#include "autosetup/framework/ce_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "autosetup/framework/ce_object.h"

namespace {

int cause_of_errno(int e) {
  switch (e) {
    case ENOENT: return CE_FILE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EROFS: return CE_FILE_ACCESS_DENIED;
    case EBADF: return 6;
    case EIO: return 10;
    case ENOSPC:
    case EDQUOT: return CE_FILE_DISK_FULL;
    default: return CE_FILE_GENERIC;
  }
}

[[noreturn]] void fail(int e) { throw_file_exception(cause_of_errno(e), nullptr); }

}  // namespace

int open_ce_file(CeFile& file, const char* path, const char* mode, CeFileException* error) {
  if (!path || !mode) return 0;
  const bool plus = std::strchr(mode, '+') != nullptr;
  int flags = 0;
  switch (mode[0]) {
    case 'r': flags = plus ? O_RDWR : O_RDONLY; break;
    case 'w': flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC; break;
    case 'a': flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; break;
    default: return 0;
  }
  const int fd = ::open(path, flags | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (error) {
      error->cause = cause_of_errno(errno);
      error->file_name = path;
    }
    return 0;
  }
  close_ce_file(file);
  file.fd = fd;
  file.name = path;
  return 1;
}

void close_ce_file(CeFile& file) {
  if (file.fd < 0) return;
  const int fd = file.fd;
  file.fd = -1;
  if (::close(fd) != 0) fail(errno);
}

int read_ce_file(CeFile& file, void* buffer, int n) {
  if (n <= 0) return 0;
  int got = 0;
  while (got < n) {
    const ssize_t r = ::read(file.fd, static_cast<char*>(buffer) + got, static_cast<size_t>(n - got));
    if (r < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    if (r == 0) break;
    got += static_cast<int>(r);
  }
  return got;
}

void write_ce_file(CeFile& file, const void* buffer, int n) {
  int put = 0;
  while (put < n) {
    const ssize_t r = ::write(file.fd, static_cast<const char*>(buffer) + put, static_cast<size_t>(n - put));
    if (r < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    if (r == 0) throw_file_exception(CE_FILE_DISK_FULL, file.name.c_str());
    put += static_cast<int>(r);
  }
}

long seek_ce_file(CeFile& file, long offset, int from) {
  const int whence = from == 1 ? SEEK_CUR : from == 2 ? SEEK_END : SEEK_SET;
  const off_t pos = ::lseek(file.fd, offset, whence);
  if (pos < 0) fail(errno);
  return static_cast<long>(pos);
}

long get_ce_file_length(CeFile& file) {
  const long here = seek_ce_file(file, 0, 1);
  const long end = seek_ce_file(file, 0, 2);
  seek_ce_file(file, here, 0);
  return end;
}

const CeString& get_ce_file_name(const CeFile& file) { return file.name; }
