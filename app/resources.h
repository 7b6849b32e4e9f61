// Resource folders per language and the archive container shared by the
// dialog archive and the message catalogue.
#pragma once

extern const char LANGTAB[17][16];

int get_resource_path(char* name);  // buffer of 1024 bytes; 0 found, -1 not
char* read_dlg_archive_entry(const char* name);  // heap copy or null; caller frees
void open_msg_catalogue();
void close_msg_catalogue();
int reverse_bytes(void* item, int n);
bool is_folder(const char* path);
