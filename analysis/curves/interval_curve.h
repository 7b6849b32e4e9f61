// The d3plot output-interval curve: a load curve of kind 99 ("D3_CV...")
// that gives, over time, the interval until the next result state. It is
// made from the longest tool travel curve, kept in step with the analysis
// end time, and its output times can be placed by time or by the tool
// displacement integrated from that travel curve. D3PCURVE holds minus its
// number while the output follows it.
#pragma once

#include <vector>

// A point of the velocity table: time, velocity and the distance travelled
// from the start.
struct VelocityPoint {
  double t, v, s;
};
// A row of the interval table: time, interval until the next state and the
// distance at that time.
struct IntervalRow {
  double t, dt, s;
};

// The travel curve among tools 1 .. NTOOL - 1 whose last x is greatest
// (first on ties): its store position, 0 when no such curve ends above 0.
int find_interval_source_curve();
// The velocity table of the curve at store position p (values through
// their "%g" text).
std::vector<VelocityPoint> velocity_table(int p);
// The rows of the curve at store position p with their distances.
std::vector<IntervalRow> interval_rows(int p, const std::vector<VelocityPoint>& table);
// The two conversions of the interval table dialog.
void displacements_from_times(const std::vector<VelocityPoint>& table, std::vector<IntervalRow>& rows);
void times_from_displacements(const std::vector<VelocityPoint>& table, std::vector<IntervalRow>& rows);

// The interval table dialog (see base/questions.h) on the rows: 1 OK with
// the rows changed, -1 cancelled.
int interval_table_dialog(const std::vector<VelocityPoint>& table, std::vector<IntervalRow>& rows);

// Asks for the number of states and adds a new interval curve: minus its
// number (also in D3PCURVE), 0 when nothing was made.
int create_interval_curve();
// Replaces the interval curve by a new one when it is gone, has lost its
// source curve or does not end at the analysis end time. Nothing while
// D3PCURVE is not negative.
void check_interval_curve();
// The interval table dialog on the interval curve; OK writes it back.
void edit_interval_curve();
// The interval curve screen menu (1000194): create or edit.
void interval_curve_menu();
