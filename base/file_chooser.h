// The system's file chooser, for the kernel: the frame installs its two
// chooser styles at start-up. Without a frame no file is chosen.
#pragma once

// Runs one chooser: `style` 0 the Windows style, 1 the Unix style, -1 the
// configured one; `mode` 1 open, 2 save, 3 import, 4 export, other a plain
// choice; `folder` (the start folder) and `name` (a proposed name) are
// 1024-byte buffers that receive the current folder and the chosen file
// name (without folder, empty when none). Result 1 accepted, 2 accepted
// through Import, -1 cancelled.
int run_file_chooser(int style, int mode, const char* filter, char* folder, char* name,
                     const char* title);

struct FileChooserService {
  int (*run_file_chooser)(int, int, const char*, char*, char*, const char*);
};
extern FileChooserService FILECHOOSERSVC;
void reset_file_chooser_service();
