// The IGES export of the model's lines and NURBS surfaces with their
// trimming loops. A first stage writes the geometry to an extract in the
// line-data layout ("iges.sc1", in this run's scratch folder); a second
// stage reads it back and writes the IGES file: free lines as points,
// lines, copious data or cubic B-spline curves; surfaces as B-spline
// surfaces; trimmed surfaces as surface, curves on the surface and the
// trimmed surface entity.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <vector>

// The dispatcher's entry (export code 12) on the path in FILEPATH: asks
// for the curve output and the parts; 0 written, -1 nothing written or
// cancelled.
int IGESOUT(int* linepk, float (*linexyz)[3]);
// The same under the dispatcher's other name.
void IGESWRITE(int* linepk, float (*linexyz)[3]);

// Curve output choices.
enum { IGES_COPIOUS = 1, IGES_SPLINE = 2 };

// The first stage on its own: the extract of the exported parts (all, or
// the shown ones) to `extract`; false when it cannot be written.
bool write_iges_extract(const char* extract, int active_only);
// The path of the extract.
std::string iges_extract_path();
// The second stage: the IGES file from the extract (which it deletes):
// 1 written, 0 nothing to write (no file left), -1 an error.
int WRIGES(const char* output, int choice, const char* extract);

// ---------------------------------------------------------------------------
// File layer: sections, Directory Entry lines, parameter packing, numbers.

// Text of an integer and of a real (truncated to at most 4 decimals);
// false when the value is refused (|integer| > 100,000,000, |real| beyond
// 100,000,000).
bool iges_int_text(long long v, std::string& out);
bool format_iges_real(double v, std::string& out);
// The Global section text (one string, before cutting into lines).
std::string iges_global_text(const std::string& file_name, int metres, const int* date,
                             const int* time);
// The 80-column Parameter Data line.
std::string format_p_line(int de, int seq, const std::string& text);

// Writer of one IGES file: Start and Global lines at once, Directory
// Entry lines as entities are finished, Parameter Data lines kept until
// the end.
class IgesFile {
 public:
  bool open(const char* path, const std::string& global);
  // Starts an entity; its parameters follow.
  void begin(int type);
  void add_int(long long v, bool last = false);
  void add_real(double v);
  // Ends the parameters with "0,0;" and writes the Directory Entry: the
  // entity's DE pointer, or 0 when a value was refused (nothing written).
  int finish(int type, int sub, int use, int colour, int form);
  // Appends the Parameter Data and the Terminate line and closes.
  bool close();
  int entities() const { return entity_count_; }
  int next_de() const { return de_lines_ + 1; }

 private:
  void flush_line();
  std::FILE* out_ = nullptr;
  int global_lines_ = 0, de_lines_ = 0, p_lines_ = 0;
  int entity_count_ = 0;
  std::string buf_;
  std::vector<std::string> entity_lines_;
  std::string psect_;
  bool error_ = false;
};

// ---------------------------------------------------------------------------
// Curve preparation and fitting (points as floats, 1000 at most).
constexpr int IGES_MAX_PTS = 1000;

struct IgesSpline {
  std::vector<float> knots;
  std::vector<std::array<float, 3>> ctrl;
  int K = 0, degree = 3, closed = 0, polynomial = 1;
  float v0 = 0, v1 = 0;
};

// Drops points within 0.001 of the one before, splits at the corners:
// pts rewritten with the joints doubled, the running piece ends; false
// when nothing is left to fit.
bool PREPPOLYLINE(std::vector<std::array<float, 3>>& pts, std::vector<int>& ends);
void MATCHLOOPPAIR(std::vector<std::array<float, 3>>& xyz, std::vector<int>& xyz_ends,
                   std::vector<std::array<float, 3>>& uv, std::vector<int>& uv_ends);
std::vector<int> FINDBREAKS(const std::vector<std::array<float, 3>>& pts);
void SPLITATBREAKS(std::vector<std::array<float, 3>>& pts, const std::vector<int>& breaks,
                   std::vector<int>& ends);
void CLEANPIECES(std::vector<std::array<float, 3>>& pts, std::vector<int>& ends, float tol);
// The composite cubic through the pieces: false on failure.
bool FITCOMPSPLINE(const std::vector<std::array<float, 3>>& pts, const std::vector<int>& ends,
                   IgesSpline& out);
