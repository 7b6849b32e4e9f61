// Resource folders per language and the archive container shared by the
// dialog archive and the message catalogue.
//
// Container layout (all integers 32-bit signed, offsets from the file start):
//   0   magic, 20 characters and a zero byte
//   21  4 reserved bytes
//   25  byte-order word: 1 in the reader's order, else header and tables
//       are stored byte-reversed
//   29  N, the number of entries
//   33  D, the file offset of the entry data
//   37  key table (N): name length (dialogs) or message number (messages)
//   37+4N end table (N): end of each entry relative to D
//   D   entry data, back to back, never byte-reversed
#pragma once

#include <cstdio>

#include "app/startup.h"  // LANGIDX

extern const char LANGTAB[17][16];

inline constexpr char DLG_ARCHIVE_MAGIC[21] = "QVX/KESTROVA_DLGFILE";
inline constexpr char MSG_CATALOGUE_MAGIC[21] = "QVX/KESTROVA_MESSAGE";
inline constexpr int ARCHIVE_HEADER_SIZE = 37;
inline constexpr int ARCHIVE_NAME_MAX = 127;  // longest dialog name, bytes

// The open message catalogue: lookups seek and read in `file`.
struct MsgFileIndex {
  std::FILE* file = nullptr;
  int count = 0;           // N
  long data = 0;           // D
  long size = 0;           // file size when opened
  int* numbers = nullptr;  // ascending message numbers, N entries
  int* ends = nullptr;     // end offsets relative to D, N entries
};
extern MsgFileIndex MSGINDEX;

int get_resource_path(char* name);  // buffer of 1024 bytes; 0 found, -1 not
// Heap copy of a whole dialog entry (name included, zero-terminated), found
// by name ignoring case; null when missing or when the archive is damaged.
// The caller frees it with free(). The dialog builder resets its own line
// position before each call.
char* read_dlg_archive_entry(const char* name);
void open_msg_catalogue();
void close_msg_catalogue();
// Defined with the setup archive (autosetup/framework/ce_archive.cpp).
int reverse_bytes(void* item, int n);
bool is_folder(const char* path);

// Reads the stored text of message `number` (prefix included) into `text`
// (1024 bytes, zero-terminated, cut at 1023 characters). Returns the number
// of characters, or -1 when the catalogue is closed or has no such entry.
int read_msg_entry(int number, char* text);
