// The VDA-FS writer: file layout shared by its record writers (80-column
// lines, statement text in columns 1 to 71, sequence number in 73 to 80)
// and its stages.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <vector>

// 1 when only lines and surfaces of the parts turned on are written (the
// answer of the export's first question).
extern int vda_active_parts_only;

// Appends the points and curves of the line table to the file; 1 or -1.
int write_vda_points_curves(const char* name, int& curve_count, int& vda_line_count);
// Appends the surfaces with their trimming records; 1 or -1.
int write_vda_surfaces(const char* name, int& curve_count, int& vda_line_count);

// One line: the statement text padded to 71 columns and the sequence number
// 10 x line_count (the counter then moves on).
void vda_line(std::FILE* f, int& line_count, const std::string& text);
// printf-style text of one statement piece.
std::string vda_fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A real in the writer's "% W.DE" form with three exponent digits.
std::string vda_real(double v, int width, int decimals);
// Values three to a line, each "% 18.9E,", after a 12-column lead (the
// first line's lead given, the others blank).
void vda_value_lines(std::FILE* f, int& line_count, const std::vector<double>& values,
                     const std::string& first_lead = std::string(12, ' '));

using VdaPoint = std::array<double, 3>;
// The points of a polyline without those closer than 1e-9 to the point
// before them in the list (kept or not); the first point always stays.
std::vector<VdaPoint> vda_distinct_points(const std::vector<VdaPoint>& points);
// A CURVE of straight segments through the distinct points (at least two);
// its chord length.
double vda_write_polyline_curve(std::FILE* f, int& line_count, int number, const std::vector<VdaPoint>& pts);
