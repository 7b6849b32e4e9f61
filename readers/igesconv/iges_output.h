// The output and base services of the IGES surface conversion that the
// IGES reader calls: work arrays, the line file or model stream, part
// selection, LINE records, field conversion, points and transforms, groups
// and subfigure lists.
#pragma once

#include <string>
#include <vector>

// The conversion's work arrays (apart from the model's work areas of the
// same names).
namespace igeswork {
void NULLWORK();
void ALLOCWORK(int& status);  // 1, or -1 when memory runs out
void ALLOCPRM(int& status);
void FREEWORK();
}  // namespace igeswork

// Opens the output: the line file "kryd.lin" in text mode (status -1 when it
// cannot be created), the model stream otherwise.
void OPENLIN(int& status);
void CLOSELIN();
// One line of the message window (trailing blanks dropped; a text of one
// character or less shows nothing).
void PRTMSG(const char* text);

// Whole fields: an empty text reads as 0; status nonzero when the text is
// not an integer (or real).
void STR2INT(const std::string& text, int& value, int& status);
void STR2REAL(const std::string& text, double& value, int& status);
void PTDIST(const double* p, const double* q, double& d);
void XFMPT(double x, double y, double z, const double* r, const double* t, double& xo, double& yo, double& zo);

// Part selection of one entity by colour (or level), view and DE number.
void SETPART(int colour, int view, int de);
// Starts a LINE record numbered LINENO.
void LINEHDR(int lineno);
// One value record of COUNT (1 to 3) values.
void WRITEPT(double v1, double v2, double v3, int count);
// The SURF header of the current surface (see the line-data format).
void SURFHDR(int nsurf, int a3, int a4, int a5, int a6, int k1, int k2, int m1, int m2, int stype);

// Part names of groups: GROUP402 marks the members of the group whose
// parameter pointer is PREC.
void GROUP402(int prec);
void reset_part_names();
int part_name_count();

// Subfigure definitions and instances of the run.
void CLEARSUBL();
void FREESUBL();
void ADDSUBDEF(int depth, const std::vector<int>& members, int matrix, int de);
void ADDSUBINST(int defde, double x, double y, double z, double scale, int matrix, int de);
void INSTMATLIST(int key, std::vector<int>& list);
