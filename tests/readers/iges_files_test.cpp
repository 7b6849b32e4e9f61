// The IGES reader on the shared IGES files, judged by OpenCASCADE.
#include <gtest/gtest.h>

#include <Bnd_Box.hxx>
#include <BRepBndLib.hxx>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <set>

#include <Geom_Surface.hxx>
#include <IGESBasic_Group.hxx>
#include <TopoDS_Face.hxx>

#include "iges_reference.h"
#include "kvtest.h"
#include "readers/iges/iges_import.h"
#include "readers/iges/iges_reader.h"
#include "readers/igesconv/iges_convert.h"

namespace {

std::string data_path(const std::string& f) { return kvtest::shared_data_dir() + "/iges/" + f; }

IgesScratch SNAP;
void snapshot(const IgesScratch& s) { SNAP = s; }

// Imports FILE into the line file; the status.
int import_text(const std::string& file, float factor = 1.0f) {
  int status = 0;
  const int mode = 1;
  const std::string path = data_path(file);
  iges_import(mode, factor, status, path.c_str(), int(path.size()));
  return status;
}

// The parameter pointer of every DE, from the back pointers of the file's
// parameter lines: the first line that names the DE.
std::map<int, int> back_pointers(const std::string& path) {
  std::map<int, int> out;
  std::ifstream in(path);
  std::string l;
  while (std::getline(in, l)) {
    if (l.size() < 80 || l[72] != 'P') continue;
    const int back = std::atoi(l.substr(64, 8).c_str()), seq = std::atoi(l.substr(73, 7).c_str());
    out.emplace(back, seq);
  }
  return out;
}

const std::set<int> SUPPORTED = {100, 104, 106, 110, 112, 114, 116, 123, 124, 126, 0,   102, 108, 118, 190, 192, 120,
                                 122, 128, 140, 141, 142, 143, 144, 308, 402, 406, 408, 502, 504, 508, 510, 514, 186};

}  // namespace

