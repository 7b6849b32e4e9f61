// The printer settings record, its file "kestrovahardcopydefault" and the
// print command that turns the view into a page or picture file.
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "base/busy.h"
#include "base/messages.h"
#include "base/picks.h"
#include "base/questions.h"
#include "base/session.h"
#include "base/view.h"
#include "graphics/hardcopy/hardcopy.h"
#include "graphics/neighbours.h"
#include "graphics/scene.h"
#include "graphics/view_state.h"
#include "model/dbfile.h"
#include "translate/export.h"

HardcopySettings* HCSET = nullptr;

namespace {

constexpr const char* kFileName = "kestrovahardcopydefault";
constexpr float kInchPerMm = 0.03935f;

struct Paper {
  const char* word;
  float width, height;
};
// Indexed by PaperCut.
constexpr Paper kPapers[6] = {{"letter", 8.5f, 11.0f},    {"legal", 8.5f, 14.0f},
                              {"executive", 7.25f, 10.5f}, {"a4", 8.26f, 11.69f},
                              {"speciala4", 8.26f, 14.0f}, {"b5", 7.17f, 10.13f}};

bool starts(const char* text, const char* word) {
  return std::strncmp(text, word, std::strlen(word)) == 0;
}

void copy_text(char* out, int size, const char* text) {
  std::snprintf(out, size_t(size), "%s", text ? text : "");
}

void trim_blanks(char* s) {
  size_t n = std::strlen(s);
  while (n > 0 && std::isspace(static_cast<unsigned char>(s[n - 1]))) s[--n] = 0;
  size_t k = 0;
  while (s[k] && std::isspace(static_cast<unsigned char>(s[k]))) ++k;
  if (k) std::memmove(s, s + k, n - k + 1);
}

void downcase(char* s) {
  for (; *s; ++s) *s = char(std::tolower(static_cast<unsigned char>(*s)));
}

// Reads one line of at most 81 characters (control characters other than
// the tab dropped, the rest of a longer line skipped). False at the end of
// the file, also for a last line without a line end.
bool read_line(std::FILE* f, char* line) {
  int n = 0;
  for (;;) {
    int c = std::fgetc(f);
    if (c == EOF) return false;
    if (c == '\n') break;
    if (c != '\t' && (c < 32 || c == 127)) continue;
    if (n < 81) line[n++] = char(c);
  }
  line[n] = 0;
  return true;
}

int flag_word(const char* word) { return starts(word, "no") ? 0 : 1; }

const char* yes_no(int flag) { return flag == 1 ? "Yes" : "No"; }

std::string base_name(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

}  // namespace

void reset_hardcopy_settings(HardcopySettings* s) {
  std::memset(s, 0, sizeof *s);
  s->PSLevel = 2;
  const char* printer = std::getenv("PRINTER");
  if (!printer || !*printer) printer = std::getenv("LPDEST");
  copy_text(s->PrinterName, sizeof s->PrinterName, printer);
  copy_text(s->FileName, sizeof s->FileName, "KestRova.ps");
  s->ImageWidth = s->ImageHeight = 100;
  s->PaperWidth = 8.5f;
  s->PaperHeight = 11.0f;
  s->PaperMargin = 0.3f;
  s->NumberOfCopies = 1;
  s->ReverseVideo = s->ShowBoundingBox = s->ShowFileName = s->ShowQvxKryd = s->ShowTimeStamp = 1;
  s->ASCII85Encode = s->RunLengthEncode = 1;
  s->Bind = 1;
}

int create_hardcopy_settings() {
  if (!HCSET) {
    HCSET = new (std::nothrow) HardcopySettings;
    if (!HCSET) {
      // Without the record there is no hardcopy; the program goes on.
      ring_bell();
      print_msg(100040, "");
      return 0;
    }
  }
  const int read = load_hardcopy_defaults(HCSET);
  // The printer starts with the paper of the settings.
  PRINTPAPERTYPE = HCSET->PaperCut;
  return read;
}

int paper_size(int type, float& width, float& length) {
  if (type < 0 || type >= 6) return 0;
  width = kPapers[type].width;
  length = kPapers[type].height;
  return 1;
}

void parse_paper_cut(const char* text, HardcopySettings* s) {
  char word[82];
  first_word(text, word, sizeof word);
  if (std::strncmp(word, "userdefined", 11) == 0) {
    s->PaperCut = 6;
    const char* open = std::strchr(text, '(');
    float w = 0, h = 0;
    const char* x = open ? std::strchr(open, 'x') : nullptr;
    if (open && x && std::sscanf(open + 1, "%f", &w) == 1 && std::sscanf(x + 1, "%f", &h) == 1) {
      s->PaperWidth = w;
      s->PaperHeight = h;
    } else {
      print_msg(100063, text);
      s->PaperWidth = 8.5f;
      s->PaperHeight = 11.0f;
    }
    return;
  }
  for (int k = 0; k < 6; ++k) {
    if (starts(word, kPapers[k].word)) {
      s->PaperCut = k;
      s->PaperWidth = kPapers[k].width;
      s->PaperHeight = kPapers[k].height;
      return;
    }
  }
  print_msg(100064, text);
}

int read_hardcopy_defaults(HardcopySettings* s, const char* path) {
  reset_hardcopy_settings(s);
  std::FILE* f = std::fopen(path, "r");
  if (!f) {
    ring_bell();
    print_msg(100065, "");
    print_msg(100062, path);
    return 0;
  }
  char line[82];
  char word[82];
  while (read_line(f, line)) {
    trim_blanks(line);
    if (!line[0] || line[0] == '!') continue;
    if (strncasecmp(line, "printername:", 12) == 0) {
      trim_value_text(line + 12, s->PrinterName, sizeof s->PrinterName);
      continue;
    }
    downcase(line);
    static const char* const keys[] = {
        "portnumber:",    "colortype:",      "orientation:",  "papercut:",      "papermargin:",
        "numberofcopies:", "reversevideo:",  "showboundingbox:", "showfilename:", "showqvxkryd:",
        "showtimestamp:", "bind:",           "ascii85encode:", "runlengthencode:", "printtofile:",
        "pslevel:",       "paperlengthunit:", "fileformat:",  "selectregion:"};
    int key = -1;
    for (int k = 0; k < int(sizeof keys / sizeof keys[0]); ++k) {
      if (starts(line, keys[k])) {
        key = k;
        break;
      }
    }
    if (key < 0) {
      print_msg(100072, line);
      continue;
    }
    const char* rest = line + std::strlen(keys[key]);
    first_word(rest, word, sizeof word);
    int iv = 0;
    float fv = 0;
    switch (key) {
      case 0:
        if (std::sscanf(word, "%d", &iv) == 1) s->PortNumber = iv; else print_msg(100066, line);
        break;
      case 1:
        s->ColorType = starts(word, "color") ? 0 : (starts(word, "gray") || starts(word, "grey")) ? 1 : 2;
        break;
      case 2: s->Orientation = starts(word, "portrait") ? 1 : 0; break;
      case 3: parse_paper_cut(rest, s); break;
      case 4:
        if (std::sscanf(word, "%f", &fv) == 1) s->PaperMargin = fv; else print_msg(100067, line);
        break;
      case 5:
        if (std::sscanf(word, "%d", &iv) == 1) s->NumberOfCopies = iv; else print_msg(100068, line);
        break;
      case 6: s->ReverseVideo = flag_word(word); break;
      case 7: s->ShowBoundingBox = flag_word(word); break;
      case 8: s->ShowFileName = flag_word(word); break;
      case 9: s->ShowQvxKryd = flag_word(word); break;
      case 10: s->ShowTimeStamp = flag_word(word); break;
      case 11: s->Bind = starts(word, "top") ? 1 : starts(word, "leftbind") ? 2 : 0; break;
      case 12: s->ASCII85Encode = flag_word(word); break;
      case 13: s->RunLengthEncode = flag_word(word); break;
      case 14: s->PrintToFile = flag_word(word); break;
      case 15:
        if (std::sscanf(word, "%d", &iv) != 1) {
          print_msg(100069, line);
        } else if (iv != 1 && iv != 2) {
          print_msg(100070, line);
          s->PSLevel = 2;
        } else {
          s->PSLevel = iv;
        }
        break;
      case 16: s->PaperLengthUnit = starts(word, "mm") ? 1 : 0; break;
      case 17:
        if (std::strncmp(word, "ps", 2) == 0) s->FileFormat = 0;
        else if (std::strncmp(word, "eps", 3) == 0) s->FileFormat = 1;
        else if (std::strncmp(word, "gif", 3) == 0) s->FileFormat = 2;
        else if (std::strncmp(word, "jpeg", 4) == 0) s->FileFormat = 3;
        else if (std::strncmp(word, "q3d", 3) == 0) s->FileFormat = 4;
        else {
          s->FileFormat = 3;
          print_msg(100071, line);
        }
        break;
      case 18: s->SelectRegion = starts(word, "yes") ? 1 : 0; break;
    }
  }
  std::fclose(f);
  if (s->PaperLengthUnit == 1) {
    s->PaperMargin *= kInchPerMm;
    if (s->PaperCut == 6) {
      s->PaperWidth *= kInchPerMm;
      s->PaperHeight *= kInchPerMm;
    }
  }
  if (s->PSLevel == 1) {
    if (s->RunLengthEncode) {
      s->RunLengthEncode = 0;
      print_msg(100073, "");
    }
    if (s->ASCII85Encode) {
      s->ASCII85Encode = 0;
      print_msg(100074, "");
    }
  }
  return 1;
}

int load_product_hardcopy_defaults(HardcopySettings* s) {
  const char* product = std::getenv("KESTROVA_PATH");
  if (!product || !*product) return 0;
  std::string path = std::string(product) + "/" + kFileName;
  return read_hardcopy_defaults(s, path.c_str());
}

int load_hardcopy_defaults(HardcopySettings* s) {
  char docs[1024];
  get_documents_dir(docs);
  std::string path = std::string(docs) + kFileName;
  // A user who never stored settings has no file of his own: the product's
  // copy is read without a word about the missing one.
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && read_hardcopy_defaults(s, path.c_str())) return 1;
  if (load_product_hardcopy_defaults(s)) return 1;
  const char* product = std::getenv("KESTROVA_PATH");
  if (stat(path.c_str(), &st) != 0 && (!product || !*product)) {
    ring_bell();
    print_msg(100065, "");
    print_msg(100062, path.c_str());
  }
  return 0;
}

