#include "translate/lin_transfer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/messages.h"
#include "geometry/exchange_stream.h"
#include "translate/exchange_records.h"
#include "model/store.h"


namespace {

constexpr int kNameLen = 8;

// The name padded with blanks to 8 characters, terminated.
std::string padded(const char* name) {
  std::string s(name ? name : "");
  if (s.size() > kNameLen) s.resize(kNameLen);
  s.resize(kNameLen, ' ');
  return s;
}

// The twin of a part that existed before the import: the number written
// into the tail of the name (1-9 the 8th character, 10-99 the 7th and 8th,
// 100-999 the 6th to 8th), the first that no part carries. The part index,
// or 0 when the part table is full; *last receives the last name tried.
int make_twin(const char* name, std::string& last) {
  const std::string base = padded(name);
  for (int k = 1; k <= 999; ++k) {
    char digits[4];
    const int n = std::snprintf(digits, sizeof digits, "%d", k);
    last = base;
    last.replace(std::size_t(kNameLen - n), std::size_t(n), digits);
    if (find_exch_part(last.c_str()) != 0) continue;
    int index = 0;
    if (add_exch_part(&index, last.c_str(), 1) != 1) return 0;
    return index;
  }
  return find_exch_part(last.c_str());
}

}  // namespace

int import_lin_file(const char* path) {
  LinStream* s = open_lin_stream(path, 0);
  if (!s) return -1;
  int current = 1;
  const int n0 = NPART;
  std::vector<int> twin(std::size_t(n0) + 1, 0);
  int curves = 0, surfaces = 0;
  for (;;) {
    void* item = nullptr;
    const int kind = read_lin_item(s, &item);
    if (kind < 0) break;
    if (kind == LIN_ITEM_PART) {
      const char* name = static_cast<const char*>(item);
      const int found = find_exch_part(name);
      if (found == 0) {
        if (NPART < PARTCAP) {
          const int shown = std::strncmp(name, "BLANKPAR", kNameLen) == 0 ? 0 : 1;
          int index = 0;
          if (add_exch_part(&index, name, shown) == 1) current = index;
        }
      } else if (found > n0) {
        current = found;
      } else if (twin[std::size_t(found)] != 0) {
        current = twin[std::size_t(found)];
      } else {
        std::string last;
        const int made = NPART < PARTCAP ? make_twin(name, last) : 0;
        current = made > 0 ? made : found;
        if (made > 0) twin[std::size_t(found)] = made;
      }
      std::free(item);
    } else if (kind == LIN_ITEM_LINE) {
      auto* list = static_cast<ExchPointList*>(item);
      if (store_exch_pts(list, current) >= 1) ++curves;
      free_exch_pts(list);
    } else if (kind == LIN_ITEM_SURF) {
      auto* t = static_cast<ExchTrimSurface*>(item);
      if (store_exch_trim_surf(t, current) == 1) ++surfaces;
      free_exch_trim_surface(t);
    }
  }
  close_lin_stream(s);
  char counts[48];
  std::snprintf(counts, sizeof counts, "%d,%d", curves, surfaces);
  print_msg(103617, counts);
  return 0;
}

int export_lin_file(const char* path, int active_only) {
  LinStream* s = open_lin_stream(path, 1);
  if (!s) return -1;
  int last = 0;
  bool ok = true;
  // The PART record when the part changes; false to skip the item.
  auto part_record = [&](int part) {
    if (part == 0) return false;
    if (active_only && (part > NPART || PARTON[part] == 0)) return false;
    if (part != last) {
      char name[kNameLen + 1] = "BLANKPAR";
      if (part <= NPART) {
        std::memcpy(name, PARTNAME[part], kNameLen);
        for (char& c : name)
          if (c == '\0') c = ' ';
        name[kNameLen] = '\0';
      }
      ok = write_lin_item(s, name, LIN_ITEM_PART) == 1 && ok;
      last = part;
    }
    return true;
  };
  const int lines = NLINE, surfaces = NSURF;
  for (int i = 1; i <= lines; ++i) {
    if (!part_record(IMOD1000(LINEPK[i]))) continue;
    ExchPointList* pts = load_line_pts(i);
    if (pts) ok = write_lin_item(s, pts, LIN_ITEM_LINE) == 1 && ok;
    free_exch_pts(pts);
  }
  for (int i = 1; i <= surfaces; ++i) {
    if (!part_record(SURFREC[i][1])) continue;
    ExchTrimSurface* t = load_trimmed_surf(i);
    if (t) ok = write_lin_item(s, t, LIN_ITEM_SURF) == 1 && ok;
    free_exch_trim_surface(t);
  }
  const int closed = close_lin_stream(s);
  return ok && closed == 0 ? 0 : -1;
}