// Every directory record of every file equals OpenCASCADE's entity, and the
// unsupported types reported are exactly those of the file.
TEST(IgesFiles, DirectoryRecordsMatchOpenCascade) {
  if (kvtest::shared_data_dir().empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  IGESSCRATCHTRACE = snapshot;
  int with314 = 0;
  for (const std::string& f : iges_ref::files()) {
    SCOPED_TRACE(f);
    iges_ref::Occ occ(data_path(f));
    ASSERT_TRUE(occ.ok);
    SNAP.clear();
    ASSERT_EQ(import_text(f), 0);
    const std::map<int, int> back = back_pointers(data_path(f));
    std::set<int> unsupported;
    // Group members carry the number of their group's part name as level.
    std::map<int, int> group_of;
    int groups = 0;
    for (int i = 1; i <= occ.model->NbEntities(); ++i) {
      Handle(IGESBasic_Group) g = Handle(IGESBasic_Group)::DownCast(occ.model->Entity(i));
      if (g.IsNull() || g->NbEntities() < 1) continue;
      ++groups;
      for (int k = 1; k <= g->NbEntities(); ++k) group_of[occ.dnum(g->Entity(k))] = groups;
    }
    int n = 0;
    for (int i = 1; i <= occ.model->NbEntities(); ++i) {
      Handle(IGESData_IGESEntity) e = occ.model->Entity(i);
      const int de = occ.model->DNum(e), type = e->TypeNumber();
      if (!SUPPORTED.count(type)) unsupported.insert(type);
      if (type == 0) continue;
      ++n;
      SCOPED_TRACE("DE " + std::to_string(de));
      auto dp = SNAP.sc5.find(de);
      ASSERT_NE(dp, SNAP.sc5.end());
      EXPECT_EQ(dp->second.type, type);
      EXPECT_EQ(dp->second.prec, back.at(de));
      auto pd = SNAP.sc2.find(dp->second.prec);
      ASSERT_NE(pd, SNAP.sc2.end());
      const ParDirRecord& r = pd->second;
      EXPECT_EQ(r.de, de);
      EXPECT_EQ(r.form, e->FormNumber());
      EXPECT_EQ(r.view, occ.dnum(e->View()));
      EXPECT_EQ(r.matrix, e->HasTransf() ? occ.dnum(e->Transf()) : 0);
      EXPECT_EQ(r.blank, e->BlankStatus());
      EXPECT_EQ(r.sub, e->SubordinateStatus());
      EXPECT_EQ(r.use, e->UseFlag());
      const int colour = e->DefColor() == IGESData_DefReference ? -occ.dnum(e->Color()) : e->RankColor();
      EXPECT_EQ(r.colour, colour);
      if (group_of.count(de)) {
        EXPECT_EQ(dp->second.level, group_of[de]);
      } else if (e->DefLevel() != IGESData_DefSeveral) {
        EXPECT_EQ(dp->second.level, e->Level());
      }
    }
    EXPECT_EQ(int(SNAP.sc5.size()), n);
    const std::vector<int>& ours = iges_unsupported_types();
    EXPECT_EQ(std::set<int>(ours.begin(), ours.end()), unsupported);
    EXPECT_EQ(ours.size(), unsupported.size());
    if (unsupported.count(314)) {
      ++with314;
      EXPECT_EQ(ours, std::vector<int>{314});
      // The run's report names it after the heading.
      const std::vector<std::string>& m = iges_run_messages();
      auto head = std::find(m.begin(), m.end(), "THE FOLLOWING ENTITY TYPES ARE NOT SUPPORTED BY THIS PROGRAM");
      ASSERT_NE(head, m.end());
      EXPECT_EQ(std::vector<std::string>(head + 1, m.end()), std::vector<std::string>{" TYPE= 314"});
    }
  }
  EXPECT_EQ(with314, 4);
  IGESSCRATCHTRACE = nullptr;
}

// The unit factor of every file is OpenCASCADE's global-section unit in
// millimetres (heartValve pads its global section with blanks).
TEST(IgesFiles, UnitFactorIsOpenCascadeUnit) {
  if (kvtest::shared_data_dir().empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  std::map<std::string, float> expect = {{"overture/heartValve.igs", 1000}, {"overture/nozzleAndCavity.igs", 1000},
                                         {"overture/ship_part1.igs", 1000}, {"thaddeus/tubes_splined.iges", 1000},
                                         {"pythonocc-demos/surf114.igs", 25.4f},
                                         {"thaddeus/chassis_007_simp.IGS", 25.4f}};
  int ones = 0;
  for (const std::string& f : iges_ref::files()) {
    SCOPED_TRACE(f);
    iges_ref::Occ occ(data_path(f));
    float factor = 0;
    iges_unit_factor(factor, data_path(f).c_str());
    EXPECT_NEAR(factor, occ.model->GlobalSection().UnitValue(), 1e-4 * factor);
    EXPECT_FLOAT_EQ(factor, expect.count(f) ? expect[f] : 1.0f);
    ones += factor == 1.0f;
    // The run keeps the global section for the surface conversions.
    ASSERT_EQ(import_text(f, factor), 0);
    float kept = 0;
    kept_global_unit_factor(kept);
    EXPECT_FLOAT_EQ(kept, factor);
  }
  EXPECT_EQ(ones, 6);
}

// Every curve of the wireframe files lands as one LINE record in
// millimetres: each point on the curve OpenCASCADE builds for the same
// entity, the end points on the edge's vertices.
TEST(IgesFiles, WireframesLieOnOpenCascadeCurves) {
  if (kvtest::shared_data_dir().empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  const struct {
    const char* file;
    int lines, parts;
  } cases[] = {{"jfriedlein/rod_contour.iges", 5, 1},
               {"jfriedlein/tensileSpecimen_SEP1230.iges", 8, 1},
               {"pythonocc-demos/curve_geom_plate.igs", 6, 1},
               {"thaddeus/tubes_splined.iges", 9, 1},
               {"thaddeus/chassis_007_simp.IGS", 39, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    float factor = 1;
    iges_unit_factor(factor, data_path(c.file).c_str());
    ASSERT_EQ(import_text(c.file, factor), 0);
    const std::vector<iges_ref::LinLine> lines = iges_ref::read_lin("kryd.lin");
    iges_ref::Occ occ(data_path(c.file));
    occ.reader.TransferRoots();
    const std::vector<TopoDS_Edge> edges = iges_ref::edges(occ.reader.OneShape());
    ASSERT_EQ(int(lines.size()), c.lines);
    ASSERT_EQ(int(edges.size()), c.lines);
    Bnd_Box box;
    BRepBndLib::Add(occ.reader.OneShape(), box);
    const double tol = 1e-6 * std::sqrt(box.SquareExtent());
    std::set<std::string> parts;
    std::set<int> used;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      SCOPED_TRACE("LINE " + std::to_string(k + 1));
      parts.insert(lines[k].part);
      // The edge every point of the line lies on.
      int best = -1;
      double bestd = 1e300, bestscore = 1e300;
      for (std::size_t e = 0; e < edges.size(); ++e) {
        double worst = 0;
        for (const gp_Pnt& p : lines[k].pts) worst = std::max(worst, iges_ref::edge_distance(edges[e], p));
        const double score = worst + iges_ref::edge_to_polyline(edges[e], lines[k].pts);
        if (score < bestscore) bestscore = score, bestd = worst, best = int(e);
      }
      EXPECT_LE(bestd, tol);
      ASSERT_GE(best, 0);
      EXPECT_TRUE(used.insert(best).second) << "two lines on one edge";
      TopoDS_Vertex v0, v1;
      TopExp::Vertices(edges[std::size_t(best)], v0, v1);
      const gp_Pnt a = BRep_Tool::Pnt(v0), b = BRep_Tool::Pnt(v1);
      const gp_Pnt& f = lines[k].pts.front();
      const gp_Pnt& l = lines[k].pts.back();
      EXPECT_LE(std::min(std::max(f.Distance(a), l.Distance(b)), std::max(f.Distance(b), l.Distance(a))), tol);
    }
    EXPECT_EQ(int(parts.size()), c.parts);
  }
}

namespace {

struct Loops {
  int de = 0, space = 0;
  std::vector<std::vector<gp_Pnt>> loops;  // (u, v, 0) or model points
};
std::vector<Loops> HANDED;

void record_loops(const char* routine, int de) {
  if (std::strcmp(routine, "PROC144") != 0) return;
  Loops l;
  l.de = de, l.space = LOOPSPACE;
  int first = 1;
  for (int b = 1; b <= LOOPDATA.nbnd; ++b) {
    std::vector<gp_Pnt> pts;
    for (int i = first; i <= LOOPDATA.bndlastpt[b]; ++i) pts.emplace_back(CRVX[i], CRVY[i], CRVZ[i]);
    first = LOOPDATA.bndlastpt[b] + 1;
    l.loops.push_back(pts);
  }
  HANDED.push_back(l);
}

}  // namespace

// The boundary loops handed to the surface conversion: one per wire of the
// face OpenCASCADE builds for the same trimmed or bounded surface, every
// point on that face's boundary (parameter points through its surface).
TEST(IgesFiles, LoopsLieOnOpenCascadeFaceBoundaries) {
  if (kvtest::shared_data_dir().empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  IGESCONVTRACE = record_loops;
  for (const char* f : {"jfriedlein/QPlate-Geometry.iges", "jfriedlein/rod_eigth.iges", "overture/marsCapsule.igs",
                        "overture/nozzleAndCavity.igs", "overture/heartValve.igs"}) {
    SCOPED_TRACE(f);
    HANDED.clear();
    float factor = 1;
    iges_unit_factor(factor, data_path(f).c_str());
    ASSERT_EQ(import_text(f, factor), 0);
    iges_ref::Occ occ(data_path(f));
    std::set<int> surfaces;
    for (int i = 1; i <= occ.model->NbEntities(); ++i) {
      const int t = occ.model->Entity(i)->TypeNumber();
      if (t == 143 || t == 144) surfaces.insert(occ.model->DNum(occ.model->Entity(i)));
    }
    std::set<int> handed;
    for (const Loops& l : HANDED) handed.insert(l.de);
    EXPECT_EQ(handed, surfaces);
    for (const Loops& l : HANDED) {
      SCOPED_TRACE("DE " + std::to_string(l.de));
      occ.reader.ClearShapes();
      ASSERT_TRUE(occ.reader.TransferEntity(occ.model->Entity((l.de + 1) / 2)));
      const TopoDS_Shape shape = occ.reader.OneShape();
      TopExp_Explorer fx(shape, TopAbs_FACE);
      ASSERT_TRUE(fx.More());
      const TopoDS_Face face = TopoDS::Face(fx.Current());
      int wires = 0;
      for (TopExp_Explorer w(face, TopAbs_WIRE); w.More(); w.Next()) ++wires;
      EXPECT_EQ(int(l.loops.size()), wires);
      const std::vector<TopoDS_Edge> edges = iges_ref::edges(face);
      Handle(Geom_Surface) s = BRep_Tool::Surface(face);
      Bnd_Box box;
      BRepBndLib::Add(face, box);
      const double size = std::sqrt(box.SquareExtent());
      double worst = 0;
      for (const auto& loop : l.loops)
        for (const gp_Pnt& q : loop) {
          const gp_Pnt p = l.space == 0 ? s->Value(q.X(), q.Y()) : gp_Pnt(q.XYZ() * factor);
          double d = 1e300;
          for (const TopoDS_Edge& e : edges) d = std::min(d, iges_ref::edge_distance(e, p));
          worst = std::max(worst, d);
        }
      // The files' parameter curves and model curves differ by up to 1.5e-5 of
      // the face's size (heartValve), the rest agree within 1e-9.
      EXPECT_LE(worst, 5e-5 * size) << "space " << l.space;
    }
  }
  IGESCONVTRACE = nullptr;
}

// Cut-off files (the parameter section ends anywhere, inside a record too)
// and files with every line shifted by one column import without harm:
// a run ends with 0 or -1, the model mode as the text mode.
TEST(IgesFiles, DamagedFilesEndCleanly) {
  if (kvtest::shared_data_dir().empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  for (const std::string& f : iges_ref::files()) {
    SCOPED_TRACE(f);
    const std::string text = kvtest::read_file(data_path(f));
    std::vector<std::string> damaged;
    for (int k = 1; k <= 7; ++k) damaged.push_back(text.substr(0, text.size() * std::size_t(k) / 8));
    std::string shifted;
    for (std::size_t a = 0, b; a < text.size(); a = b + 1) {
      b = text.find('\n', a);
      if (b == std::string::npos) b = text.size();
      shifted += " " + text.substr(a, b - a) + "\n";
    }
    damaged.push_back(shifted);
    for (std::size_t k = 0; k < damaged.size(); ++k) {
      kvtest::write_file("damaged.igs", damaged[k]);
      for (int mode : {0, 1}) {
        int status = 0;
        const float factor = 1;
        iges_import(mode, factor, status, "damaged.igs", 11);
        EXPECT_TRUE(status == 0 || status == -1) << "cut " << k << " mode " << mode;
      }
    }
  }
}
