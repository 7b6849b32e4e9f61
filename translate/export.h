// Export writers of the translators.
#pragma once

// Writes the 3-D viewer file `path` of the model.
void export_q3d_file(const char* path);
