// Database files of early releases frame their records with one-byte counts
// in 128-byte segments. They are rewritten into a new temporary file with
// the int32 framing before they are read.
#pragma once

// 1 when path is in the old framing and was converted: converted (1024
// bytes) names the new file in the scratch folder, which the caller reads
// and removes; DBLEGACY is then set. -1 when the file is not in the old
// framing, cannot be read or the new file cannot be made (DBLEGACY clear,
// nothing left behind).
int convert_old_db_file(const char* path, char* converted);
