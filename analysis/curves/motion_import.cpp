// The by-reference entry of the spreadsheet motion import.
#include "analysis/curves/load_curve_command.h"
#include "analysis/quick_setup.h"

void motion_excel_import_f(int& result) { result = motion_excel_import(); }
