#include "translate/brep_writers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "geometry/exchange_stream.h"

namespace {

int g_param = 1, g_dir = 1;
std::unordered_map<const BrepEntity*, int> g_registry;
// Per entity kind the parameter line count of the last one written.
std::unordered_map<int, int> g_last_lines;

constexpr int kLine = 81;

void put_field(char* line, int col, const char* text, int width) {
  std::memcpy(line + col - 1, text, std::size_t(width));
}

void init_dir_lines(char* lines) {
  for (int l = 0; l < 2; ++l) {
    char* line = lines + l * kLine;
    std::memset(line, ' ', 80);
    for (int f = 0; f < 9; ++f) put_field(line, 1 + 8 * f, "       0", 8);
    line[72] = 'D';
    char seq[16];
    std::snprintf(seq, sizeof seq, "%7d", g_dir + l);
    put_field(line, 74, seq, 7);
    line[80] = '\n';
  }
}

void init_param_line(char* line, const std::string& text, int index) {
  std::memset(line, ' ', 80);
  std::memcpy(line, text.data(), std::min<std::size_t>(64, text.size()));
  char f[16];
  std::snprintf(f, sizeof f, "%8d", g_dir);
  put_field(line, 65, f, 8);
  line[72] = 'P';
  std::snprintf(f, sizeof f, "%7d", g_param + index);
  put_field(line, 74, f, 7);
  line[80] = '\n';
}

// The parameter block of the text (64 characters a line) followed by the
// value lines (one each); then the directory lines. Counters advance.
int emit(const BrepEntity* e, const char* label, const std::string& text,
         const std::vector<std::string>& values, IgesLineBlock* dir, IgesLineBlock* par) {
  const int text_lines = std::max<int>(1, int((text.size() + 63) / 64));
  const int n = text_lines + int(values.size());
  if (!alloc_line_block(par, n) || !alloc_line_block(dir, 2)) {
    free_line_block(par);
    return 0;
  }
  for (int i = 0; i < text_lines; ++i)
    init_param_line(par->lines + i * kLine, text.substr(std::size_t(i) * 64, 64), i);
  for (std::size_t v = 0; v < values.size(); ++v)
    init_param_line(par->lines + (text_lines + int(v)) * kLine, values[v], text_lines + int(v));
  init_dir_lines(dir->lines);
  char f[16];
  std::snprintf(f, sizeof f, "%8d", e->type);
  put_field(dir->lines, 1, f, 8);
  put_field(dir->lines + kLine, 1, f, 8);
  std::snprintf(f, sizeof f, "%8d", g_param);
  put_field(dir->lines, 9, f, 8);
  std::snprintf(f, sizeof f, "%8d", n);
  put_field(dir->lines + kLine, 25, f, 8);
  std::snprintf(f, sizeof f, "%8s", label);
  put_field(dir->lines + kLine, 57, f, 8);
  register_brep_entity(e, g_dir);
  g_last_lines[e->type] = n;
  advance_dir_entries();
  advance_param_lines(n);
  return 1;
}

std::string pointers(const BrepEntity* e, std::initializer_list<int> types) {
  char text[1024] = {};
  int i = 0;
  for (int t : types) format_entity_pointer(text, e->ref[i++], t);
  return text;
}

std::string end_text(std::string text) {
  if (!text.empty() && text.back() == ',') text.back() = ';';
  return text;
}

std::string sense(const BrepEntity* e) { return e->sense == 0 ? "forward;" : "reverse;"; }

std::string real(double v) {
  char t[64];
  std::snprintf(t, sizeof t, "%lf,", v);
  return t;
}

void end_values(std::vector<std::string>& values) {
  if (!values.empty() && values.back().back() == ',') values.back().back() = ';';
}

int polygon(const BrepEntity* e, IgesLineBlock* dir, IgesLineBlock* par, int owner, int dims,
            const char* label) {
  std::string text = pointers(e, {owner});
  char t[64];
  std::snprintf(t, sizeof t, "%d,%d,", e->npts, e->number);
  text += t;
  std::vector<std::string> values;
  for (int i = 0; i < e->npts && e->pts; ++i) {
    std::string v;
    for (int c = 0; c < dims; ++c) v += real(e->pts[dims * i + c]);
    values.push_back(v);
  }
  if (values.empty()) text = end_text(text);
  end_values(values);
  return emit(e, label, text, values, dir, par);
}

}  // namespace

const BrepWriterEntry BREP_WRITERS[14] = {
    {186, write_brep_model},    {187, write_brep_lump},    {514, write_brep_shell},
    {510, write_brep_face},     {508, write_brep_loop},    {506, write_brep_coedge},
    {504, write_brep_edge},     {501, write_brep_covertex}, {502, write_brep_vertex},
    {110, write_brep_line},     {116, write_brep_point},   {109, write_brep_polygon},
    {111, write_brep_polygon2}, {128, write_brep_surface},
};

void reset_brep_writers() {
  g_param = g_dir = 1;
  g_registry.clear();
  g_last_lines.clear();
}
int get_param_line_counter() { return g_param; }
int get_dir_entry_counter() { return g_dir; }
void advance_dir_entries() { g_dir += 2; }
void advance_param_lines(int n) { g_param += n; }
void register_brep_entity(const BrepEntity* object, int de) {
  if (object) g_registry[object] = de;
}
int find_entity_de(const BrepEntity* object) {
  if (!object) return -1;
  const auto it = g_registry.find(object);
  return it == g_registry.end() ? -1 : it->second;
}

int alloc_line_block(IgesLineBlock* block, int n) {
  block->count = 0;
  block->lines = static_cast<char*>(std::calloc(std::size_t(n) * kLine + 1, 1));
  if (!block->lines) return 0;
  block->count = n;
  return 1;
}

