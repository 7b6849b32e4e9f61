// Stand-in for the load-curve command until it is built.
#include "analysis/curves/load_curve_command.h"

#include "base/command_standins.h"

void LOADCURVECMD() { standin_command("LOADCURVECMD"); }

int MAXLCID = 0;

int NCURVE = 0;
int CURVEID[CURVE_MAX + 1];
char CURVENAME[CURVE_MAX + 1][8];
int CURVENPT[CURVE_MAX + 1];
float CURVEXY[CURVE_MAX + 1][CURVEPT_MAX][2];
