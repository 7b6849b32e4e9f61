// Printing the view on a printer queue: the region of the view, the page
// of a printer of fixed resolution (the picture scaled into a margin, the
// frame and the texts down the left edge) written as level-2 PostScript,
// and the queue's `lp` started from an argument vector. The installed
// queues come from `lpstat -e`.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "base/busy.h"
#include "base/messages.h"
#include "base/session.h"
#include "base/view.h"
#include "graphics/hardcopy/hardcopy.h"

extern char** environ;

int PRINTPAPERTYPE = 0;

namespace {

constexpr int kDeviceDpi = 600;
constexpr const char* kBanner = "qvx/Kestrova";

// Paper type -> paper code, form name and the queue's media name.
struct PaperForm {
  int code;
  const char* form;
  const char* media;
};
constexpr PaperForm kForms[6] = {{1, "Letter", "na_letter_8.5x11in"},
                                 {5, "LETTER", "na_legal_8.5x14in"},
                                 {7, "Executive", "na_executive_7.25x10.5in"},
                                 {9, "A4", "iso_a4_210x297mm"},
                                 {9, "Special A4", "iso_a4_210x297mm"},
                                 {13, "B5", "jis_b5_182x257mm"}};

// Writes `text` as a PostScript string, its brackets and backslashes escaped.
void put_ps_string(std::FILE* f, const char* text) {
  std::fputc('(', f);
  for (const char* c = text; *c; ++c) {
    if (*c == '(' || *c == ')' || *c == '\\') std::fputc('\\', f);
    std::fputc(*c, f);
  }
  std::fputc(')', f);
}

}  // namespace

