// The PostScript page shared by every page writer: header, procedure
// prolog, picture box with frame, labels and clip, and the page end; and
// the two word helpers of the settings reader.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "base/messages.h"
#include "graphics/hardcopy/hardcopy.h"
#include "graphics/view_state.h"

std::FILE* PSFILE = nullptr;
float PAGEBOX[4] = {0, 0, 0, 0};

namespace {

bool is_eps() { return HCSET && HCSET->FileFormat == 1; }

bool separator(char c) { return c == ' ' || c == '\t' || c == ','; }

void write_prolog(std::FILE* f, int level) {
  std::fputs("/l \t {lineto} def\n/rl \t {rlineto} def\n/m \t {moveto} def\n/rm \t {rmoveto} def\n"
             "/s \t {stroke} def\n/f \t {fill} def\n/np \t {newpath} def\n/cp \t {closepath} def\n"
             "/gs \t {gsave} def\n/gr \t {grestore} def\n/c \t {setrgbcolor} def\n",
             f);
  if (level == 1) {
    std::fputs("/dr \t {/h exch def /w exch def np m w 0 rl 0 h rl w neg 0 rl cp f} def\n"
               "/rs \t {/h exch def /w exch def np m w 0 rl 0 h rl w neg 0 rl cp s} def\n",
               f);
  } else {
    std::fputs("/dr \t {rectfill} def\n/rs \t {rectstroke} def\n", f);
  }
  std::fputs("/sg \t {setgray} def\n/slw \t {setlinewidth} def\n"
             "/sf \t {findfont exch scalefont setfont} def\n"
             "/dl \t {newpath moveto lineto stroke} bind def\n"
             "/dt \t {newpath moveto lineto lineto closepath fill} bind def\n"
             "/gap \t {0.03 72.0 mul} def\n",
             f);
  float du = 0, dv = 0;
  view_units_per_pixel(du, dv);
  const float w = du;
  if (w > 1) {
    std::fprintf(f, "/sdot \t {1 setlinecap %.3f slw [ 2 1 ] 0 setdash} def\n", 0.1f * w);
    std::fprintf(f, "/sdash \t {%.3f slw [ 4 2 ] 0 setdash} def\n", 0.1f * w);
    std::fprintf(f, "/ssolid \t {%.3f slw [ 20 0 ] 0 setdash} def\n", 0.1f * w);
    std::fprintf(f, "/sdd \t {1 setlinecap %.3f slw [10 gap] 0 setdash} def\n", 0.1f * w);
  } else {
    std::fputs("/sdot \t {1 setlinecap 1 slw [0 gap] 0 setdash} def\n"
               "/sdash \t {1 slw [ 4 2 ] 0 setdash} def\n"
               "/ssolid \t {1 slw [ 20 0 ] 0 setdash} def\n"
               "/sdd \t {1 setlinecap 1 slw [10 gap] 0 setdash} def\n",
               f);
  }
  if (level == 1) {
    std::fputs("\n/imagedata_proc 72 string def\n\n", f);
    // Width, height, bits and matrix on the stack: a colour image when the
    // interpreter has colorimage, else the same data shown as grey.
    std::fputs("/convertimage12rgb {\n"
               " /colorimage where {\n"
               "  pop {currentfile imagedata_proc readhexstring pop} false 3 colorimage\n"
               " } {\n"
               "  /imagedata_proc imagedata_proc length 3 mul string def\n"
               "  {currentfile imagedata_proc readhexstring pop} image\n"
               " } ifelse\n"
               "} def\n",
               f);
  }
}

}  // namespace

const char* first_word(const char* text, char* word, int size) {
  while (*text && separator(*text)) ++text;
  int n = 0;
  while (*text && !separator(*text)) {
    if (n < size - 1) word[n++] = *text;
    ++text;
  }
  if (size > 0) word[n] = 0;
  return text;
}

void trim_value_text(const char* text, char* out, int size) {
  while (*text && separator(*text)) ++text;
  size_t n = std::strlen(text);
  while (n > 0 && separator(text[n - 1])) --n;
  std::snprintf(out, size_t(size), "%.*s", int(n), text);
}

