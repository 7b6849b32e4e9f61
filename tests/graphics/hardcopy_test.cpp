// The printer settings file, the capture of the view and the hardcopy
// files. The view is a synthetic picture put in the frame's capture slot;
// Ghostscript, ImageMagick and Python (base64, PIL) judge the files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/messages.h"
#include "base/picks.h"
#include "base/questions.h"
#include "base/session.h"
#include "base/view.h"
#include "graphics/hardcopy/hardcopy.h"
#include "graphics/scene.h"
#include "graphics/view_state.h"
#include "model/store.h"
#include "support/kvtest.h"

namespace {

std::vector<int> g_msgs;
void record_msg(int n, const char*) { g_msgs.push_back(n); }
bool said(int n) {
  for (int m : g_msgs)
    if (m == n) return true;
  return false;
}

std::string docs_file() {
  char docs[1024];
  get_documents_dir(docs);
  return std::string(docs) + "kestrovahardcopydefault";
}

// The synthetic view: W x H pixels as R, G, B rows from the top.
int g_w = 0, g_h = 0;
std::vector<unsigned char> g_view;
int* fake_capture(int& w, int& h) {
  w = g_w;
  h = g_h;
  auto* out = static_cast<int*>(std::malloc(sizeof(int) * size_t(w) * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = &g_view[3 * (size_t(y) * w + x)];
      out[size_t(h - 1 - y) * w + x] = p[0] | (p[1] << 8) | (p[2] << 16);
    }
  return out;
}
void fake_rect(int& x, int& y, int& w, int& h) {
  x = y = 0;
  w = g_w;
  h = g_h;
}
int g_bits = 24;
int fake_bits() { return g_bits; }

void set_view(int w, int h, unsigned char (*colour)(int x, int y, int c)) {
  g_w = w;
  g_h = h;
  g_view.assign(size_t(w) * h * 3, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) g_view[3 * (size_t(y) * w + x) + c] = colour(x, y, c);
  WINPIXW[0] = VIEWPIX[0] = w;
  WINPIXW[1] = VIEWPIX[1] = h;
  WINASPECT = float(h) / float(w);
}

class Hardcopy : public ::testing::Test {
 protected:
  void SetUp() override {
    g_msgs.clear();
    MSGSVC.print_msg = record_msg;
    VIEWSVC.capture_view_pixels = fake_capture;
    VIEWSVC.get_view_rect = fake_rect;
    VIEWSVC.view_bits_per_pixel = fake_bits;
    std::remove(docs_file().c_str());
    create_hardcopy_settings();
    ASSERT_NE(HCSET, nullptr);
    HCSET->PrintToFile = 1;
    VIEWWIN[0] = 0;
    VIEWWIN[1] = 100;
    VIEWWIN[2] = 0;
    VIEWWIN[3] = 75;
  }
  void TearDown() override {
    reset_message_service();
    reset_view_service();
  }
};

// Writes the settings file by hand and reads it.
void read_text(const std::string& text) {
  std::ofstream(docs_file(), std::ios::binary) << text;
  ASSERT_EQ(read_hardcopy_defaults(HCSET, docs_file().c_str()), 1);
}

TEST_F(Hardcopy, SettingsWrittenThenReadGiveTheSameRecord) {
  HardcopySettings& s = *HCSET;
  s.PSLevel = 2;
  s.RunLengthEncode = 0;
  s.ASCII85Encode = 1;
  std::snprintf(s.PrinterName, sizeof s.PrinterName, "Office Laser");
  s.PortNumber = 9100;
  s.ColorType = 1;
  s.Orientation = 1;
  s.PaperCut = 6;
  s.PaperWidth = 8.0f;
  s.PaperHeight = 12.5f;
  s.PaperMargin = 0.75f;
  s.NumberOfCopies = 3;
  s.ReverseVideo = 0;
  s.ShowFileName = 0;
  s.ShowTimeStamp = 0;
  s.PrintToFile = 1;
  s.FileFormat = 1;
  s.Bind = 2;
  s.SelectRegion = 1;
  HardcopySettings before = s;
  ASSERT_EQ(write_hardcopy_defaults(&s), 1);
  HardcopySettings after;
  ASSERT_EQ(read_hardcopy_defaults(&after, docs_file().c_str()), 1);
  EXPECT_EQ(std::memcmp(&before.PSLevel, &after.PSLevel, sizeof(int)), 0);
  EXPECT_STREQ(after.PrinterName, "Office Laser");
  EXPECT_EQ(after.PortNumber, 9100);
  EXPECT_EQ(after.ColorType, 1);
  EXPECT_EQ(after.Orientation, 1);
  EXPECT_EQ(after.PaperCut, 6);
  EXPECT_FLOAT_EQ(after.PaperWidth, 8.0f);
  EXPECT_FLOAT_EQ(after.PaperHeight, 12.5f);
  EXPECT_FLOAT_EQ(after.PaperMargin, 0.75f);
  EXPECT_EQ(after.NumberOfCopies, 3);
  EXPECT_EQ(after.ReverseVideo, 0);
  EXPECT_EQ(after.ShowBoundingBox, 1);
  EXPECT_EQ(after.ShowFileName, 0);
  EXPECT_EQ(after.ShowTimeStamp, 0);
  EXPECT_EQ(after.PrintToFile, 1);
  EXPECT_EQ(after.FileFormat, 1);
  EXPECT_EQ(after.Bind, 2);
  EXPECT_EQ(after.SelectRegion, 1);
  EXPECT_EQ(after.RunLengthEncode, 0);
  EXPECT_EQ(after.ASCII85Encode, 1);
  // The exact lines of the file.
  const std::string text = kvtest::read_file(docs_file());
  EXPECT_NE(text.find("PSLevel:\t\t2\nRunLengthEncode:\tNo\nASCII85Encode:\t\tYes\n"), std::string::npos);
  EXPECT_NE(text.find("PaperCut:\t\tUserDefined(8.0000x12.5000)\n"), std::string::npos);
  EXPECT_NE(text.find("Bind:\t\t\tLeftBind\nSelectRegion: \t\tYes\n"), std::string::npos);
}

TEST_F(Hardcopy, SettingsFileCases) {
  // CR LF reads like LF; mm paper; a last line without line end is lost.
  read_text("PaperLengthUnit:\tmm\r\nPaperCut:\t\tUserDefined(210x297)\r\nPrinterName:\t  Big, \r\n"
            "ColorType:\tgrey\r\nBind:\ttopside\r\nReverseVideo:\tnope\r\nShowFileName:\tmaybe\r\n"
            "NumberOfCopies:\t4");
  EXPECT_NEAR(HCSET->PaperWidth, 8.2635f, 1e-4f);
  EXPECT_NEAR(HCSET->PaperHeight, 11.687f, 1e-3f);
  EXPECT_STREQ(HCSET->PrinterName, "Big");
  EXPECT_EQ(HCSET->ColorType, 1);
  EXPECT_EQ(HCSET->Bind, 1);
  EXPECT_EQ(HCSET->ReverseVideo, 0);
  EXPECT_EQ(HCSET->ShowFileName, 1);
  EXPECT_EQ(HCSET->NumberOfCopies, 1);
  ASSERT_EQ(write_hardcopy_defaults(HCSET), 1);
  EXPECT_NE(kvtest::read_file(docs_file()).find("UserDefined(210.0000x297.0000)"), std::string::npos);

  g_msgs.clear();
  read_text("PSLevel:\t1\nRunLengthEncode:\tYes\nASCII85Encode:\tYes\nFileFormat:\tTIFF\nWhat:\tx\n");
  EXPECT_EQ(HCSET->RunLengthEncode, 0);
  EXPECT_EQ(HCSET->ASCII85Encode, 0);
  EXPECT_EQ(HCSET->FileFormat, 3);
  EXPECT_TRUE(said(100073) && said(100074) && said(100071) && said(100072));

  g_msgs.clear();
  EXPECT_EQ(read_hardcopy_defaults(HCSET, "/nonexistent/kestrovahardcopydefault"), 0);
  EXPECT_TRUE(said(100065) && said(100062));
  EXPECT_EQ(HCSET->PSLevel, 2);
}

unsigned char dark_blue(int x, int y, int c) { return c == 2 ? 64 : 0; }

TEST_F(Hardcopy, CaptureReverseVideoGreyAndRegion) {
  set_view(300, 200, dark_blue);
  // A white banner pixel, a white pixel outside the banner corner.
  for (auto [x, y] : {std::pair{40, 180}, std::pair{200, 180}})
    for (int c = 0; c < 3; ++c) g_view[3 * (size_t(y) * 300 + x) + c] = 255;
  BGTOP[0] = BGTOP[1] = 0;
  BGTOP[2] = 64;
  FADEBG = 0;
  set_background_ranges();
  grab_view_pixels();
  ASSERT_TRUE(prepare_view_image(3));
  HCSET->ReverseVideo = 1;
  HCSET->ShowQvxKryd = 1;
  capture_rgb();
  auto px = [](int x, int y) { return IMAGEBUF[3 * (size_t(y) * 300 + x)]; };
  EXPECT_EQ(px(5, 5), 255);     // background becomes white
  EXPECT_EQ(px(40, 180), 0);    // banner white becomes black
  EXPECT_EQ(px(200, 180), 255);  // outside the corner it stays
  HCSET->ShowQvxKryd = 0;
  capture_rgb();
  EXPECT_EQ(px(40, 180), 255);
  HCSET->ReverseVideo = 0;
  capture_rgb();
  EXPECT_EQ(IMAGEBUF[3 * (5 * 300 + 5) + 2], 64);  // unchanged

  // Grey and black and white of single pixels.
  struct Case {
    unsigned char r, g, b;
    int grey, bw;
  };
  for (const Case& k : {Case{255, 255, 255, 255, 255}, Case{0, 0, 255, 28, 0}, Case{254, 255, 255, 255, 255},
                        Case{253, 255, 255, 254, 0}}) {
    g_view[0] = k.r;
    g_view[1] = k.g;
    g_view[2] = k.b;
    grab_view_pixels();
    capture_grey();
    EXPECT_EQ(IMAGEBUF[0], k.grey) << int(k.r) << " " << int(k.g) << " " << int(k.b);
    capture_bw();
    EXPECT_EQ(IMAGEBUF[0], k.bw) << int(k.r) << " " << int(k.g) << " " << int(k.b);
  }
  // A 10 x 5 region at (3, 7); one past the view is cut at its edge.
  capture_rgb();
  HCSET->SelectRegion = 1;
  HCSET->RegionX = 3;
  HCSET->RegionY = 7;
  HCSET->RegionWidth = 10;
  HCSET->RegionHeight = 5;
  crop_to_region(3);
  EXPECT_EQ(HCSET->ImageWidth, 10);
  EXPECT_EQ(HCSET->ImageHeight, 5);
  free_image_buffers();
  ASSERT_TRUE(prepare_view_image(1));
  HCSET->RegionX = 290;
  HCSET->RegionY = 190;
  HCSET->RegionWidth = 50;
  crop_to_region(1);
  EXPECT_EQ(HCSET->ImageWidth, 10);
  EXPECT_EQ(HCSET->ImageHeight, 5);
  free_image_buffers();
  release_view_pixels();

  // 16 bits a pixel widen the background range.
  g_bits = 16;
  BGTOP[0] = BGTOP[1] = BGTOP[2] = 250;
  set_background_ranges();
  g_bits = 24;
  const int want[6] = {247, 253, 247, 251, 245, 255};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(BGRANGE[k], want[k]);
}

std::string a85_python(const std::string& encoded) {
  std::ofstream("a85.txt", std::ios::binary) << encoded;
  return kvtest::run_command("/usr/bin/python3 -c \"import base64,sys;d=open('a85.txt','rb').read().replace(b'\\n',b'');"
             "sys.stdout.write(base64.a85decode(d,adobe=True).hex())\"");
}

std::string a85(const std::vector<unsigned char>& bytes) {
  std::FILE* f = std::tmpfile();
  ascii85_write(bytes.data(), long(bytes.size()), f);
  std::rewind(f);
  std::string s;
  for (int c; (c = std::fgetc(f)) != EOF;) s += char(c);
  std::fclose(f);
  return s;
}

TEST_F(Hardcopy, RunLengthAndAscii85Cases) {
  auto rle = [](std::vector<unsigned char> in) {
    std::vector<unsigned char> out(2 * in.size() + 2);
    out.resize(size_t(rle_encode(in.data(), long(in.size()), out.data())));
    return out;
  };
  EXPECT_EQ(rle(std::vector<unsigned char>(130, 7)), (std::vector<unsigned char>{129, 7, 255, 7, 128}));
  EXPECT_EQ(rle({1, 2, 3, 3}), (std::vector<unsigned char>{2, 1, 2, 3, 0, 3, 128}));
  EXPECT_EQ(a85({0, 0, 0, 0}), "\nz\n~>");
  EXPECT_EQ(a85({0}), "\n!!\n~>");
  std::vector<unsigned char> data;
  for (int k = 0; k < 1000; ++k) data.push_back(static_cast<unsigned char>((k * 37) ^ (k >> 3)));
  data.insert(data.end(), 8, 0);
  data.push_back(9);
  std::string hex;
  char b[3];
  for (unsigned char c : data) {
    std::snprintf(b, sizeof b, "%02x", c);
    hex += b;
  }
  EXPECT_EQ(a85_python(a85(data)), hex);
}

unsigned char three_colours(int x, int y, int c) {
  const unsigned char cols[3][3] = {{0, 0, 64}, {255, 0, 0}, {0, 200, 0}};
  return cols[(x / 10 + y / 10) % 3][c];
}

struct Sample {
  int x, y;
  unsigned char rgb[3];
};

// The colour of view pixel (x, y) on a page rasterised at 72 dpi.
std::string page_pixel(const std::string& png, int x, int y) {
  const float px = PAGEBOX[1] + 1 + (PAGEBOX[0] - 2) * (x + 0.5f) / float(HCSET->ImageWidth);
  const float py = PAGEBOX[2] + PAGEBOX[3] - 1 - (PAGEBOX[3] - 2) * (y + 0.5f) / float(HCSET->ImageHeight);
  std::ostringstream cmd;
  cmd << "/usr/bin/python3 -c \"from PIL import Image;im=Image.open('" << png << "').convert('RGB');"
      << "print(*im.getpixel((" << int(px) << ",im.size[1]-" << int(py) << ")))\"";
  return kvtest::run_command(cmd.str());
}

TEST_F(Hardcopy, PostScriptPagesForEachLevelEncodingAndColourType) {
  set_view(60, 45, three_colours);
  BGTOP[0] = BGTOP[1] = 0;
  BGTOP[2] = 64;
  FADEBG = 0;
  HCSET->Orientation = 1;
  struct Case {
    int level, rle, a85, colour, format;
  };
  int n = 0;
  for (const Case& k : {Case{1, 0, 0, 0, 0}, Case{1, 0, 0, 1, 1}, Case{1, 0, 0, 2, 0}, Case{2, 1, 1, 0, 1},
                        Case{2, 0, 1, 0, 0}, Case{2, 0, 0, 0, 1}, Case{2, 1, 1, 1, 0}, Case{2, 0, 0, 2, 1}}) {
    HCSET->PSLevel = k.level;
    HCSET->RunLengthEncode = k.rle;
    HCSET->ASCII85Encode = k.a85;
    HCSET->ColorType = k.colour;
    HCSET->FileFormat = k.format;
    const std::string name = "page" + std::to_string(n++) + (k.format == 1 ? ".eps" : ".ps");
    print_view(name.c_str(), 0, 0, 0);
    const std::string text = kvtest::read_file(name);
    SCOPED_TRACE(name);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(kvtest::run_command("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage " + name), "");
    if (k.level == 2 && k.rle) {
      EXPECT_NE(text.find("/ASCII85Decode filter /RunLengthDecode filter"), std::string::npos);
    }
    if (k.level == 2 && !k.rle && !k.a85) {
      EXPECT_NE(text.find("/ASCIIHexDecode filter"), std::string::npos);
    }
    if (k.level == 1) {
      EXPECT_NE(text.find(k.colour == 0 ? "convertimage12rgb" : "readhexstring pop}\nimage"), std::string::npos);
    }
    if (k.format == 1) {
      EXPECT_EQ(text.find("initclip"), std::string::npos);
      EXPECT_EQ(text.find("#copies"), std::string::npos);
      EXPECT_NE(text.find("%%BoundingBox: 0 0 612 792\n"), std::string::npos);
      const std::string bbox = kvtest::run_command("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox " + name);
      int x0 = -1, y0 = -1, x1 = 0, y1 = 0;
      ASSERT_EQ(std::sscanf(bbox.c_str(), "%%%%BoundingBox: %d %d %d %d", &x0, &y0, &x1, &y1), 4) << bbox;
      EXPECT_TRUE(x0 >= 0 && y0 >= 0 && x1 <= 612 && y1 <= 792) << bbox;
    }
    if (k.colour == 0) {
      const std::string png = name + ".png";
      kvtest::run_command("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r72 -sOutputFile=" + png + " " + name);
      // Red square at view (15, 5), green at (25, 5), the background white.
      EXPECT_EQ(page_pixel(png, 15, 5), "255 0 0\n");
      EXPECT_EQ(page_pixel(png, 25, 5), "0 200 0\n");
      EXPECT_EQ(page_pixel(png, 5, 5), "255 255 255\n");
    }
  }
}

unsigned char many_colours(int x, int y, int c) {
  const int k = y * 17 + x;  // 0 .. 16*17+16 = 288
  return static_cast<unsigned char>(c == 0 ? k % 256 : c == 1 ? (k * 7) % 256 : k / 256 * 100);
}

std::string pil_check(const std::string& file) {
  return kvtest::run_command("/usr/bin/python3 -c \"from PIL import Image;im=Image.open('" + file +
             "').convert('RGB');print(im.size[0],im.size[1],len(set(im.getdata())))\"");
}

TEST_F(Hardcopy, GifAndJpegPictures) {
  HCSET->ReverseVideo = 0;
  // 3 colours: 2 bits, 4 entries, flags 0xF1, exact pixels.
  set_view(30, 20, three_colours);
  HCSET->FileFormat = 2;
  print_view("three.gif", 0, 0, 0);
  std::string gif = kvtest::read_file("three.gif");
  ASSERT_GE(gif.size(), 13u + 12u);
  EXPECT_EQ(gif.substr(0, 6), "GIF87a");
  EXPECT_EQ(static_cast<unsigned char>(gif[10]), 0xF1);
  EXPECT_EQ(std::string(gif, 13, 12), std::string("\x00\x00\x40\x00\xC8\x00\xFF\x00\x00\x00\x00\x00", 12));
  EXPECT_NE(kvtest::run_command("identify three.gif").find("GIF 30x20"), std::string::npos);
  const std::string exact = kvtest::run_command(
      "/usr/bin/python3 -c \"from PIL import Image;im=Image.open('three.gif').convert('RGB');"
      "print(im.getpixel((15,5)),im.getpixel((25,5)),im.getpixel((5,5)))\"");
  EXPECT_EQ(exact, "(255, 0, 0) (0, 200, 0) (0, 0, 64)\n");
  // One colour: 1 bit, minimum code size 2.
  set_view(8, 8, dark_blue);
  print_view("one.gif", 0, 0, 0);
  gif = kvtest::read_file("one.gif");
  ASSERT_GT(gif.size(), 30u);
  EXPECT_EQ(static_cast<unsigned char>(gif[10]), 0xF0);
  EXPECT_EQ(gif[13 + 6 + 10], 2);
  // 289 colours go through the median cut: at most 256 out, near the input.
  set_view(17, 17, many_colours);
  print_view("many.gif", 0, 0, 0);
  EXPECT_NE(kvtest::run_command("identify many.gif").find("GIF 17x17"), std::string::npos);
  const std::string err = kvtest::run_command(
      "/usr/bin/python3 -c \"from PIL import Image;im=Image.open('many.gif').convert('RGB');"
      "d=[abs(a-b) for y in range(17) for x in range(17) for a,b in zip(im.getpixel((x,y)),"
      "((y*17+x)%256,((y*17+x)*7)%256,(y*17+x)//256*100))];print(len(set(im.getdata()))<=256,max(d)<=40)\"");
  EXPECT_EQ(err, "True True\n");
  // A given region is centred in the view and printed alone.
  set_view(1000, 800, three_colours);
  HCSET->SelectRegion = 1;
  print_view("region.gif", 0, 600, 320);
  EXPECT_EQ(HCSET->RegionX, 200);
  EXPECT_EQ(HCSET->RegionY, 240);
  EXPECT_NE(kvtest::run_command("identify region.gif").find("GIF 600x320"), std::string::npos);
  HCSET->SelectRegion = 0;
  // JPEG at quality 100 decodes near the view.
  set_view(64, 48, three_colours);
  HCSET->FileFormat = 3;
  print_view("view.jpg", 0, 0, 0);
  EXPECT_EQ(pil_check("view.jpg"), "64 48 " + pil_check("view.jpg").substr(6));
  std::ofstream("view.raw", std::ios::binary).write(reinterpret_cast<const char*>(g_view.data()),
                                                      std::streamsize(g_view.size()));
  const std::string psnr = kvtest::run_command(
      "/usr/bin/python3 -c \"import math;from PIL import Image;a=Image.open('view.jpg').convert('RGB').tobytes();"
      "b=open('view.raw','rb').read();m=sum((x-y)**2 for x,y in zip(a,b))/len(b);"
      "print(99 if m==0 else 10*math.log10(255*255/m))\"");
  EXPECT_GE(std::atof(psnr.c_str()), 40.0) << psnr;
  // An unwritable path is reported, not shown as written.
  g_msgs.clear();
  print_view("/nonexistent/dir/view.jpg", 0, 0, 0);
  EXPECT_TRUE(said(100215));
  EXPECT_FALSE(said(100046));
  HCSET->FileFormat = 2;
  print_view("/nonexistent/dir/view.gif", 0, 0, 0);
  EXPECT_FALSE(said(100060));
}

TEST_F(Hardcopy, VectorPageStrokesTheSixFacesOfAHexahedron) {
  set_view(100, 75, dark_blue);
  static const float corners[8][3] = {{10, 10, 0},  {60, 10, 0},  {60, 50, 0},  {10, 50, 0},
                                      {20, 20, 30}, {70, 20, 30}, {70, 60, 30}, {20, 60, 30}};
  for (int k = 0; k < 8; ++k)
    for (int c = 0; c < 3; ++c) NODXYZ[k + 1][c] = corners[k][c];
  NNODE = 8;
  NELEM = 1;
  SETELCODE(ELCODE[1], 5, 1, 8, 0, 0, 0);
  for (int k = 0; k < 8; ++k) ELEMREC[1][2 + k] = k + 1;
  PARTON[1] = 1;
  const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  std::memcpy(VIEWAXES, axes, sizeof axes);
  HCSET->FileFormat = 0;
  std::snprintf(HCSET->FileName, sizeof HCSET->FileName, "vector.ps");
  print_ps_vector("vector.ps");
  const std::string text = kvtest::read_file("vector.ps");
  size_t faces = 0;
  for (size_t at = 0; (at = text.find("cp s gr\n", at)) != std::string::npos; ++at) ++faces;
  EXPECT_EQ(faces, 6u);
  EXPECT_EQ(kvtest::run_command("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage vector.ps"), "");
  EXPECT_TRUE(said(100080));
}

}  // namespace

// ---- Bitmaps of the view and the printer's page ----

namespace {

unsigned char red_left_blue_right(int x, int y, int c) {
  if (x == 0 && y == 0) return c == 1 ? 255 : 0;  // green mark at the top-left
  const bool left = x < g_w / 2;
  return static_cast<unsigned char>(c == 0 ? (left ? 255 : 0) : c == 2 ? (left ? 0 : 255) : 0);
}

// The B, G, R of picture pixel (x, y from the top) of a packed DIB.
std::string dib_pixel(unsigned char* dib, int x, int y) {
  const unsigned char* p = dib_bits(dib) + size_t(dib_height(dib) - 1 - y) * dib_stride(dib_width(dib)) + 3 * x;
  return std::to_string(p[2]) + " " + std::to_string(p[1]) + " " + std::to_string(p[0]);
}

std::string image_pixel(const std::string& file, int x, int y) {
  return kvtest::run_command("/usr/bin/python3 -c \"from PIL import Image;im=Image.open('" + file +
                             "').convert('RGB');print(*im.getpixel((" + std::to_string(x) + "," +
                             std::to_string(y) + ")))\"");
}

std::vector<std::pair<int, int>> g_corners;
void fake_rect_pick(const int&, int& x0, int& y0, int& x1, int& y1) {
  const auto c = g_corners.front();
  g_corners.erase(g_corners.begin());
  x0 = c.first, y0 = c.second;
  const auto d = g_corners.front();
  g_corners.erase(g_corners.begin());
  x1 = d.first, y1 = d.second;
}
std::vector<int> g_answers;
int fake_abort_question(int, const char*) {
  const int a = g_answers.front();
  g_answers.erase(g_answers.begin());
  return a;
}

}  // namespace

TEST_F(Hardcopy, ViewRegionBitmapsTurnedReversedAndWritten) {
  // A 101-pixel row takes 304 bytes; the padding byte stays 0.
  EXPECT_EQ(dib_stride(101), 304);
  set_view(101, 3, red_left_blue_right);
  HCSET->RegionX = 0, HCSET->RegionY = 0, HCSET->RegionWidth = 101, HCSET->RegionHeight = 3;
  unsigned char* dib = read_view_region_dib();
  ASSERT_NE(dib, nullptr);
  EXPECT_EQ(dib_bits(dib)[303], 0);
  EXPECT_EQ(dib_pixel(dib, 0, 0), "0 255 0") << "the region from y 0 over the whole height starts at row 0";
  std::free(dib);

  // Landscape: 300 x 200 becomes 200 x 300, turned clockwise: the top-left
  // mark goes to the top-right.
  set_view(300, 200, red_left_blue_right);
  HCSET->RegionWidth = 300, HCSET->RegionHeight = 200;
  HCSET->Orientation = 0;
  HCSET->ReverseVideo = 0;
  dib = capture_print_image();
  ASSERT_NE(dib, nullptr);
  EXPECT_EQ(dib_width(dib), 200);
  EXPECT_EQ(dib_height(dib), 300);
  EXPECT_EQ(dib_pixel(dib, 199, 0), "0 255 0");
  EXPECT_EQ(dib_pixel(dib, 100, 10), "255 0 0") << "the left half is now on top";
  EXPECT_EQ(dib_pixel(dib, 100, 290), "0 0 255");
  std::free(dib);

  // A region partly outside the view is cut to the view.
  HCSET->Orientation = 1;
  HCSET->RegionX = 250, HCSET->RegionY = 150, HCSET->RegionWidth = 100, HCSET->RegionHeight = 100;
  dib = read_view_region_dib();
  ASSERT_NE(dib, nullptr);
  EXPECT_EQ(dib_width(dib), 50);
  EXPECT_EQ(dib_height(dib), 50);
  std::free(dib);

  // Reverse video: black and white swap, a dark grey stays.
  dib = new_dib24(3, 1);
  unsigned char* p = dib_bits(dib);
  const unsigned char row[9] = {0, 0, 0, 255, 255, 255, 10, 10, 10};
  std::memcpy(p, row, 9);
  reverse_dib_video(dib);
  EXPECT_EQ(dib_pixel(dib, 0, 0), "255 255 255");
  EXPECT_EQ(dib_pixel(dib, 1, 0), "0 0 0");
  EXPECT_EQ(dib_pixel(dib, 2, 0), "10 10 10");
  std::free(dib);
  unsigned char quad[12] = {0, 0, 0, 7, 255, 255, 255, 7, 10, 10, 10, 7};
  swap_black_white_pixels(quad, 3, 1);
  const unsigned char swapped[12] = {255, 255, 255, 0, 0, 0, 0, 0, 10, 10, 10, 0};
  EXPECT_EQ(std::memcmp(quad, swapped, 12), 0);

  // Pixel.bmp: the whole view, upright; its size field is its length.
  set_view(101, 40, red_left_blue_right);
  ASSERT_EQ(save_view_pixels_bmp(), 1);
  EXPECT_EQ(kvtest::run_command("identify -format '%m %w %h' Pixel.bmp"), "BMP3 101 40");
  EXPECT_EQ(image_pixel("Pixel.bmp", 0, 0), "0 255 0\n");
  EXPECT_EQ(image_pixel("Pixel.bmp", 10, 30), "255 0 0\n");
  EXPECT_EQ(image_pixel("Pixel.bmp", 90, 30), "0 0 255\n");
  const std::string bytes = kvtest::read_file("Pixel.bmp");
  ASSERT_GT(bytes.size(), 54u);
  const auto u = [&](int k) { return std::size_t(static_cast<unsigned char>(bytes[size_t(k)])); };
  EXPECT_EQ(u(2) | u(3) << 8 | u(4) << 16 | u(5) << 24, bytes.size());
  EXPECT_EQ(bytes.size(), 54u + 304u * 40u);
}

TEST_F(Hardcopy, PrinterPageLayoutAndPaper) {
  // 4960 x 7016 device, 800 x 600 picture: (4960 - 1000) / 800 = 4.95.
  PrintPageLayout l = layout_print_page(4960, 7016, 800, 600);
  EXPECT_DOUBLE_EQ(l.scale, 4.95);
  EXPECT_EQ(l.x, 500);
  EXPECT_EQ(l.y, 500);
  EXPECT_EQ(l.width, 3960);
  EXPECT_EQ(l.height, 2970);
  // A tall picture is fitted to the height.
  l = layout_print_page(4960, 7016, 100, 1000);
  EXPECT_EQ(l.height, 6016);
  // A device under 1000 pixels wide shrinks everything by 0.13333334.
  l = layout_print_page(800, 1000, 100, 100);
  EXPECT_EQ(l.margin, 66);
  EXPECT_EQ(l.font_height, 9);
  EXPECT_EQ(l.char_width, 3);
  struct Case {
    int type, code;
    const char* form;
  };
  for (const Case& k : {Case{0, 1, "Letter"}, Case{1, 5, "LETTER"}, Case{3, 9, "A4"}, Case{5, 13, "B5"},
                        Case{6, 0, "User Defined"}}) {
    PRINTPAPERTYPE = k.type;
    int code = -1;
    char form[32];
    ASSERT_EQ(paper_form(&code, form), 1);
    EXPECT_EQ(code, k.code) << k.type;
    EXPECT_STREQ(form, k.form);
  }
  EXPECT_EQ(paper_form(nullptr, nullptr), 0);
}

TEST_F(Hardcopy, PrinterPageShowsThePictureInItsPlace) {
  HCSET->Orientation = 1;
  HCSET->ReverseVideo = 0;
  HCSET->ShowBoundingBox = HCSET->ShowQvxKryd = HCSET->ShowFileName = HCSET->ShowTimeStamp = 1;
  PrinterDevice dev{};
  std::snprintf(dev.printer, sizeof dev.printer, "office");
  dev.width_in = 8.5f, dev.length_in = 11.0f;
  dev.orientation = 1;
  dev.horzres = 5100, dev.vertres = 6600;
  const auto page = [&](unsigned char* dib) {
    std::FILE* f = std::fopen("page.ps", "w");
    EXPECT_EQ(draw_print_page(f, dev, dib), 1);
    std::fclose(f);
    std::free(dib);
    EXPECT_EQ(kvtest::run_command("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage page.ps"), "");
    return kvtest::read_file("page.ps");
  };
  // A tall picture, 2800 x 5600 device pixels: the time stamp goes beside
  // the file name (x = 480 device pixels = 57.6 points) or, when both do
  // not fit the height, in a column of its own further left (380 = 45.6).
  set_view(50, 100, red_left_blue_right);
  HCSET->RegionX = 0, HCSET->RegionY = 0, HCSET->RegionWidth = 50, HCSET->RegionHeight = 100;
  for (const std::string& db : {std::string("/m/door.kv"), "/" + std::string(200, 'x') + "/door.kv"}) {
    std::snprintf(DBPATH, sizeof DBPATH, "%s", db.c_str());
    const std::string text = page(capture_print_image());
    const std::size_t stamp = text.find("(qvx/Kestrova ");
    ASSERT_NE(stamp, std::string::npos);
    const std::size_t gs = text.rfind("gs ", stamp);
    const float x = std::strtof(text.c_str() + gs + 3, nullptr);
    EXPECT_NEAR(x, db.size() > 100 ? 45.6f : 57.6f, 0.01f) << db.size();
  }
  // A wide picture of 4100 x 2050 device pixels at (500, 500): at 72 dpi
  // (0.12 point a device pixel) it spans x 60 .. 552 and y 60 .. 306 from
  // the top.
  set_view(100, 50, red_left_blue_right);
  HCSET->RegionWidth = 100, HCSET->RegionHeight = 50;
  page(capture_print_image());
  kvtest::run_command("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r72 -sOutputFile=page.png page.ps");
  EXPECT_EQ(image_pixel("page.png", 183, 200), "255 0 0\n");
  EXPECT_EQ(image_pixel("page.png", 429, 200), "0 0 255\n");
  EXPECT_EQ(image_pixel("page.png", 300, 400), "255 255 255\n") << "below the picture";
  EXPECT_EQ(image_pixel("page.png", 300, 60), "0 0 0\n") << "the frame";
}

TEST_F(Hardcopy, PrintRegionIsTheViewOrTheAcceptedRectangle) {
  set_view(120, 80, red_left_blue_right);
  HCSET->SelectRegion = 0;
  ASSERT_EQ(select_print_region(), 1);
  EXPECT_EQ(HCSET->RegionX, 0);
  EXPECT_EQ(HCSET->RegionY, 0);
  EXPECT_EQ(HCSET->RegionWidth, 120);
  EXPECT_EQ(HCSET->RegionHeight, 80);
  // "Again" lets the user drag a new rectangle; the second is taken.
  HCSET->SelectRegion = 1;
  PICKSVC.pick_screen_line_or_rect = fake_rect_pick;
  QUESTIONSVC.ask_yes_no_abort_msg = fake_abort_question;
  g_corners = {{1, 2}, {3, 4}, {50, 40}, {10, 20}};
  g_answers = {2, 1};
  ASSERT_EQ(select_print_region(), 1);
  EXPECT_EQ(HCSET->RegionX, 10);
  EXPECT_EQ(HCSET->RegionY, 20);
  EXPECT_EQ(HCSET->RegionWidth, 41);
  EXPECT_EQ(HCSET->RegionHeight, 21);
  g_corners = {{1, 2}, {3, 4}};
  g_answers = {3};
  EXPECT_EQ(select_print_region(), 0) << "cancelled";
  EXPECT_EQ(HCSET->RegionWidth, 41);
  reset_pick_service();
  reset_question_service();
}

TEST_F(Hardcopy, PrinterListFromLpstat) {
  const std::string bin = kvtest::work_dir() + "/bin";
  std::string names;
  for (int k = 1; k <= 25; ++k) names += "queue" + std::to_string(k) + "\\n";
  kvtest::write_file(bin + "/lpstat", "#!/bin/sh\nprintf '" + std::string(90, 'x') + "\\n" + names + "'\n");
  kvtest::run_command("chmod +x " + bin + "/lpstat");
  const std::string path = std::getenv("PATH");
  setenv("PATH", (bin + ":" + path).c_str(), 1);
  char list[MAXPRINTERS][80];
  int count = -1;
  EXPECT_EQ(list_printers(list, count), 1);
  EXPECT_EQ(count, MAXPRINTERS) << "at most 22; a name too long for its slot is left out";
  EXPECT_STREQ(list[0], "queue1");
  EXPECT_STREQ(list[21], "queue22");
  kvtest::write_file(bin + "/lpstat", "#!/bin/sh\nexit 1\n");
  EXPECT_EQ(list_printers(list, count), 0);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(said(100152));
  setenv("PATH", path.c_str(), 1);
}
