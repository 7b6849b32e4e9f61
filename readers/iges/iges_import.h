// The IGES reader's entries for the import and export dispatcher.
#pragma once

// The factor from the length unit of the IGES file's global section to
// millimetres; 1.0 when the file cannot be read or names no unit.
void iges_unit_factor(float& factor, const char* path);
// The factor of a global-section text (columns 1 to 72 of the G lines,
// concatenated, NUL-terminated).
void parse_iges_global(const char* text, float& factor);
// The factor of the global section kept by the line stream of the running
// import (1.0 when none).
void kept_global_unit_factor(float& factor);

// Reads the IGES file NAME (at most LENGTH characters, ending at its first
// NUL) into the model (mode 0) or into the line file "kryd.lin" (mode
// nonzero). Coordinates are multiplied by FACTOR; a negative factor leaves
// them as the file holds them. STATUS 1 on entry forms parts by level
// instead of colour. On return STATUS is 0 after a run, -1 when the file was
// refused or the run failed (the message window says why).
void iges_import(const int& mode, const float& factor, int& status, const char* name, const int& length);
