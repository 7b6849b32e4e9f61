// OK of the new-simulation dialog: what it stores in the job settings and
// the part list, and what the settings give back for each kind.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "autosetup/job_settings.h"
#include "autosetup/new_simulation.h"

TEST(NewSimulation, ThicknessIsStoredAsItsMagnitudeAndTinyOnesAsOne) {
  const struct {
    double typed, stored;
  } cases[] = {{-1.2, 1.2}, {2.5, 2.5}, {0.0, 1.0}, {5e-7, 1.0}, {-5e-7, 1.0}, {1e-6, 1e-6},
               {std::numeric_limits<double>::quiet_NaN(), 1.0}};
  for (const auto& c : cases) {
    CgNewSml dlg;
    dlg.thickness = c.typed;
    dlg.on_ok();
    EXPECT_DOUBLE_EQ(get_part_list().default_thickness, c.stored) << c.typed;
  }
}

TEST(NewSimulation, TheTemplateOfTheChosenKindIsStoredAndTheDialogEndsWithOne) {
  CgNewSml tube;
  tube.simulation_type = 2;
  tube.sheet_template = TMPL_DOUBLE_ACTION;
  tube.tube_template = TMPL_TRIMMING;
  tube.on_ok();
  const CsDtCfg& cfg = get_job_settings();
  EXPECT_EQ(cfg.simulation_type, 2);
  EXPECT_EQ(cfg.process_template, 7) << "the sheet template chosen earlier is not stored";
  EXPECT_EQ(tube.result, 1);
  EXPECT_EQ(tube.done, 1);

  CgNewSml sheet;
  sheet.sheet_template = TMPL_SUPERPLASTIC;
  sheet.tube_template = TMPL_SPRINGBACK;
  sheet.on_ok();
  EXPECT_EQ(cfg.simulation_type, 1);
  EXPECT_EQ(cfg.process_template, 9);

  // A kind that is neither: stored as sheet forming, the template left.
  CgNewSml odd;
  odd.simulation_type = 3;
  odd.sheet_template = TMPL_GRAVITY;
  odd.on_ok();
  EXPECT_EQ(cfg.simulation_type, 1);
  EXPECT_EQ(cfg.process_template, 9);
  EXPECT_EQ(odd.result, 1);
}

TEST(NewSimulation, ContactSurfaceIsStoredWhateverTheTemplate) {
  for (int surface : {1, 2, 3}) {
    CgNewSml dlg;
    dlg.sheet_template = TMPL_GRAVITY;  // a template without the surface group
    dlg.contact_surface = surface;
    dlg.on_ok();
    EXPECT_EQ(get_job_settings().contact_surface, surface);
  }
}

TEST(JobSettings, TheTemplateComesBackOnlyForTheKindItFits) {
  CsDtCfg cfg;
  for (int code = 0; code <= 10; ++code) {
    set_process_template(cfg, code);
    const bool sheet = (code >= 1 && code <= 7) || code == 9;
    const bool tube = code == 2 || code == 7 || code == 8 || code == 9;
    EXPECT_EQ(get_process_template(cfg, 1), sheet ? code : 0) << code;
    EXPECT_EQ(get_process_template(cfg, 2), tube ? code : 0) << code;
    EXPECT_EQ(get_process_template(cfg, 3), 0) << code;
  }
}