int write_hardcopy_defaults(const HardcopySettings* s) {
  char docs[1024];
  get_documents_dir(docs);
  std::string path = std::string(docs) + kFileName;
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) {
    print_msg(100062, path.c_str());
    return 0;
  }
  const float unit = s->PaperLengthUnit == 1 ? 1.0f / kInchPerMm : 1.0f;
  std::fprintf(f, "PSLevel:\t\t%d\n", s->PSLevel);
  std::fprintf(f, "RunLengthEncode:\t%s\n", yes_no(s->RunLengthEncode));
  std::fprintf(f, "ASCII85Encode:\t\t%s\n", yes_no(s->ASCII85Encode));
  std::fprintf(f, "PrinterName:\t\t%s\n", s->PrinterName);
  std::fprintf(f, "PortNumber:\t\t%d\n", s->PortNumber);
  std::fprintf(f, "ColorType:\t\t%s\n", s->ColorType == 0 ? "Color" : s->ColorType == 1 ? "Gray" : "BW");
  std::fprintf(f, "Orientation:\t\t%s\n", s->Orientation != 0 ? "Portrait" : "Landscape");
  static const char* const cuts[6] = {"Letter", "Legal", "Executive", "A4", "SpecialA4", "B5"};
  if (s->PaperCut >= 0 && s->PaperCut < 6)
    std::fprintf(f, "PaperCut:\t\t%s\n", cuts[s->PaperCut]);
  else if (s->PaperCut == 6)
    std::fprintf(f, "PaperCut:\t\tUserDefined(%.4fx%.4f)\n", s->PaperWidth * unit, s->PaperHeight * unit);
  std::fprintf(f, "PaperLengthUnit:\t%s\n", s->PaperLengthUnit == 1 ? "mm" : "Inch");
  std::fprintf(f, "PaperMargin:\t\t%.4f\n", s->PaperMargin * unit);
  std::fprintf(f, "ReverseVideo:\t\t%s\n", yes_no(s->ReverseVideo));
  std::fprintf(f, "ShowBoundingBox:\t%s\n", yes_no(s->ShowBoundingBox));
  std::fprintf(f, "ShowFileName:\t\t%s\n", yes_no(s->ShowFileName));
  std::fprintf(f, "ShowQvxKryd:\t\t%s\n", yes_no(s->ShowQvxKryd));
  std::fprintf(f, "ShowTimeStamp:\t\t%s\n", yes_no(s->ShowTimeStamp));
  std::fprintf(f, "NumberOfCopies:\t\t%d\n", s->NumberOfCopies);
  std::fprintf(f, "PrintToFile:\t\t%s\n", yes_no(s->PrintToFile));
  static const char* const formats[5] = {"PS", "EPS", "Gif", "JPEG", "Q3D"};
  if (s->FileFormat >= 0 && s->FileFormat < 5) std::fprintf(f, "FileFormat:\t\t%s\n", formats[s->FileFormat]);
  std::fprintf(f, "Bind:\t\t\t%s\n", s->Bind == 1 ? "TopBind" : s->Bind == 2 ? "LeftBind" : "NoBind");
  std::fprintf(f, "SelectRegion: \t\t%s\n", s->SelectRegion != 0 ? "Yes" : "No");
  bool ok = std::ferror(f) == 0;
  if (std::fclose(f) != 0) ok = false;
  if (!ok) {
    print_msg(100062, path.c_str());
    return 0;
  }
  return 1;
}