int open_ps_page(int version, int release, char* path) {
  PSFILE = nullptr;
  if (!HCSET) return 0;
  const HardcopySettings& s = *HCSET;
  if (s.PrintToFile) {
    std::snprintf(path, 1024, "%s", s.FileName);
  } else {
    std::snprintf(path, 1024, "KestRovaXXXXXX.ps");
    int fd = mkstemps(path, 3);
    if (fd < 0)
      std::snprintf(path, 1024, "KestRova.ps");
    else
      close(fd);
  }
  std::FILE* f = std::fopen(path, "w");
  if (!f) {
    ring_bell();
    print_msg(100062, path);
    return 0;
  }
  PSFILE = f;
  const bool eps = is_eps();
  const bool landscape = s.Orientation == 0;
  const float pw = (landscape ? s.PaperHeight : s.PaperWidth) * 72.0f;
  const float ph = (landscape ? s.PaperWidth : s.PaperHeight) * 72.0f;
  if (eps) {
    // Conforming EPS: an integer bounding box, the exact one beside it.
    std::fputs("%!PS-Adobe-3.0 EPSF-3.0\n", f);
    std::fprintf(f, "%%%%BoundingBox: 0 0 %d %d\n", int(pw + 0.999f), int(ph + 0.999f));
    std::fprintf(f, "%%%%HiResBoundingBox: %.3f %.3f %.3f %.3f\n", 0.0f, 0.0f, pw, ph);
  } else {
    std::fputs("%!PS-Adobe-3.0\n", f);
  }
  char rel[16] = "";
  if (release >= 1) std::snprintf(rel, sizeof rel, ".%i", release);
  std::fprintf(f, "%%%%Creator: %s (TM) Version %i%s\n", "QVX/KESTROVA", version, rel);
  std::time_t now = std::time(nullptr);
  char stamp[32] = "";
  ctime_r(&now, stamp);
  std::fprintf(f, "%%%%CreationDate: %.6s %.4s %.8s\n", stamp + 4, stamp + 20, stamp + 11);
  std::fprintf(f, "%%%%Title: %s\n", "N/A");
  std::fprintf(f, "%%%%For: %s\n", "N/A");
  std::fprintf(f, "%%%%LanguageLevel: %i\n", 2);
  std::fprintf(f, "%%%%Orientation: %s\n", landscape ? "Landscape" : "Portrait");
  std::fputs("%%EndComments\n%%BeginProlog\n", f);
  write_prolog(f, s.PSLevel);
  std::fputs("%%EndProlog\n%%BeginSetup\n", f);
  if (!eps) std::fprintf(f, "/#copies %i def\n", s.NumberOfCopies);
  std::fputs("%%EndSetup\n", f);
  if (landscape) {
    std::fputs("90 rotate\n", f);
    std::fprintf(f, "0 %.3f translate\n", -s.PaperWidth * 72.0f);
  }

  // Picture box.
  const float e = s.ImageHeight != 0 ? float(s.ImageWidth) / float(s.ImageHeight) : 1.0f;
  const float V = landscape ? s.PaperWidth * 72.0f : s.PaperHeight * 72.0f;
  const float H = landscape ? s.PaperHeight * 72.0f : s.PaperWidth * 72.0f;
  const float g = s.PaperMargin >= 1.0f ? s.PaperMargin * 72.0f : 72.0f;
  const float t = s.Bind != 0 ? 36.0f : 0.0f;
  const float b = (s.ShowQvxKryd || s.ShowTimeStamp || s.ShowFileName) ? 7.2f : 0.0f;
  float left, a, bottom, o;
  if (landscape) {
    left = g;
    a = H - 2 * g;
    bottom = b + g * e;
    o = V - b - 2 * g * e;
  } else {
    left = g * e;
    a = H - 2 * g * e;
    bottom = b + g;
    o = V - b - 2 * g;
  }
  if (s.Bind == 2) {
    left += t;
    a -= t;
  } else if (s.Bind == 1) {
    o -= t;
  }
  // The view's aspect (height / width); before the view's first draw the
  // image's own.
  const float aspect = WINASPECT > 0 ? WINASPECT : 1.0f / e;
  if (aspect * a > o) {
    const float na = o / aspect;
    left += (a - na) / 2;
    a = na;
  }
  if (s.ShowBoundingBox) {
    std::fputs("gs np\n", f);
    std::fprintf(f, "%.3f %.3f m\n", left, bottom);
    std::fprintf(f, "%.3f %.3f l\n", left + a, bottom);
    std::fprintf(f, "%.3f %.3f l\n", left + a, bottom + o);
    std::fprintf(f, "%.3f %.3f l cp\n", left, bottom + o);
    std::fputs("0.0 sg 1 slw stroke gr\n", f);
  }
  const float ly = bottom - b - 5;
  if (s.ShowFileName) {
    char label[1024];
    get_print_file_label(label);
    std::fprintf(f, "gs %.3f (%s) sf\n", b, "Times-Roman");
    std::fprintf(f, "%.3f sg\n", 0.0f);
    std::fprintf(f, "np\n%.3f %.3f m\n", left, ly);
    std::fprintf(f, "(%s) show\ngr\n", label);
  }
  if (s.ShowQvxKryd || s.ShowTimeStamp) {
    char when[32] = "";
    std::snprintf(when, sizeof when, "%.24s", stamp);
    std::string text = s.ShowQvxKryd && s.ShowTimeStamp ? std::string("QVX/KESTROVA ") + when
                       : s.ShowQvxKryd                  ? std::string("QVX/KESTROVA")
                                                        : std::string(when);
    std::fprintf(f, "gs %.3f (%s) sf\n", b, "Times-Roman");
    std::fprintf(f, "%.3f sg\n", 0.0f);
    std::fprintf(f, "np\n%.3f %.3f\n", left + a, ly);
    std::fprintf(f, "(%s) dup stringwidth pop\n", text.c_str());
    std::fputs("4 -1 roll exch sub 3 -1 roll m show\ngr\n", f);
  }
  std::fprintf(f, "gs 1 slw 0.0 sg np %.3f %.3f m\n", left + 1, bottom + 1);
  std::fprintf(f, "%.3f %.3f l\n", left + a - 2, bottom + 1);
  std::fprintf(f, "%.3f %.3f l\n", left + a - 2, bottom + o - 2);
  std::fprintf(f, "%.3f %.3f l cp\n", left + 1, bottom + o - 2);
  std::fputs("clip \n", f);
  if (o > aspect * a) {
    bottom += (o - aspect * a) / 2;
    o = aspect * a;
  }
  if (a > 0) PAGEBOX[0] = a;
  if (left >= 0) PAGEBOX[1] = left;
  if (bottom >= 0) PAGEBOX[2] = bottom;
  if (o > 0) PAGEBOX[3] = o;
  float du = 0, dv = 0;
  view_units_per_pixel(du, dv);
  std::fprintf(f, "%.3f setlinewidth\n", du > 1 ? 0.1f * du : du);
  return 1;
}

void close_ps_page(std::FILE* file) {
  if (!file) return;
  // initclip is not allowed in an EPS picture; the grestore alone ends the
  // clip of the page.
  std::fputs(is_eps() ? "gr\n" : "initclip gr\n", file);
  std::fputs("showpage\n%%EOF\n", file);
}
