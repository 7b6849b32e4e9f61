#include "translate/line_data.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/questions.h"
#include "base/view.h"
#include "geometry/exchange_stream.h"
#include "geometry/point_utils.h"
#include "graphics/model_display.h"
#include "graphics/standard_views.h"
#include "model/dbfile.h"
#include "model/kernel_units.h"
#include "model/parts.h"
#include "model/scratch_names.h"
#include "model/store.h"
#include "translate/exchange_records.h"
#include "translate/file_prompts.h"

int LINEELMODE = 0;

namespace {

constexpr int kMaxLinePts = 500;

void cap_message(int number, int n) {
  char text[32];
  std::snprintf(text, sizeof text, "%5d,%5d", kMaxLinePts, n);
  ring_bell();
  print_msg(number, text);
}

void count_message(bool surfaces, int mode, int count) {
  const int number = surfaces ? (mode == 0 ? 103242 : 103245) : (mode == 0 ? 103244 : 103246);
  char text[32];
  std::snprintf(text, sizeof text, "%6d", count);
  print_msg(number, text);
  flush_display();
}

struct LinReader {
  int mode = 0;
  int parts0 = 0;
  int current = 0;         // the part records go to
  int last_kind = 0;    // 0 none, 1 part, 2 line, 3 surface
  int last_made = 0;    // the part the last PART record created, 0 none
  int lines = 0, surfs = 0;
  bool stopped = false;
  std::vector<float> pts;  // the line in hand, as floats

  // A part created by the last record and still empty is taken back.
  void drop_empty_part() {
    if (last_kind == 1 && last_made == NPART && last_made > 0) {
      --NPART;
      --MAXPID;
      if (current == last_made) current = 0;
      if (CURPART > NPART) CURPART = NPART;
    }
  }

  void part(const char* raw) {
    drop_empty_part();
    char name[PARTNAME_LEN];
    std::memset(name, ' ', PARTNAME_LEN);
    std::memcpy(name, raw, strnlen(raw, PARTNAME_LEN));
    for (int p = parts0 + 1; p <= NPART; ++p)
      if (std::memcmp(PARTNAME[p], name, PARTNAME_LEN) == 0) {
        current = p;
        last_kind = 1;
        last_made = 0;
        return;
      }
    upper_case_str(name, PARTNAME_LEN);
    make_unique_part_name(name, PARTNAME_LEN);
    char text[PARTNAME_LEN + 1] = {};
    std::memcpy(text, name, PARTNAME_LEN);
    const int p = add_part(text);
    if (p < 0) {
      ring_bell();
      print_msg(101265, "");
      last_kind = 1;
      last_made = 0;
      return;
    }
    if (std::memcmp(name, "BLANKPAR", PARTNAME_LEN) == 0) PARTON[p] = 0;
    current = p;
    last_kind = 1;
    last_made = p;
  }

  int part_for_item() {
    if (current < 1) {
      // Records before the first PART record go to the part that was
      // current before the read, or to a part of their own.
      current = CURPART >= 1 && CURPART <= NPART ? CURPART : 0;
      if (current < 1) {
        char name[PARTNAME_LEN] = {'L', 'I', 'N', 'E', 'D', 'A', 'T', 'A'};
        make_unique_part_name(name, PARTNAME_LEN);
        char text[PARTNAME_LEN + 1] = {};
        std::memcpy(text, name, PARTNAME_LEN);
        current = std::max(add_part(text), 0);
      }
    }
    return current;
  }

  void line(ExchPointList* l, int next_kind) {
    ++lines;
    last_kind = 2;
    // A line that the next LINE record (or the end of the file) closes is
    // simplified; one closed by PART or SURF keeps its points.
    pts.resize(std::size_t(l->count) * 3);
    for (std::size_t i = 0; i < pts.size(); ++i) pts[i] = float(l->pts[i]);
    int n = l->count;
    if (next_kind == LIN_LINE || next_kind == LIN_NONE) reduce_polyline_pts_f(n, pts.data(), 0.001f);
    if (n > kMaxLinePts) {
      cap_message(103240, lines);
      n = kMaxLinePts;
    }
    const int part = part_for_item();
    if (part < 1) return;
    if (NLINE + 1 > LINECAP) {
      ring_bell();
      print_msg(102046, "");
      stopped = true;
      return;
    }
    if (NLPT + n > LPTCAP) {
      ring_bell();
      print_msg(101985, "");
      stopped = true;
      return;
    }
    for (int i = 0; i < n; ++i) std::memcpy(LINEXYZ[++NLPT], &pts[3 * std::size_t(i)], sizeof(Float3));
    LINEPK[++NLINE] = NLPT * 1000 + part;
    LINEID[NLINE] = ++MAXLID;
  }

  static int loop_too_long(const ExchTrimSurface* t) {
    if (t->outer && t->outer->count > kMaxLinePts) return 1;
    for (int i = 0; t->inner && i < t->n_inner; ++i)
      if (t->inner[i] && t->inner[i]->count > kMaxLinePts) return 1;
    return 0;
  }

