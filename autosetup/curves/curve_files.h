// The curve editor's files: the curve file (".cur"), comma-separated
// points (".csv") and the forming-limit files (".fld"), read into and
// written from the canvas's point list.
#pragma once

#include "autosetup/framework/ce_containers.h"

class CgCrvDlg;

constexpr int CURVE_FILE_MAX_POINTS = 1500;

// The kind tag of the curve file's header.
const char* curve_kind_tag(int kind);
// 1 when text ends in ext, case ignored.
int path_ends_with(const char* text, const char* ext);
// Writes the points (CePoint2d pointers) as a CSV file when the path ends
// in ".csv", else as a curve file; forming-limit values (kind 2) are
// written as engineering-strain fractions. 1 written, 0 nothing to write,
// -1 the file could not be written.
int write_curve_file(const char* path, const CePtrList& points, int kind);
// Reads a curve or CSV file into the emptied list. The number of points
// read, -1 when the file cannot be opened, -2 for more than 1,500 points
// (the list is then empty).
int read_curve_file(const char* path, CePtrList& points);
// Reads a forming-limit file (FLDCURVES or diagram layout) into the
// emptied list, setting true_strain_mode by the file; engineering values
// come back in percent. The number of points, or -1 when it cannot be
// opened.
int read_flc_file(const char* path, CePtrList& points);

// The Import and Export buttons of the dialog.
void import_curve_from_dialog(CgCrvDlg& dialog);
void export_curve_from_dialog(CgCrvDlg& dialog);
// The reading and writing behind them, for a chosen path.
void import_curve_path(CgCrvDlg& dialog, const char* path);
void export_curve_path(CgCrvDlg& dialog, const char* path);
