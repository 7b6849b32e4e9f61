#include <gtest/gtest.h>

#include <string>

#include "app/defaults.h"
#include "kvtest.h"
#include "model/db_tables.h"
#include "model/kernel_params.h"

namespace {

// Settings from a "kestrovadefault" file in the working folder.
void load_with(const std::string& lines) {
  kvtest::write_file(kvtest::work_dir() + "/kestrovadefault", lines);
  load_defaults();
  read_kernel_params();
}

TEST(KernelParams, ValuesOfTheDefaultFileReachTheKernel) {
  load_with(
      "tool mesh angle : 12\n"
      "1d element type : rod\n"
      "2d element type : triangle\n"
      "unit system : 4\n"
      "draw type : 3\n"
      "stroke direction : y\n"
      "contact interface : 12\n"
      "tooling youngs modulus : 2.1\n");
  EXPECT_FLOAT_EQ(KPARAM.tool_angle, 12.0f);
  EXPECT_EQ(KPARAM.line_elem_type, 1);
  EXPECT_EQ(KPARAM.mesh_tri, 1);
  EXPECT_FLOAT_EQ(KPARAM.unit_factor[0], 1e6f);
  EXPECT_FLOAT_EQ(KPARAM.unit_factor[1], 1e12f);
  EXPECT_FLOAT_EQ(KPARAM.gravity_acc, 9.81f);
  EXPECT_EQ(KPARAM.draw_type_code, 1);
  EXPECT_EQ(ISTROKE, 2);
  EXPECT_EQ(TOOLCONTACT.interface[0], 5) << "an interface outside 1..9 becomes 5";
  EXPECT_EQ(TOOLCONTACT.interface[99], 5);
  EXPECT_FLOAT_EQ(TOOLCONTACT.youngs[7], 2.1f * 100000.0f * 1e6f);
  EXPECT_FLOAT_EQ(TOOLCONTACT.limit[50], 1e20f);
}

TEST(KernelParams, DrawTypeSettingMapsToItsCode) {
  const struct {
    int setting, code;
  } cases[] = {{1, 3}, {2, 2}, {3, 1}, {4, 4}, {5, 5}, {9, 1}};
  for (const auto& c : cases) {
    load_with("draw type : " + std::to_string(c.setting) + "\n");
    EXPECT_EQ(KPARAM.draw_type_code, c.code) << c.setting;
  }
}

// The fallbacks apply only to keys that are not in the list at all.
TEST(KernelParams, MissingKeysTakeTheFallbacks) {
  free_defaults();
  read_kernel_params();
  EXPECT_FLOAT_EQ(KPARAM.tool_angle, 20.0f);
  EXPECT_FLOAT_EQ(KPARAM.tool_max_size, 30.0f);
  EXPECT_EQ(KPARAM.dt2ms, 999);
  EXPECT_EQ(KPARAM.data_compress, 2);
  EXPECT_EQ(KPARAM.adaptive_mesh, 1);
  EXPECT_EQ(KPARAM.imp_maxref, 1000);
  EXPECT_EQ(KPARAM.hourglass, 4);
  EXPECT_FLOAT_EQ(KPARAM.gravity_acc, 9810.0f);
  EXPECT_EQ(ISTROKE, 3);
  EXPECT_EQ(std::string(TOOLNAMES.names[0], 40), "BLANK     PUNCH     DIE       BINDER    ");
}

}  // namespace
