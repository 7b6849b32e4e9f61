// Hardcopy writers on a view-like picture of 1,280 x 1,024 and 2,560 x 2,048
// pixels: the PostScript page (run-length and ASCII85), the GIF (the
// picture has more than 256 colours, so the median cut runs) and the JPEG,
// with ImageMagick's convert writing the same pixels beside them. The
// time per pixel should stay flat from the small to the large picture.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/view.h"
#include "graphics/hardcopy/hardcopy.h"
#include "graphics/view_state.h"

namespace {

int g_w = 0, g_h = 0;

// A dark background, a shaded disc and coloured bands: a few thousand colours.
unsigned char pixel(int x, int y, int c) {
  const int dx = x - g_w / 2, dy = y - g_h / 2, r2 = g_w * g_w / 16;
  if (dx * dx + dy * dy < r2) return static_cast<unsigned char>((c + 1) * 60 + (dx * dx + dy * dy) * 80 / r2);
  if ((x / 40) % 5 == 1) return static_cast<unsigned char>(c == (y / 64) % 3 ? 230 : 20);
  return c == 2 ? 64 : 0;
}

int* capture(int& w, int& h) {
  w = g_w;
  h = g_h;
  auto* out = static_cast<int*>(std::malloc(sizeof(int) * size_t(w) * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      out[size_t(h - 1 - y) * w + x] = pixel(x, y, 0) | (pixel(x, y, 1) << 8) | (pixel(x, y, 2) << 16);
  return out;
}
void rect(int& x, int& y, int& w, int& h) {
  x = y = 0;
  w = g_w;
  h = g_h;
}
void quiet(int, const char*) {}

void setup(benchmark::State& state) {
  g_w = int(state.range(0));
  g_h = g_w * 4 / 5;
  MSGSVC.print_msg = quiet;
  VIEWSVC.capture_view_pixels = capture;
  VIEWSVC.get_view_rect = rect;
  WINPIXW[0] = VIEWPIX[0] = g_w;
  WINPIXW[1] = VIEWPIX[1] = g_h;
  WINASPECT = float(g_h) / float(g_w);
  create_hardcopy_settings();
  HCSET->PrintToFile = 1;
  HCSET->ReverseVideo = 0;
  HCSET->PSLevel = 2;
  HCSET->RunLengthEncode = HCSET->ASCII85Encode = 1;
  grab_view_pixels();
}

void write(benchmark::State& state, int format, const char* name) {
  setup(state);
  HCSET->FileFormat = format;
  std::snprintf(HCSET->FileName, sizeof HCSET->FileName, "%s", name);
  for (auto _ : state) {
    if (format == 2) write_view_gif(0);
    else if (format == 3) write_view_jpeg(1);
    else print_ps_colour();
  }
  release_view_pixels();
  state.SetItemsProcessed(state.iterations() * int64_t(g_w) * g_h);
  std::remove(name);
}

void BM_PostScript(benchmark::State& s) { write(s, 0, "bench_hardcopy.ps"); }
void BM_Gif(benchmark::State& s) { write(s, 2, "bench_hardcopy.gif"); }
void BM_Jpeg(benchmark::State& s) { write(s, 3, "bench_hardcopy.jpg"); }

// ImageMagick's convert from a PPM of the same pixels (its start-up and the
// PPM read are in its time; it runs as a child, so the wall time counts).
// Debian's ImageMagick policy leaves its PostScript writer off, so the
// PostScript page has no convert beside it.
void convert_to(benchmark::State& state, const char* out) {
  setup(state);
  {
    std::ofstream ppm("bench_hardcopy.ppm", std::ios::binary);
    ppm << "P6\n" << g_w << " " << g_h << "\n255\n";
    for (int y = 0; y < g_h; ++y)
      for (int x = 0; x < g_w; ++x)
        for (int c = 0; c < 3; ++c) ppm.put(char(pixel(x, y, c)));
  }
  const std::string cmd = std::string("/usr/bin/convert bench_hardcopy.ppm ") + out + " 2>/dev/null";
  for (auto _ : state)
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("convert failed");
  release_view_pixels();
  state.SetItemsProcessed(state.iterations() * int64_t(g_w) * g_h);
  std::remove("bench_hardcopy.ppm");
  std::remove(out + 0);
}

void BM_ConvertGif(benchmark::State& s) { convert_to(s, "bench_hardcopy_im.gif"); }
void BM_ConvertJpeg(benchmark::State& s) { convert_to(s, "bench_hardcopy_im.jpg"); }

}  // namespace

#define SIZES ->Arg(1280)->Arg(2560)->Unit(benchmark::kMillisecond)->Iterations(3)
BENCHMARK(BM_PostScript) SIZES;
BENCHMARK(BM_Gif) SIZES;
BENCHMARK(BM_ConvertGif) SIZES->UseRealTime();
BENCHMARK(BM_Jpeg) SIZES;
BENCHMARK(BM_ConvertJpeg) SIZES->UseRealTime();

BENCHMARK_MAIN();