void copy_hardcopy_settings(HardcopySettings* d, const HardcopySettings* s) {
  const int rx = d->RegionX, ry = d->RegionY, rw = d->RegionWidth, rh = d->RegionHeight;
  *d = *s;
  d->RegionX = rx;
  d->RegionY = ry;
  d->RegionWidth = rw;
  d->RegionHeight = rh;
}

int pick_print_region(HardcopySettings& s) {
  int kind = 2;
  swap_view_cursor(kind);
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0, answer = 0;
  do {
    print_msg(101100, "");
    print_msg(102503, "");
    pick_screen_line_or_rect(1, x1, y1, x2, y2);
    answer = ask_yes_no_abort_msg(104127, "");
  } while (answer == 2);
  kind = 1;
  swap_view_cursor(kind);
  set_busy_lamp();
  // Only a yes prints: a closed question box prints nothing.
  if (answer != 1) return 0;
  s.RegionX = x1 < x2 ? x1 : x2;
  s.RegionWidth = std::abs(x2 - x1) + 1;
  s.RegionY = y1 < y2 ? y1 : y2;
  s.RegionHeight = std::abs(y2 - y1) + 1;
  return 1;
}

void print_view(const char* file_name, int, int region_width, int region_height) {
  if (!HCSET) return;
  HardcopySettings& s = *HCSET;
  set_background_ranges();
  if (s.SelectRegion) {
    if (region_width != 0) {
      s.RegionWidth = region_width;
      s.RegionHeight = region_height;
      s.RegionX = (WINPIXW[0] - region_width) / 2;
      s.RegionY = (WINPIXW[1] - region_height) / 2;
    } else if (!pick_print_region(s)) {
      return;
    }
  }
  if (!s.PrintToFile) return;
  static const char* const extensions[5] = {".ps", ".eps", ".gif", ".jpg", ".q3d"};
  const char* ext = s.FileFormat >= 1 && s.FileFormat <= 4 ? extensions[s.FileFormat] : ".ps";
  if (file_name && *file_name) {
    copy_text(s.FileName, sizeof s.FileName, file_name);
  } else {
    std::string filter = std::string("*") + ext;
    int mode = 1;
    choose_file_last_dir("Print To File", filter.c_str(), mode);
    if (mode != 1) return;
    trim_value_text(FILEPATH, s.FileName, sizeof s.FileName);
    struct stat st;
    if (stat(s.FileName, &st) == 0) {
      int answer = 2;
      char text[1024];
      std::snprintf(text, sizeof text, "%-1023s", s.FileName);
      ask_yes_no_msg_f(104085, answer, text, int(sizeof text) - 1);
      redraw_frame();
      if (answer == 2) return;
    }
  }
  redraw_graphics();
  redraw_frame();
  wait_ms(20);
  set_mark_pixels();
  switch (s.FileFormat) {
    case 2:
      set_main_cursor(1);
      print_msg(100052, "");
      grab_view_pixels();
      write_view_gif(0);
      release_view_pixels();
      set_main_cursor(0);
      return;
    case 3:
      set_main_cursor(1);
      grab_view_pixels();
      print_msg(100053, "");
      write_view_jpeg(1);
      release_view_pixels();
      set_main_cursor(0);
      return;
    case 4:
      print_msg(103813, "");
      export_q3d_file(s.FileName);
      print_msg(103814, base_name(s.FileName).c_str());
      return;
    default:
      break;
  }
  set_main_cursor(1);
  grab_view_pixels();
  if (s.ColorType == 0) print_ps_colour();
  else if (s.ColorType == 1) print_ps_grey();
  else if (s.ColorType == 2) print_ps_bw();
  release_view_pixels();
  print_msg(100054, "");
  set_main_cursor(0);
}

void print_view_cmd() { print_view("", 0, 0, 0); }
