// Line-data transfer of the model for the outside CAD translators: a
// line-data file read into the model (parts found or created by name,
// imported names that match a part of the model before the import getting
// a numbered twin) and the model's lines and surfaces written into one.
#pragma once

// 0 after reading (also when nothing was stored), -1 when the file cannot
// be opened. Shows message 103617 with the curves and surfaces stored.
int import_lin_file(const char* path);
// 0 after writing, -1 when the file cannot be created or written. With
// active_only only the lines and surfaces of shown parts go out.
int export_lin_file(const char* path, int active_only);
