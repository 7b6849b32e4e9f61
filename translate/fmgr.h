// The import and export dispatcher of the finite-element and CAD
// translators.
#pragma once

// Reads or writes the file named by FILEPATH in the format of `code`
// (import 1 IGES, 2 line data, 3 LS-DYNA deck, 5 NASTRAN, 6 ABAQUS, 20 VDA,
// 22 dynain, 23 DXF, 24 STL, 25 ACIS, 26 CATIA 4, 27 CATIA 5, 31 STEP,
// 33 UG, 35 Pro/E; export 12 IGES, 13 NASTRAN, 15 index, 18 line data,
// 19 VDA, 28 ACIS, 29 CATIA 4, 30 CATIA 5, 32 STEP, 34 UG, 36 STL,
// 37 ABAQUS, 38 dynain); the code becomes -1 when it failed.
void FMGR(int& code);

// The readers and writers whose results the dispatcher acts on, as slots
// that start at the system's own routines (a test may put its own routine
// in one and call reset_fmgr_calls() afterwards).
struct FmgrCalls {
  void (*get_iges_unit_scale)(double&, const char*, const int&);
  void (*read_iges_file)(const int&, const double&, int&, const char*, const int&);
  void (*readdeck)(int&);
  void (*nasread)(const int&, int&);
  void (*rdabaqus)(int&);
  void (*readdynain)(int&);
  void (*read_dxf_file)(const char*, int&);
  void (*import_stl)(int&);
  void (*export_stl)(int&);
  void (*writenodeindex)(const int&, int&);
  void (*add_bead_parts)();
  void (*naswrite)();
};
extern FmgrCalls FMGRCALLS;
void reset_fmgr_calls();

// Reads the named NASTRAN file (1024-character field, blank padded) into
// the model and rebuilds the display.
void NASREADNAMED(const char* name, const int& length);
