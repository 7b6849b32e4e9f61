// The load-curve store LCURVES: the model's load curves (tool travel and
// force, hardening and forming-limit curves, bead force curves, the d3plot
// output interval), at most CURVE_MAX curves of CURVEPT_MAX (x, y) pairs.
// Positions are 1-based; decks, materials and properties refer to a curve by
// its number, the tool table (TOOLCURVE) by its position. The last pair of
// every curve is reserved: tool motion curves keep their end time in its x
// and a flag in its y (above 0.5: the end time is set).
#pragma once

constexpr int CURVE_MAX = 300;
constexpr int CURVEPT_MAX = 500;
// The most points a curve holds (the last pair stays reserved).
constexpr int CURVEPT_USE = CURVEPT_MAX - 1;

// Curve kinds.
constexpr int CURVEKIND_GENERAL = 0;
constexpr int CURVEKIND_TRAVEL = 10;
constexpr int CURVEKIND_FORCE = 11;
constexpr int CURVEKIND_FLC = 13;
constexpr int CURVEKIND_BEADFORCE = 14;  // restraining force over bead depth
constexpr int CURVEKIND_INTERVAL = 99;

struct LoadCurveStore {
  int count;  // 0..CURVE_MAX
  int last;   // the largest number handed out; a new curve is offered last + 1
  int number[CURVE_MAX + 1];
  int npt[CURVE_MAX + 1];
  int kind[CURVE_MAX + 1];
  char name[CURVE_MAX + 1][8];  // blank padded
  float xy[CURVE_MAX + 1][CURVEPT_MAX][2];
};
extern LoadCurveStore LCURVES;

// The names under which the deck writers and readers use the store.
inline int& NCURVE = LCURVES.count;
inline int& MAXLCID = LCURVES.last;
inline auto& CURVEID = LCURVES.number;
inline auto& CURVENPT = LCURVES.npt;
inline auto& CURVEKIND = LCURVES.kind;
inline auto& CURVENAME = LCURVES.name;
inline auto& CURVEXY = LCURVES.xy;

// The d3plot output setting: a positive value is the number of output
// states, a negative one minus the number of the output-interval curve.
extern float D3PCURVE;

// Empties the store for a new model.
void reset_load_curve_store();

// The position of the curve with this number; 0 when none (numbers below 1
// match nothing).
int find_load_curve(int number);

// Appends a curve (name: 8 characters, blank padded; n points of xy, at
// most CURVEPT_USE) and raises the last issued number to its number. The
// new position, or 0 with message 101773 when the store is full.
int append_load_curve(int number, int kind, const char* name, int n, const float (*xy)[2]);

// The clash rule of the readers: a number already in the store rings the
// bell, prints message 101029 with both numbers and gives last + 1.
int unclashed_curve_number(int number);

// Removes the curve at position p (nothing outside 1..count): later curves
// move down, tool positions follow, draw-bead property references and an
// output-interval reference to its number are cleared.
void remove_load_curve(int p);
// Empties the store and the tools' curve columns; the last issued number,
// property references and D3PCURVE stay.
void remove_all_load_curves();
// Gives the curve at position p the number b and carries the material,
// draw-bead property and d3plot references along. status 1 done; -1 when
// b is below 1 (message 101799) or another curve has it (message 101029).
void renumber_load_curve(const int& p, const int& b, int& status);

// Edits the curve of a curve-number field of the material table in the
// curve editor. number: the field's curve number, in and out; mode 0
// stress-strain, 1 forming-limit, else a general curve. Accepted points
// go into the found curve, or into a new curve ("S-S<n>", "FLC<n>",
// "CUR<n>") whose number the field receives.
void edit_material_curve(int& number, const int& mode);
// When set, edit_material_curve asks this routine instead of the curve
// editor (same arguments and answer as edit_points_with_curve_editor).
using CurveEditDriver = int (*)(double (*xy)[2], int count, int max, int kind);
extern CurveEditDriver CURVEEDITDRIVER;
