// The IGES reader's two outputs agree: a file imported straight into the
// model and the same file written as line data ("kryd.lin") and read back
// give the same parts, lines and surfaces.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kvtest.h"
#include "model/compaction.h"
#include "model/file_manager.h"
#include "model/lines.h"
#include "model/store.h"
#include "readers/iges/iges_import.h"
#include "translate/line_data.h"

namespace {

struct Snapshot {
  int parts = 0, lines = 0, surfs = 0;
  std::vector<std::vector<float>> pts;  // per line
};

Snapshot take() {
  Snapshot s;
  s.parts = NPART, s.lines = NLINE, s.surfs = NSURF;
  for (int a = 1; a <= NLINE; ++a) {
    std::vector<float> p(size_t(3 * get_line_pt_count(a)));
    copy_line_pts(a, p.data());
    s.pts.push_back(p);
  }
  return s;
}

void fresh() {
  set_model_workspace_values();
  reset_model_store();
  INITSURFCAPS();
}

}  // namespace

TEST(IgesModes, ModelModeAndTextModeGiveTheSameModel) {
  if (kvtest::shared_data_dir().empty()) GTEST_SKIP() << "the shared data folder is not beside the source tree";
  for (const char* file : {"jfriedlein/tensileSpecimen_SEP1230.iges", "thaddeus/chassis_007_simp.IGS",
                           "overture/marsCapsule.igs"}) {
    SCOPED_TRACE(file);
    const std::string path = kvtest::shared_data_dir() + "/iges/" + file;
    float factor = 1;
    iges_unit_factor(factor, path.c_str());

    fresh();
    int status = 0;
    iges_import(0, factor, status, path.c_str(), int(path.size()));
    ASSERT_EQ(status, 0);
    const Snapshot model = take();

    fresh();
    status = 0;
    iges_import(1, factor, status, path.c_str(), int(path.size()));
    ASSERT_EQ(status, 0);
    char name[1024];
    std::snprintf(name, sizeof name, "%-1023s", "kryd.lin");
    LINREADNAMED(name, 1024);
    const Snapshot text = take();

    EXPECT_GT(model.lines + model.surfs, 0);
    EXPECT_EQ(text.parts, model.parts);
    EXPECT_EQ(text.lines, model.lines);
    EXPECT_EQ(text.surfs, model.surfs);
    ASSERT_EQ(text.pts.size(), model.pts.size());
    for (size_t a = 0; a < model.pts.size(); ++a) {
      ASSERT_EQ(text.pts[a].size(), model.pts[a].size()) << "line " << a + 1;
      for (size_t k = 0; k < model.pts[a].size(); ++k)
        EXPECT_NEAR(text.pts[a][k], model.pts[a][k], 1e-4f * (1 + std::fabs(model.pts[a][k])));
    }
  }
}
