// The DXF reader: groups of an ASCII or binary drawing exchange file, and
// the document of layers and blocks with their entity lists.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "translate/dxf_geometry.h"

// ---------------------------------------------------------------------------
// Groups. The whole file is held in memory; every group read gives the
// bytes it took, so that a reader can step back over a group it does not
// own.
struct DxfGroup {
  int code = 0;
  std::string value;  // the value as text (at most 256 characters)
  double number = 0;  // the value as a number (all bits of a binary real)
};

class DxfFile {
 public:
  // Reads the file: false when it cannot be opened or read.
  bool load(const char* path);
  void load_bytes(std::string bytes);
  // 1 binary (the 22-byte sentinel; the reading starts behind it), 0 ASCII.
  int detect_binary();
  // Bytes taken (> 0), or 0 at the end of the file or on a short read.
  int read_group(DxfGroup& g);
  void step_back(int bytes) { pos_ -= std::size_t(bytes); }
  std::size_t position() const { return pos_; }
  void seek(std::size_t pos) { pos_ = pos; }
  bool binary() const { return binary_; }
  std::size_t size() const { return data_.size(); }

 private:
  int read_binary_value(int code, DxfGroup& g);
  std::string data_;
  std::size_t pos_ = 0;
  bool binary_ = false;
  int code_bytes_ = 2;  // 1 in binary files of release 12 and before
};

// The log "read_DXF.log" of one import: absent when it cannot be created.
void open_dxf_log(const char* path);
void close_dxf_log();
void write_dxf_log(const std::string& text);

// ---------------------------------------------------------------------------
// Entity records.
struct DxfLineRec {
  std::string layer;
  int paper = 0;
  DxfPoint p0, p1;
};
struct DxfArcRec {
  std::string layer;
  int paper = 0;
  DxfArc arc;
};
struct DxfTraceRec {
  std::string layer;
  int paper = 0;
  DxfPoint c[4];
};
struct DxfSplineRec {
  std::string layer;
  int paper = 0;
  DxfSpline spline;
};
struct DxfFace {
  std::string layer;
  int paper = 0;
  int flags = 0;
  int idx[4] = {};  // 0-based into the run's points
};
struct DxfFaceRun {
  std::string layer;
  std::vector<DxfFace> faces;
  std::vector<DxfPoint> points;
};
struct DxfVertexRec {
  std::string layer;
  int paper = 0;
  DxfPoint at;
  double bulge = 0;
  double tangent = 0;
  int flags = 0;
  int idx[4] = {};
};
struct DxfPolylineRec {
  std::string layer;
  int paper = 0;
  double elevation = 0, thickness = 0;
  int flags = 0;
  int m = 0, n = 0, smooth_m = 0, smooth_n = 0, curve_type = 0;
  DxfPoint extrusion{0, 0, 1};
  std::vector<DxfVertexRec> a, b;
};

// The eight lists of a layer or block, each in file order.
struct DxfEntityLists {
  std::vector<DxfLineRec> lines;          // 0: LINE, POINT
  std::vector<DxfArcRec> arcs;            // 1: CIRCLE, ARC, ELLIPSE
  std::vector<DxfTraceRec> traces;        // 2
  std::vector<DxfSplineRec> splines;      // 3
  std::vector<DxfFaceRun> face_runs;      // 4: runs of 3DFACE
  std::vector<DxfPolylineRec> polylines;  // 5: POLYLINE, LWPOLYLINE
  std::vector<DxfPolylineRec> meshes;     // 6: polygon and polyface meshes
  std::vector<DxfInsertRec> inserts;      // 7: one per array cell
};

struct DxfLayer {
  std::string name;
  DxfEntityLists lists;
};
struct DxfBlock {
  std::string name;
  DxfPoint base;
  DxfEntityLists lists;
};
struct DxfDocument {
  std::vector<DxfLayer> layers;
  std::vector<DxfBlock> blocks;
};

// Reads the whole file: 0 when it ended with the group 0 "EOF", 1 when it
// ended otherwise, a section failed or the file cannot be read.
int read_dxf_document(DxfFile& file, DxfDocument& doc);
int find_or_add_layer(DxfDocument& doc, const std::string& name);
// The block of that exact name, or -1.
int find_dxf_block(const DxfDocument& doc, const std::string& name);