int run_program(const std::vector<std::string>& args, std::string* output) {
  if (args.empty()) return -1;
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int out[2] = {-1, -1};
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (rc != 0) {
    close(out[0]);
    return -1;
  }
  char buf[4096];
  ssize_t n;
  while ((n = read(out[0], buf, sizeof buf)) > 0)
    if (output) output->append(buf, size_t(n));
  close(out[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int list_printers(char (*names)[80], int& count) {
  count = 0;
  std::string text;
  if (run_program({"lpstat", "-e"}, &text) == 0) {
    std::size_t at = 0;
    while (at < text.size() && count < MAXPRINTERS) {
      std::size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      std::string name = text.substr(at, end - at);
      at = end + 1;
      while (!name.empty() && (name.back() == ' ' || name.back() == '\r')) name.pop_back();
      // A name that does not fit its slot would name another queue.
      if (name.empty() || name.size() > 79) continue;
      std::snprintf(names[count++], 80, "%s", name.c_str());
    }
  }
  if (count == 0) {
    print_msg(100152, "");
    return 0;
  }
  return 1;
}

int paper_form(int* code, char* form) {
  if (!code || !form) return 0;
  if (PRINTPAPERTYPE >= 0 && PRINTPAPERTYPE < 6) {
    *code = kForms[PRINTPAPERTYPE].code;
    std::snprintf(form, 32, "%s", kForms[PRINTPAPERTYPE].form);
  } else {
    *code = 0;
    std::snprintf(form, 32, "%s", "User Defined");
  }
  return 1;
}

PrintPageLayout layout_print_page(int horzres, int vertres, int source_width, int source_height) {
  PrintPageLayout l{};
  l.d = horzres >= 1000 ? 1.0f : 0.13333334f;
  l.margin = int(500 * l.d);
  l.font_height = int(72 * l.d);
  l.char_width = int(24 * l.d);
  l.frame_width = int(9 * l.d);
  if (source_width <= 0 || source_height <= 0) return l;
  double g = double(horzres - 2 * l.margin) / source_width;
  if (int(source_height * g) > vertres) g = double(vertres - 2 * l.margin) / source_height;
  l.scale = g;
  l.x = l.y = l.margin;
  l.width = int(source_width * g);
  l.height = int(source_height * g);
  return l;
}

int open_printer_dc(PrinterDevice& dev) {
  const HardcopySettings* s = HCSET;
  dev = PrinterDevice{};
  char names[MAXPRINTERS][80];
  int count = 0;
  bool known = false;
  if (s && s->PrinterName[0] && list_printers(names, count))
    for (int k = 0; k < count; ++k) known = known || std::strcmp(names[k], s->PrinterName) == 0;
  if (!known) {
    ring_bell();
    print_msg(100143, s ? s->PrinterName : "");
    return 0;
  }
  std::snprintf(dev.printer, sizeof dev.printer, "%s", s->PrinterName);
  paper_form(&dev.paper_code, dev.form);
  float w = s->PaperWidth, h = s->PaperHeight;
  if (dev.paper_code != 0) {
    paper_size(PRINTPAPERTYPE, w, h);
    std::snprintf(dev.media, sizeof dev.media, "%s", kForms[PRINTPAPERTYPE].media);
  } else {
    std::snprintf(dev.media, sizeof dev.media, "Custom.%.2fx%.2fin", w, h);
  }
  if (w <= 0 || h <= 0) {
    print_msg(100146, "");
    return 0;
  }
  dev.width_in = w;
  dev.length_in = h;
  dev.orientation = s->Orientation == 0 ? 2 : 1;
  dev.copies = s->NumberOfCopies < 1 ? 1 : s->NumberOfCopies;
  const bool landscape = dev.orientation == 2;
  dev.horzres = int((landscape ? h : w) * kDeviceDpi);
  dev.vertres = int((landscape ? w : h) * kDeviceDpi);
  return 1;
}

namespace {

// Texts run down the page: (x, y) is the top of the first character's cell,
// the characters lie to its left.
void page_text(std::FILE* f, const PrinterDevice& dev, const PrintPageLayout& l, int x, int y,
               const char* text) {
  const float s = 72.0f / kDeviceDpi;
  const float height = dev.vertres * s;
  std::fprintf(f, "gs %.3f %.3f translate -90 rotate 0 %.3f m ", x * s, height - y * s,
               -0.8f * l.font_height * s);
  put_ps_string(f, text);
  std::fputs(" show gr\n", f);
}

}  // namespace

int draw_print_page(std::FILE* f, const PrinterDevice& dev, unsigned char* dib) {
  const HardcopySettings& hs = *HCSET;
  const int w = dib_width(dib), h = dib_height(dib);
  const PrintPageLayout l = layout_print_page(dev.horzres, dev.vertres, w, h);
  const float s = 72.0f / kDeviceDpi;
  const float page_h = dev.vertres * s;
  // The page is the device's: a landscape device gives a landscape page,
  // which the queue lays on the sheet (orientation-requested).
  const float page_w = dev.horzres * s;
  std::fputs("%!PS-Adobe-3.0\n", f);
  std::fprintf(f, "%%%%BoundingBox: 0 0 %d %d\n", int(page_w + 0.999f), int(page_h + 0.999f));
  std::fputs("%%Creator: QVX/KESTROVA\n%%LanguageLevel: 2\n%%Pages: 1\n", f);
  std::fprintf(f, "%%%%Orientation: %s\n", dev.orientation == 2 ? "Landscape" : "Portrait");
  std::fputs("%%EndComments\n/gs {gsave} def\n/gr {grestore} def\n/m {moveto} def\n", f);
  std::fputs("%%BeginSetup\n", f);
  std::fprintf(f, "<< /PageSize [%.3f %.3f] >> setpagedevice\n", page_w, page_h);
  std::fputs("%%EndSetup\n%%Page: 1 1\ngs\n", f);
  // The picture, its rows bottom row first.
  std::fprintf(f, "gs %.3f %.3f translate %.3f %.3f scale\n", l.x * s, page_h - (l.y + l.height) * s,
               l.width * s, l.height * s);
  std::fprintf(f, "/DeviceRGB setcolorspace\n<< /ImageType 1 /Width %d /Height %d /BitsPerComponent 8\n"
                  "/Decode [0 1 0 1 0 1] /ImageMatrix [%d 0 0 %d 0 0]\n"
                  "/DataSource currentfile /ASCII85Decode filter /RunLengthDecode filter >>\nimage",
               w, h, w, h);
  const long count = long(w) * h * 3;
  auto* rgb = static_cast<unsigned char*>(std::malloc(size_t(count)));
  auto* packed = static_cast<unsigned char*>(std::malloc(size_t(2 * count + 2)));
  if (!rgb || !packed) {
    std::free(rgb);
    std::free(packed);
    print_msg(100040, "");
    return 0;
  }
  const unsigned char* bits = dib_bits(dib);
  const int stride = dib_stride(w);
  for (int row = 0; row < h; ++row)
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = bits + size_t(row) * stride + 3 * x;
      unsigned char* q = rgb + (size_t(row) * w + x) * 3;
      q[0] = p[2];
      q[1] = p[1];
      q[2] = p[0];
    }
  ascii85_write(packed, rle_encode(rgb, count, packed), f);
  std::free(rgb);
  std::free(packed);
  std::fputs("\ngr\n", f);
  if (hs.ShowBoundingBox) {
    // From the top-left corner down, across, up and back.
    const float x0 = l.x * s, y0 = page_h - l.y * s;
    const float x1 = (l.x + l.width) * s, y1 = page_h - (l.y + l.height) * s;
    std::fprintf(f, "gs 0 setgray %.3f setlinewidth newpath %.3f %.3f m %.3f %.3f lineto %.3f %.3f lineto "
                    "%.3f %.3f lineto closepath stroke gr\n",
                 l.frame_width * s, x0, y0, x0, y1, x1, y1, x1, y0);
  }
  std::fprintf(f, "/Palatino-Roman findfont %.3f scalefont setfont 0 setgray\n", l.font_height * s);
  const float d = l.d;
  const int m = l.margin;
  if (hs.ShowQvxKryd) page_text(f, dev, l, int(m + 100 * d), int(m + 120 * d), kBanner);
  if (hs.ShowFileName) page_text(f, dev, l, int(m - 20 * d), m, DBPATH);
  if (hs.ShowTimeStamp) {
    std::time_t now = std::time(nullptr);
    char when[32] = "";
    ctime_r(&now, when);
    const std::string stamp = std::string(kBanner) + " " + std::string(when, 24);
    const int len = int(stamp.size());
    if (hs.ShowFileName &&
        (int(std::strlen(DBPATH)) + len + 4) * l.char_width > l.height - 2 * m)
      page_text(f, dev, l, int(m - 120 * d), m, stamp.c_str());
    else
      page_text(f, dev, l, int(m - 20 * d), int(m + l.height - 96 * d - len * l.char_width), stamp.c_str());
  }
  std::fputs("gr\nshowpage\n%%EOF\n", f);
  return 1;
}

int print_dib(const PrinterDevice& dev, unsigned char* dib) {
  char dir[1024];
  get_scratch_dir(dir);
  std::string path = std::string(dir) + "KestRovaPrintXXXXXX.ps";
  std::vector<char> name(path.begin(), path.end());
  name.push_back(0);
  const int fd = mkstemps(name.data(), 3);
  std::FILE* f = fd >= 0 ? fdopen(fd, "w") : nullptr;
  if (!f) {
    if (fd >= 0) close(fd);
    print_msg(100062, path.c_str());
    return 0;
  }
  int ok = draw_print_page(f, dev, dib);
  if (std::ferror(f)) ok = 0;
  if (std::fclose(f) != 0) ok = 0;
  if (!ok) {
    print_msg(100062, name.data());
  } else {
    const std::vector<std::string> args = {
        "lp", "-d", dev.printer, "-n", std::to_string(dev.copies),
        "-o", std::string("media=") + dev.media,
        "-o", std::string("orientation-requested=") + (dev.orientation == 2 ? "4" : "3"),
        name.data()};
    std::string answer;
    if (run_program(args, &answer) != 0) {
      ring_bell();
      print_msg(100147, dev.printer);
      ok = 0;
    } else {
      print_msg(100054, "");
    }
  }
  std::remove(name.data());
  return ok;
}

int select_print_region() {
  if (!HCSET) return 0;
  HardcopySettings& s = *HCSET;
  if (!s.SelectRegion) {
    get_view_rect(s.RegionX, s.RegionY, s.RegionWidth, s.RegionHeight);
    s.RegionX = s.RegionY = 0;
    return 1;
  }
  return pick_print_region(s);
}

void print_to_printer() {
  if (!HCSET) return;
  set_busy_lamp();
  save_view_pixels_bmp();
  PrinterDevice dev;
  if (select_print_region() && open_printer_dc(dev)) {
    if (unsigned char* dib = capture_print_image()) {
      print_dib(dev, dib);
      std::free(dib);
    }
  }
  set_ready_lamp();
}
