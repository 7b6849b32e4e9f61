// The analysis set-up values that the default settings fill in and the
// model and deck code read: unit system, draw type, contact interfaces and
// the stroke axis.
#pragma once

struct AnalysisSetup {
  float unit_factor[2];       // the second identifies the unit system
  int draw_type;              // draw type code
  int contact_interface[100]; // contact interface table
  float contact_gap;
};
extern AnalysisSetup ANASETUP;
extern int ISTROKE;     // stroke axis: 1 x, 2 y, 3 z