  void surface(ExchTrimSurface* t) {
    ++surfs;
    last_kind = 3;
    if (!t->outer) {
      print_msg(103251, "");
      return;
    }
    if (loop_too_long(t)) {
      cap_message(103253, surfs);
      return;
    }
    const int part = part_for_item();
    if (part < 1) return;
    if (store_exch_trim_surf(t, part) >= 0) return;
    stopped = true;
    ring_bell();
    if (NSURF + 1 > SURFCAP) {
      print_msg(101013, "");
      return;
    }
    int loops = 1 + (t->outer->uv ? 1 : 0) + 2 * t->n_inner;
    if (SLOOP.cap - SLOOP.n < loops) {
      print_msg(102754, "");
      return;
    }
    long long pts = (t->outer->uv ? 2LL : 1LL) * t->outer->count;
    for (int i = 0; i < t->n_inner; ++i) pts += 2LL * t->inner[i]->count;
    if (SLPXYZ.cap - SLPXYZ.n < pts) {
      print_msg(103254, "");
      return;
    }
    print_msg(102316, "");
    print_msg(102603, "SIZE OF SURFACE EXCEEDED LIMIT");
  }
};

std::string trimmed(const char* text, int length) {
  std::string s(text, strnlen(text, std::size_t(length)));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

void LINREAD(int& status, const int& mode) {
  status = 1;
  std::string path;
  if (mode == 0) {
    FILEKIND = 5;
    int open = 1;
    CADFILEOPEN(LUNWRK, open);
    if (open == -1) {
      status = -1;
      return;
    }
  }
  // The file open on the work channel (the one the prompt opened, or the
  // caller's).
  path = trans_channel_path(LUNWRK);
  if (path.empty()) {
    status = -1;
    return;
  }
  trans_channel_close(LUNWRK);
  LinStream* s = open_lin_stream(path.c_str(), 0);
  if (!s) {
    // An empty file holds nothing; one that cannot be opened fails.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) status = -1;
    if (f) std::fclose(f);
    return;
  }
  LinReader r;
  r.mode = mode;
  r.parts0 = NPART;
  r.current = 0;
  for (;;) {
    void* item = nullptr;
    const int kind = read_lin_item(s, &item);
    if (kind < 0) break;
    const int next = s->pushed_back ? s->rec_kind : LIN_NONE;
    if (kind == LIN_ITEM_PART) {
      r.part(static_cast<char*>(item));
      std::free(item);
    } else if (kind == LIN_ITEM_LINE) {
      r.line(static_cast<ExchPointList*>(item), next);
      free_exch_pts(static_cast<ExchPointList*>(item));
    } else if (kind == LIN_ITEM_SURF) {
      r.surface(static_cast<ExchTrimSurface*>(item));
      free_exch_trim_surface(static_cast<ExchTrimSurface*>(item));
    } else {
      // A surface whose B-spline block or loops cannot be read is left
      // out; the lines up to the next record are passed over.
      if (s->failed_kind == LIN_SURF) {
        ++r.surfs;
        print_msg(103264, "");
      }
      continue;
    }
    if (r.stopped) break;
    if (kind != LIN_ITEM_PART && (r.lines + r.surfs) % 200 == 0)
      count_message(r.surfs > 0, mode, r.lines + r.surfs);
  }
  close_lin_stream(s);
  if (!r.stopped) {
    r.drop_empty_part();
    count_message(r.surfs > 0, mode, r.lines + r.surfs);
  } else {
    status = -2;
  }
  if (CURPART < 1 || CURPART > NPART) {
    int pick = 0;
    for (int p = NPART; p > r.parts0 && !pick; --p)
      if (PARTON[p]) pick = p;
    CURPART = pick ? pick : NPART;
  }
}

void LINREADPROMPT(int& status) {
  const int mode = 0;
  LINREAD(status, mode);
}

void LINREADNAMED(const char* name, const int& length) {
  int status = 1;
  if (trans_channel_open(LUNWRK, trimmed(name, length).c_str(), "rb") == 0) {
    const int mode = 1;
    LINREAD(status, mode);
  }
  FITMODELVIEW();
  REDRAWMODEL();
}

void LINWRITEDATA(std::FILE* file, const double& a, const double& b, const double& c, const int& n) {
  if (!file || n < 1 || n > 3) return;
  const double v[3] = {a, b, c};
  char line[80];
  int at = 0;
  for (int k = 0; k < n; ++k) {
    char field[32];
    if (v[k] == 0.0 || !std::isfinite(v[k])) {
      std::snprintf(field, sizeof field, "0.000000000E+00");
    } else {
      char e[32];
      std::snprintf(e, sizeof e, "%.8e", std::fabs(v[k]));  // d.dddddddde+xx
      const int exp10 = std::atoi(std::strchr(e, 'e') + 1) + 1;
      std::snprintf(field, sizeof field, "0.%c%.8sE%c%02d", e[0], e + 2, exp10 < 0 ? '-' : '+',
                    std::abs(exp10));
    }
    at += std::snprintf(line + at, sizeof line - std::size_t(at), "    %16s",
                        (std::string(v[k] < 0 ? "-" : "") + field).c_str());
  }
  std::fprintf(file, "%s\n", line);
}

void LINWRITE(int* linepk, float (*linexyz)[3]) {
  int mode = 2;
  FEFILEOPEN(LUNWRK, mode);
  if (mode == -1) return;
  std::FILE* f = trans_channel(LUNWRK);
  int answer = 2;
  char text[8] = "       ";
  const int number = 104121, length = 7;
  ask_yes_no_msg_f(number, answer, text, length);
  const bool shown_only = answer == 1;
  std::rewind(f);
  std::fprintf(f, "KRYD DATA (LARGE FORMAT)\n");
  int line_no = 0, surf_no = 0;
  for (int p = 1; p <= NPART; ++p) {
    if (shown_only && PARTON[p] <= 0) continue;
    std::fprintf(f, "PART %.8s\n", PARTNAME[p]);
    for (int a = 1; a <= NLINE; ++a) {
      if (IMOD1000(linepk[a]) != p) continue;
      const int first = a > 1 ? IDIV1000(linepk[a - 1]) + 1 : 1, last = IDIV1000(linepk[a]);
      if (last < first) continue;
      std::fprintf(f, "LINE%8d\n", ++line_no);
      for (int i = first; i <= last; ++i)
        LINWRITEDATA(f, linexyz[i][0], linexyz[i][1], linexyz[i][2], 3);
    }
    for (int a = 1; a <= NSURF; ++a) {
      const int* rec = SURFREC[a];
      if (rec[1] != p) continue;
      const int kind = rec[2], nloops = rec[6];
      std::fprintf(f, "SURF%8d\n%5d%5d%5d%6d\n", ++surf_no, kind, rec[9] > 0 ? 1 : 0, nloops, rec[8]);
      if (kind == 1) {
        const int* h = &SIPOOL.v[rec[3]];
        std::fprintf(f, "%5d%5d%5d%5d%5d\n", h[0], h[1], h[2], h[3], h[4]);
        const int nu = h[0] + 1, nv = h[1] + 1;
        const float* r = &SRPOOL.v[rec[4]];
        auto list = [&](int count) {
          for (int i = 0; i < count; i += 3) {
            const int n = std::min(3, count - i);
            LINWRITEDATA(f, r[i], n > 1 ? r[i + 1] : 0.0, n > 2 ? r[i + 2] : 0.0, n);
          }
          r += count;
        };
        list(nu + h[2] + 1);
        list(nv + h[3] + 1);
        if (h[4] > 10) list(nu * nv);
        for (int i = 0; i < nu * nv; ++i) {
          const float* q = SCPXYZ.v[rec[5] + i];
          LINWRITEDATA(f, q[0], q[1], q[2], 3);
        }
        LINWRITEDATA(f, r[0], r[1], 0.0, 2);
        LINWRITEDATA(f, r[2], r[3], 0.0, 2);
      }
      for (int k = 0; k < nloops; ++k) {
        const int e = rec[7] + k;
        const int first = e > 1 ? SLOOP.v[e - 1] + 1 : 1, last = SLOOP.v[e];
        std::fprintf(f, "LINE%8d\n", ++line_no);
        for (int i = first; i <= last; ++i)
          LINWRITEDATA(f, SLPXYZ.v[i][0], SLPXYZ.v[i][1], SLPXYZ.v[i][2], 3);
      }
    }
  }
  const bool failed = std::ferror(f) != 0;
  trans_channel_close(LUNWRK);
  if (failed) {
    ring_bell();
    print_msg(100503, "");
    return;
  }
  print_msg(103823, "");
}

void LINWRITEOPEN(int& status) {
  LINWRITE(LINEPK, LINEXYZ);
  status = 0;
}

void LINESTOPLOTELS() {
  if (NLINE < 1) return;
  if (NLINE > 500000) {
    print_msg(102130, "");
    ring_bell();
    return;
  }
  if (NLPT + NNODE > NODECAP) {
    print_msg(100333, "");
    ring_bell();
    return;
  }
  if (NLPT + NELEM > ELEMCAP) {
    print_msg(101924, "");
    ring_bell();
    return;
  }
  int k = 0;
  for (int a = 1; a <= NLINE; ++a) {
    const int first = a > 1 ? IDIV1000(LINEPK[a - 1]) + 1 : 1, last = IDIV1000(LINEPK[a]);
    for (int i = first; i <= last; ++i) {
      ++k;
      const int node = NNODE + k, el = NELEM + k;
      NODEID[node] = (MAXNID + k) * 100 + 1;
      std::memcpy(NODXYZ[node], LINEXYZ[i], sizeof(Float3));
      int* rec = ELEMREC[el];
      std::memset(rec, 0, sizeof(int) * ELEMREC_WORDS);
      rec[0] = MAXEID + k;
      rec[2] = node;
      rec[3] = i == last ? node : node + 1;
      SETELCODE(ELCODE[el], ELT_PLOTEL, NPART, 2, 0, 0, 0);
    }
  }
  NNODE += NLPT;
  MAXNID += NLPT;
  NELEM += NLPT;
  MAXEID += NLPT;
}
