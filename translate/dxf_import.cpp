#include "translate/dxf_import.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "model/scratch_files.h"
#include "model/scratch_names.h"
#include "translate/dxf_reader.h"

namespace {

std::string run_folder() {
  if (!temp_run_folder()[0]) init_temp_files();
  return temp_run_folder();
}

// What one import has written so far.
struct DxfWriter {
  std::FILE* lin = nullptr;
  std::FILE* nas = nullptr;
  const DxfDocument* doc = nullptr;
  int line_no = 0;
  int prop_no = 0;
  int elem_no = 0;
  int node_count = 0;
  std::vector<DxfPoint> grid;
  DxfInsertChain chain;        // innermost first
  std::vector<int> open_blocks;  // blocks being written, to break cycles

  void start_line() { std::fprintf(lin, "LINE%8u\n", unsigned(++line_no)); }
  DxfPoint chained(DxfPoint p) const {
    apply_insert_chain(p, chain);
    return p;
  }

  void lines(const std::vector<DxfLineRec>& v);
  void arcs(const std::vector<DxfArcRec>& v);
  void spline(DxfSpline s);
  void traces(const std::vector<DxfTraceRec>& v);
  void polyline(const DxfPolylineRec& r);
  void polyline_3d(const DxfPolylineRec& r);
  void polyline_2d(const DxfPolylineRec& r);
  void face_run(const DxfFaceRun& run);
  void mesh(const DxfPolylineRec& r);
  void tria(int a, int b, int c) {
    std::fprintf(nas, "%-8s%8d%8d%8d%8d%8d\n", "CTRIA3", ++elem_no, prop_no, a, b, c);
  }
  void quad(int a, int b, int c, int d) {
    std::fprintf(nas, "%-8s%8d%8d%8d%8d%8d%8d\n", "CQUAD4", ++elem_no, prop_no, a, b, c, d);
  }
  void insert(const DxfInsertRec& r);
  void entity_lists(const DxfEntityLists& l);
};

bool has_entities(const DxfDocument& doc, const DxfEntityLists& l, bool faces,
                   std::vector<int>& open) {
  if (faces ? !l.face_runs.empty() || !l.meshes.empty()
            : !l.lines.empty() || !l.arcs.empty() || !l.traces.empty() || !l.splines.empty() ||
                  !l.polylines.empty())
    return true;
  for (const DxfInsertRec& ins : l.inserts) {
    const int b = find_dxf_block(doc, ins.block);
    if (b < 0) continue;
    bool cycle = false;
    for (int o : open) cycle = cycle || o == b;
    if (cycle) continue;
    open.push_back(b);
    const bool found = has_entities(doc, doc.blocks[std::size_t(b)].lists, faces, open);
    open.pop_back();
    if (found) return true;
  }
  return false;
}

void DxfWriter::lines(const std::vector<DxfLineRec>& v) {
  for (const DxfLineRec& r : v) {
    start_line();
    write_dxf_point(lin, chained(r.p0));
    write_dxf_point(lin, chained(r.p1));
  }
}

void DxfWriter::arcs(const std::vector<DxfArcRec>& v) {
  for (const DxfArcRec& r : v) {
    DxfArc a = r.arc;
    apply_insert_chain(a, chain);
    start_line();
    write_arc_points(lin, a);
  }
}

void DxfWriter::spline(DxfSpline s) {
  for (DxfPoint& p : s.ctrl) apply_insert_chain(p, chain);
  if (sample_spline(s) != 0) {
    write_dxf_log("error: spline without a valid knot vector skipped");
    return;
  }
  start_line();
  for (const DxfPoint& p : s.fit) write_dxf_point(lin, p);
}

void DxfWriter::traces(const std::vector<DxfTraceRec>& v) {
  for (const DxfTraceRec& r : v) {
    start_line();
    for (int k : {0, 1, 3, 2, 0}) write_dxf_point(lin, chained(r.c[k]));
  }
}

void DxfWriter::polyline(const DxfPolylineRec& r) {
  if (r.flags & 8) {
    polyline_3d(r);
  } else {
    polyline_2d(r);
  }
}

void DxfWriter::polyline_3d(const DxfPolylineRec& r) {
  if (r.flags & 4) {
    std::vector<DxfPoint> frame, others;
    for (const DxfVertexRec& v : r.b) frame.push_back(v.at);
    for (const DxfVertexRec& v : r.a) others.push_back(v.at);
    spline(polyline_to_spline(frame, others, r.curve_type, r.flags));
    return;
  }
  if (r.a.empty()) return;
  start_line();
  for (const DxfVertexRec& v : r.a) write_dxf_point(lin, chained(v.at));
  if (r.flags & 1) write_dxf_point(lin, chained(r.a.front().at));
}

void DxfWriter::polyline_2d(const DxfPolylineRec& r) {
  DxfPoint ax, ay;
  ocs_axes(r.extrusion, ax, ay);
  const DxfPoint& N = r.extrusion;
  auto world = [&](const DxfPoint& p) { return chained(ocs_to_world(p, N)); };
  if (r.flags & 4) {
    std::vector<DxfPoint> frame, others;
    for (const DxfVertexRec& v : r.b) frame.push_back(ocs_to_world(v.at, N));
    for (const DxfVertexRec& v : r.a) others.push_back(ocs_to_world(v.at, N));
    spline(polyline_to_spline(frame, others, r.curve_type, r.flags));
    return;
  }
  const int n = int(r.a.size());
  const bool closed = (r.flags & 1) != 0;
  bool started = false;
  auto straight = [&](int i) { return std::fabs(r.a[std::size_t(i)].bulge) < 1e-10; };
  for (int i = 0; i < n; ++i) {
    const DxfVertexRec& v = r.a[std::size_t(i)];
    const bool last = i == n - 1;
    if (straight(i)) {
      if (last && closed) {
        // The closing segment continues the record in progress.
        if (!started) start_line();
        write_dxf_point(lin, world(v.at));
        write_dxf_point(lin, world(r.a.front().at));
        return;
      }
      if (last && i > 0 && !straight(i - 1)) return;
      if (i == 0 || !straight(i - 1)) {
        start_line();
        started = true;
      }
      write_dxf_point(lin, world(v.at));
    } else {
      if (i > 0 && straight(i - 1)) write_dxf_point(lin, world(v.at));
      if (last && !closed) return;
      const DxfPoint& next = r.a[std::size_t(last ? 0 : i + 1)].at;
      DxfArc a = bulge_to_arc(v.bulge, v.at, next, ax, ay, N);
      apply_insert_chain(a, chain);
      start_line();
      started = true;
      write_arc_points(lin, a);
    }
  }
}

void DxfWriter::face_run(const DxfFaceRun& run) {
  const int o = node_count;
  for (const DxfFace& f : run.faces) {
    if (f.idx[2] == f.idx[3]) {
      tria(o + f.idx[0] + 1, o + f.idx[1] + 1, o + f.idx[2] + 1);
    } else {
      quad(o + f.idx[0] + 1, o + f.idx[1] + 1, o + f.idx[2] + 1, o + f.idx[3] + 1);
    }
  }
  for (const DxfPoint& p : run.points) grid.push_back(chained(p));
  node_count += int(run.points.size());
}

void DxfWriter::mesh(const DxfPolylineRec& r) {
  const int o = node_count;
  if (r.flags & 64) {
    const int m = int(r.a.size());
    for (const DxfVertexRec& v : r.a) grid.push_back(chained(v.at));
    node_count += m;
    for (const DxfVertexRec& f : r.b) {
      int k[4];
      bool ok = true;
      for (int j = 0; j < 4; ++j) {
        k[j] = std::abs(f.idx[j]);
        // Indices must name vertices of this mesh.
        if (k[j] > m || (j < 3 && k[j] == 0)) ok = false;
      }
      if (!ok) {
        write_dxf_log("error: polyface face with a vertex index out of range skipped");
        continue;
      }
      if (k[3] == 0) {
        tria(o + k[0], o + k[1], o + k[2]);
      } else {
        quad(o + k[0], o + k[1], o + k[2], o + k[3]);
      }
    }
    return;
  }
  const bool smooth = (r.flags & 4) != 0;
  const long R = smooth ? r.smooth_m : r.m, K = smooth ? r.smooth_n : r.n;
  if (R < 1 || K < 1 || long(r.a.size()) != R * K) {
    write_dxf_log("error: polygon mesh whose vertex count is not M x N skipped");
    return;
  }
  for (const DxfVertexRec& v : r.a) grid.push_back(chained(v.at));
  node_count += int(r.a.size());
  auto vid = [&](long i, long k) { return int(o + i * K + k + 1); };
  const bool closed_m = (r.flags & 1) != 0, closed_n = (r.flags & 32) != 0;
  for (long i = 0; i < R; ++i)
    for (long k = 0; k < K; ++k) {
      if (i < R - 1 && k < K - 1) {
        quad(vid(i, k), vid(i + 1, k), vid(i + 1, k + 1), vid(i, k + 1));
      } else if (k == K - 1 && i < R - 1 && closed_n) {
        quad(vid(i, K - 1), vid(i + 1, K - 1), vid(i + 1, 0), vid(i, 0));
      } else if (i == R - 1 && k < K - 1 && closed_m) {
        quad(vid(R - 1, k), vid(0, k), vid(0, k + 1), vid(R - 1, k + 1));
      } else if (i == R - 1 && k == K - 1 && closed_m && closed_n) {
        quad(vid(R - 1, K - 1), vid(0, K - 1), vid(0, 0), vid(R - 1, 0));
      }
    }
}

void DxfWriter::insert(const DxfInsertRec& r) {
  const int b = find_dxf_block(*doc, r.block);
  if (b < 0) return;
  for (int o : open_blocks)
    if (o == b) {
      write_dxf_log("error: block " + r.block + " inserts itself; the insert is skipped");
      return;
    }
  DxfInsertRec cell = r;
  cell.base = doc->blocks[std::size_t(b)].base;
  chain.insert(chain.begin(), &cell);
  open_blocks.push_back(b);
  entity_lists(doc->blocks[std::size_t(b)].lists);
  open_blocks.pop_back();
  chain.erase(chain.begin());
}

void DxfWriter::entity_lists(const DxfEntityLists& l) {
  lines(l.lines);
  arcs(l.arcs);
  for (const DxfSplineRec& s : l.splines) spline(s.spline);
  traces(l.traces);
  for (const DxfFaceRun& run : l.face_runs) face_run(run);
  for (const DxfPolylineRec& p : l.polylines) polyline(p);
  for (const DxfPolylineRec& m : l.meshes) mesh(m);
  for (const DxfInsertRec& ins : l.inserts) insert(ins);
}

}  // namespace