void free_line_block(IgesLineBlock* block) {
  if (!block) return;
  std::free(block->lines);
  block->lines = nullptr;
  block->count = 0;
}

int format_entity_pointer(char* text, const BrepEntity* object, int type) {
  const int de = find_entity_de(object);
  const std::size_t len = std::strlen(text);
  if (de < 0)
    std::snprintf(text + len, 1024 - len, "0,0,");
  else
    std::snprintf(text + len, 1024 - len, "%d,%d,", type, de);
  return int(std::strlen(text));
}

int write_brep_model(const BrepEntity* e, IgesLineBlock* d, IgesLineBlock* p) {
  return emit(e, "MODEL", end_text(pointers(e, {187, 0})), {}, d, p);
}
int write_brep_lump(const BrepEntity* e, IgesLineBlock* d, IgesLineBlock* p) {
  return emit(e, "LUMP", end_text(pointers(e, {186, 187, 187, 514, 0})), {}, d, p);
}
int write_brep_shell(const BrepEntity* e, IgesLineBlock* d, IgesLineBlock* p) {
  return emit(e, "SHELL", end_text(pointers(e, {187, 514, 514, 510, 0})), {}, d, p);
}
int write_brep_face(const BrepEntity* e, IgesLineBlock* d, IgesLineBlock* p) {
  return emit(e, "FACE", pointers(e, {514, 510, 510, 508, 128}) + sense(e), {}, d, p);
}
int write_brep_loop(const BrepEntity* e, IgesLineBlock* d, IgesLineBlock* p) {
  return emit(e, "LOOP", end_text(pointers(e, {510, 508, 508, 506, 0})), {}, d, p);
}
int write_brep_coedge(const BrepEntity* e, IgesLineBlock* d, IgesLineBlock* p) {
  return emit(e, "COEDGE", pointers(e, {508, 506, 506, 506, 504, 111}) + sense(e), {}, d, p);
}
int write_brep_edge(const BrepEntity* e, IgesLineBlock* d, IgesLineBlock* p) {
  // The vertices of the start and end covertices.
  BrepEntity view = *e;
  view.ref[1] = e->ref[1] ? e->ref[1]->ref[3] : nullptr;
  view.ref[2] = e->ref[2] ? e->ref[2]->ref[3] : nullptr;
  std::string text = pointers(&view, {506, 502, 502, 109}) + sense(e);
  return emit(e, "EDGE", text, {}, d, p);
}
int write_brep_covertex(const BrepEntity* e, IgesLineBlock* d, IgesLineBlock* p) {
  return emit(e, "COVERTEX", end_text(pointers(e, {504, 501, 501, 502, 0})), {}, d, p);
}
int write_brep_vertex(const BrepEntity* e, IgesLineBlock* d, IgesLineBlock* p) {
  return emit(e, "VERTEX", end_text(pointers(e, {501, 116})), {}, d, p);
}
int write_brep_line(const BrepEntity* e, IgesLineBlock* d, IgesLineBlock* p) {
  char t[32];
  std::snprintf(t, sizeof t, "%d;", e->number);
  return emit(e, "LINE", pointers(e, {504, 116, 116}) + t, {}, d, p);
}
int write_brep_point(const BrepEntity* e, IgesLineBlock* d, IgesLineBlock* p) {
  char t[256];
  std::snprintf(t, sizeof t, "%lf,%lf,%lf;", e->xyz[0], e->xyz[1], e->xyz[2]);
  return emit(e, "POINT", t, {}, d, p);
}
int write_brep_polygon(const BrepEntity* e, IgesLineBlock* d, IgesLineBlock* p) {
  return polygon(e, d, p, 504, 3, "POLYGON");
}
int write_brep_polygon2(const BrepEntity* e, IgesLineBlock* d, IgesLineBlock* p) {
  return polygon(e, d, p, 506, 2, "POLYGON2");
}
int write_brep_surface(const BrepEntity* e, IgesLineBlock* d, IgesLineBlock* p) {
  const ExchSurface* s = e->surf;
  std::string text = pointers(e, {510});
  std::vector<std::string> values;
  char t[256];
  if (s) {
    const bool rational = (s->flags & EXCH_RATIONAL) && s->weights;
    const int flags[9] = {(s->flags & EXCH_CLOSED_U) ? 1 : 0, (s->flags & EXCH_CLOSED_V) ? 1 : 0,
                          rational ? 0 : 1, (s->flags & EXCH_WRAP_U) ? 1 : 0,
                          (s->flags & EXCH_WRAP_V) ? 1 : 0, 0, 0, 0, 0};
    std::snprintf(t, sizeof t, "%d,%d,%d,%d,%d,", e->number, s->ncp_u, s->ncp_v, s->deg_u, s->deg_v);
    text += t;
    for (int f : flags) text += std::to_string(f) + ",";
    values.push_back(real(s->u_min) + real(s->u_max));
    values.push_back(real(s->v_min) + real(s->v_max));
    for (int i = 0; i < s->ncp_u + s->deg_u + 1; ++i) values.push_back(real(s->knots_u[i]));
    for (int i = 0; i < s->ncp_v + s->deg_v + 1; ++i) values.push_back(real(s->knots_v[i]));
    const int np = s->ncp_u * s->ncp_v;
    for (int i = 0; i < np; ++i)
      values.push_back(real(s->ctrl_pts[3 * i]) + real(s->ctrl_pts[3 * i + 1]) + real(s->ctrl_pts[3 * i + 2]));
    if (rational)
      for (int i = 0; i < np; ++i) values.push_back(real(s->weights[i]));
    end_values(values);
  } else {
    text += std::to_string(e->number) + ";";
  }
  return emit(e, "SURFACE", text, values, d, p);
}
