// Hardcopy of the frame's real view: the view is drawn afresh, read back
// and written as PostScript and GIF files that Ghostscript and ImageMagick
// read, in the view's own colours.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "graphics/graphics.h"
#include "graphics/hardcopy/hardcopy.h"
#include "support/kvtest.h"

namespace {

// The colour at the middle of the picture box of a page rasterised at 72 dpi.
std::string page_middle(const std::string& ps) {
  kvtest::run_command("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r72 -sOutputFile=" + ps + ".png " + ps);
  const int x = int(PAGEBOX[1] + PAGEBOX[0] / 2), y = int(PAGEBOX[2] + PAGEBOX[3] / 2);
  return kvtest::run_command("/usr/bin/python3 -c \"from PIL import Image;im=Image.open('" + ps +
             ".png').convert('RGB');print(*im.getpixel((" + std::to_string(x) + ",im.size[1]-" +
             std::to_string(y) + ")))\"");
}

}  // namespace

TEST(HardcopyView, TheDrawnViewIsWrittenAsPostScriptAndGif) {
  kvtest::show_frame();
  ASSERT_NE(HCSET, nullptr);
  const unsigned char blue[3] = {0, 0, 64};
  set_background_top(blue);
  set_background_bottom(blue);
  redraw_graphics();
  kvtest::settle();
  HCSET->PrintToFile = 1;
  HCSET->FileFormat = 0;
  HCSET->ColorType = 0;
  HCSET->ReverseVideo = 0;
  print_view("view.ps", 0, 0, 0);
  EXPECT_EQ(kvtest::run_command("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage view.ps"), "");
  EXPECT_EQ(page_middle("view.ps"), "0 0 64\n");
  HCSET->ReverseVideo = 1;
  print_view("white.ps", 0, 0, 0);
  EXPECT_EQ(page_middle("white.ps"), "255 255 255\n");
  HCSET->FileFormat = 2;
  print_view("view.gif", 0, 0, 0);
  const std::string size = std::to_string(WINPIXW[0]) + "x" + std::to_string(WINPIXW[1]);
  EXPECT_NE(kvtest::run_command("identify view.gif").find("GIF " + size), std::string::npos) << size;
}
