// The index file of an analysis deck (".idx"): database, statistics, unit,
// draw type and direction, parts with their tool names, sections and
// materials, the material and section cards, the forming-limit records of
// the blank parts, the draw-bead and pop-line records.
#pragma once

// Writes the index file FILEPATH: 1 written, -1 not opened or not closed.
int write_index_file();
// The same for `path` (kept in FILEPATH).
int write_index_file_to(const char* path);