std::string dxf_line_file_path() {
  char out[1024];
  make_scratch_name((run_folder() + "kestrova.lin").c_str(), out, sizeof out);
  std::string s = out;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string dxf_nastran_file_path() { return run_folder() + "dxf2nastran.dat"; }
std::string dxf_log_file_path() { return run_folder() + "read_DXF.log"; }

int write_dxf_outputs(std::FILE* lin, std::FILE* nas, const DxfDocument& doc) {
  if (!lin || !nas) return -1;
  DxfWriter w;
  w.lin = lin;
  w.nas = nas;
  w.doc = &doc;
  std::fputs("KRYD DATA (LARGE)\n", lin);
  std::fputs("TITLE = Translated from AutoCAD DXF\nBEGIN BULK\n", nas);
  for (std::size_t i = 0; i < doc.layers.size(); ++i) {
    const DxfLayer& layer = doc.layers[i];
    std::vector<int> open;
    const bool curves = has_entities(doc, layer.lists, false, open);
    const bool faces = has_entities(doc, layer.lists, true, open);
    if (curves) std::fprintf(lin, "PART %s\n", layer.name.c_str());
    if (faces) {
      w.prop_no = int(i) + 1;
      std::fprintf(nas, "%-8s%8d%8d%8.3f%8d%8.3f%8d%8.3f%8.3f%8s\n", "PSHELL", w.prop_no, 1, 1.0,
                   1, 1.0, 1, 1.0, 1.0, layer.name.c_str());
    }
    if (!curves && !faces) continue;
    w.entity_lists(layer.lists);
  }
  int id = 0;
  for (const DxfPoint& p : w.grid) {
    ++id;
    std::fprintf(nas, "%-8s%16d%16c%16.8E%16.8E*G%6.6d\n", "GRID*", id, ' ', p.x, p.y, id);
    std::fprintf(nas, "*G%6.6d%16.8E%16d%16c%16d\n", id, p.z, 0, ' ', 0);
  }
  std::fputs("ENDDATA", nas);
  const bool failed = std::ferror(lin) || std::ferror(nas);
  const int c1 = std::fclose(lin), c2 = std::fclose(nas);
  if (failed || c1 != 0 || c2 != 0) return -1;
  return w.elem_no > 0 ? std::max(w.node_count, 3) : 0;
}

int import_dxf_path(const char* path) {
  try {
    open_dxf_log(dxf_log_file_path().c_str());
    DxfFile file;
    DxfDocument doc;
    int result = 0;
    if (!file.load(path)) {
      result = 1;
    } else {
      result = read_dxf_document(file, doc);
    }
    if (result == 0) {
      std::FILE* lin = std::fopen(dxf_line_file_path().c_str(), "w+");
      std::FILE* nas = std::fopen(dxf_nastran_file_path().c_str(), "w+");
      if (!lin || !nas) {
        if (lin) std::fclose(lin);
        if (nas) std::fclose(nas);
        result = -1;
      } else {
        result = write_dxf_outputs(lin, nas, doc);
      }
    }
    close_dxf_log();
    return result;
  } catch (const std::bad_alloc&) {
    close_dxf_log();
    return -2;
  }
}

void convert_dxf_file(const char* name, const int& length, int& result) {
  std::string path(name, std::size_t(std::max(0, length)));
  const std::size_t nul = path.find('\0');
  if (nul != std::string::npos) path.resize(nul);
  while (!path.empty() && path.back() == ' ') path.pop_back();
  const int r = import_dxf_path(path.c_str());
  result = r < 0 ? 2 : r;
}

void read_dxf_file(const char* path, int& result) { result = import_dxf_path(path); }
