// The DXF import: the drawing is read into layers and blocks and written as
// a line-data file (every curve a polyline, one part per layer) and a
// NASTRAN bulk data file (every face a triangle or quadrilateral shell,
// one property per layer), which the dispatcher then reads into the model.
// Both files and the log "read_DXF.log" go to this run's scratch folder,
// never beside the user's files.
#pragma once

#include <cstdio>
#include <string>

struct DxfDocument;
struct DxfEntityLists;

// The dispatcher's entry: the DXF file `name` (its first `length`
// characters, blanks at the end dropped). result: 0 converted without
// faces; above 2 the number of GRID points written when there were faces;
// 1 the file cannot be read; 2 an output file cannot be written.
void convert_dxf_file(const char* name, const int& length, int& result);

// The import on a path: 0, the GRID count (at least 3) with faces, 1
// unreadable, -1 an output cannot be created, -2 out of memory.
void read_dxf_file(const char* path, int& result);
int import_dxf_path(const char* path);

// Where the import writes: the line-data file (named after the current
// database, "Utitled.lin" without one), "dxf2nastran.dat" and the log, all
// in this run's scratch folder.
std::string dxf_line_file_path();
std::string dxf_nastran_file_path();
std::string dxf_log_file_path();

// Both files from a document read: 0, -1 a file missing.
int write_dxf_outputs(std::FILE* lin, std::FILE* nas, const DxfDocument& doc);
