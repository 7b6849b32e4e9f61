// The DXF, STL and IGES-export entries and the outside CAD translators that
// the import and export dispatcher calls.
#pragma once

// DXF import of `path`: 0 converted (lines only), 1 unreadable, -1 an
// output file cannot be created, -2 no memory, above 2 the number of grid
// points written to "dxf2nastran.dat" beside the line-data scratch file.
void read_dxf_file(const char* path, int& result);
// STL import of FILEPATH: 1 read, 0 no facet, -1 failed.
void import_stl(int& result);
// STL export to FILEPATH: 1 written, 0 not.
void export_stl(int& result);
// IGES export of the model's lines and surfaces.
int IGESOUT(int* linepk, float (*linexyz)[3]);
// Outside translators: status 0 success, -1 failure; 1 on success, else 0.
int import_acis(int& status);
int import_catia4(int& status);
int import_catia5(int& status);
int import_step(int& status);
int import_ug(int& status);
int import_proe(int& status);
int export_acis(int& status);
int export_catia4(int& status);
int export_catia5(int& status);
int export_step(int& status);
int export_ug(int& status);
