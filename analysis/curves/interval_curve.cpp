#include "analysis/curves/interval_curve.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "analysis/curves/load_curve_store.h"
#include "analysis/deck_writer.h"
#include "analysis/standins_frame.h"
#include "analysis/tool_setup.h"
#include "base/menus.h"
#include "base/messages.h"
#include "base/questions.h"
#include "geometry/line_tools.h"

namespace {

double through_g(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", x);
  return std::atof(text);
}

// The distance over a segment whose velocity runs linearly from va to vb.
double segment_distance(double ta, double va, double tb, double vb) {
  if (va * vb < 0) return (va * va + vb * vb) * 0.5 * (tb - ta) / std::fabs(vb - va);
  return std::fabs(va + vb) * (tb - ta) * 0.5;
}

// S(t) with a search that goes on from where the previous one stopped.
struct DistanceAt {
  const std::vector<VelocityPoint>& table;
  std::size_t from = 1;
  double operator()(double t) {
    std::size_t j = from;
    while (j < table.size() && table[j].t < t) ++j;
    if (j >= table.size()) {
      from = 1;
      return table.empty() ? 0.0 : table.back().s;
    }
    from = j;
    const VelocityPoint& a = table[j - 1];
    const VelocityPoint& b = table[j];
    const double v = b.t > a.t ? a.v + (b.v - a.v) * (t - a.t) / (b.t - a.t) : a.v;
    return a.s + segment_distance(a.t, a.v, t, v);
  }
};

double curve_last_x(int p) { return CURVENPT[p] > 0 ? CURVEXY[p][CURVENPT[p] - 1][0] : 0.0; }

void msg_int(int number, int value) {
  print_msg(number, std::to_string(value).c_str());
}

// The stored source reference of interval curve p: store position and
// number, in its last point slot.
void source_ref(int p, int& index, int& number) {
  index = int(CURVEXY[p][CURVEPT_MAX - 1][0]);
  number = int(CURVEXY[p][CURVEPT_MAX - 1][1]);
}

// Checks 1-3 of the interval curve: its store position (0 when it had to
// be made again and could not).
int checked_interval_curve(bool with_end_time) {
  const int number = int(0.5 - D3PCURVE);
  const int old = find_load_curve(number);
  auto replace = [&]() {
    const int made = create_interval_curve();
    if (made == 0) return 0;
    // The new curve takes the old one's place in the store's count.
    if (old > 0) remove_load_curve(old);
    D3PCURVE = float(made);
    return find_load_curve(-made);
  };
  if (old == 0) {
    msg_int(104302, number);
    return replace();
  }
  if (CURVENPT[old] >= CURVEPT_MAX) {
    print_msg(104304, std::string(CURVENAME[old], 8).c_str());
    return replace();
  }
  int index = 0, source = 0;
  source_ref(old, index, source);
  if (index < 1 || source < 1) {
    const int s = find_interval_source_curve();
    if (s == 0) {
      print_msg(104299, "");
      return 0;
    }
    CURVEXY[old][CURVEPT_MAX - 1][0] = float(s);
    CURVEXY[old][CURVEPT_MAX - 1][1] = float(CURVEID[s]);
  } else if (index > NCURVE || CURVEID[index] != source) {
    print_msg(104305, "");
    return replace();
  }
  if (with_end_time) {
    const double end = curve_last_x(old);
    if (std::fabs(end - ENDTIME) > 1e-6 * std::max(1.0, std::fabs(double(ENDTIME)))) {
      print_msg(104306, "");
      return replace();
    }
  }
  return old;
}

}  // namespace

int find_interval_source_curve() {
  int best = 0;
  double far = 0;
  for (int t = 0; t < NTOOL - 1 && t < TOOL_CAP; ++t) {
    const int p = TOOLCURVE[0][t];
    if (p < 1 || p > NCURVE || CURVENPT[p] < 1) continue;
    const double x = curve_last_x(p);
    if (best == 0 ? x > 0 : x > far) best = p, far = x;
  }
  return best;
}

std::vector<VelocityPoint> velocity_table(int p) {
  std::vector<VelocityPoint> out;
  if (p < 1 || p > NCURVE) return out;
  for (int k = 0; k < CURVENPT[p]; ++k) {
    const double t = through_g(CURVEXY[p][k][0]), v = through_g(CURVEXY[p][k][1]);
    const double s = k == 0 ? 0.0 : out.back().s + segment_distance(out.back().t, out.back().v, t, v);
    out.push_back({t, v, s});
  }
  return out;
}

std::vector<IntervalRow> interval_rows(int p, const std::vector<VelocityPoint>& table) {
  std::vector<IntervalRow> rows;
  DistanceAt at{table};
  for (int k = 0; k < CURVENPT[p]; ++k) {
    const double t = through_g(CURVEXY[p][k][0]), dt = through_g(CURVEXY[p][k][1]);
    rows.push_back({t, dt, k == 0 ? 0.0 : at(t)});
  }
  return rows;
}

void displacements_from_times(const std::vector<VelocityPoint>& table, std::vector<IntervalRow>& rows) {
  const std::size_t m = rows.size();
  if (m < 2 || table.empty()) return;
  DistanceAt at{table};
  for (std::size_t k = 1; k + 1 < m; ++k) {
    rows[k].s = at(rows[k].t);
    rows[k - 1].dt = rows[k].t - rows[k - 1].t;
  }
  rows[m - 1] = {table.back().t, 0.0, table.back().s};
  rows[m - 2].dt = rows[m - 1].t - rows[m - 2].t;
}

void times_from_displacements(const std::vector<VelocityPoint>& table, std::vector<IntervalRow>& rows) {
  const std::size_t n = table.size();
  std::size_t from = 1;
  for (std::size_t k = 1; k < rows.size(); ++k) {
    const double s = rows[k].s;
    if (std::fabs(s - rows[k - 1].s) < 1e-6) continue;
    std::size_t j = from;
    while (j < n && table[j].s < s) ++j;
    bool solved = true;
    if (j >= n) {
      rows[k].t = n ? table.back().t : rows[k].t;
      from = 1;
    } else {
      from = j;
      const VelocityPoint& a = table[j - 1];
      const VelocityPoint& b = table[j];
      const double dv = b.v - a.v;
      // The root of S(t) = s inside a piece of linear velocity that starts
      // at (t0, v0) with distance s0, over a span of at most `span`.
      auto within = [&](double t0, double v0, double s0, double span, bool negative) {
        const double a2 = v0 * (b.t - a.t);
        const double q = 2 * (b.t - a.t) * dv * (s - s0);
        const double disc = std::max(0.0, negative ? a2 * a2 - q : a2 * a2 + q);
        const double r1 = (std::sqrt(disc) - a2) / dv, r2 = (-std::sqrt(disc) - a2) / dv;
        const double tau = (r1 <= 0 || (r1 > span && r2 > 0)) ? r2 : r1;
        return t0 + tau;
      };
      if (std::fabs(dv) < 1e-6) {
        if (std::fabs(a.v) < 1e-6)
          solved = false;
        else
          rows[k].t = a.t + (s - a.s) / std::fabs(a.v);
      } else if (a.v * b.v < 0) {
        const double tz = a.t - (b.t - a.t) * a.v / dv;
        const double sz = a.s + std::fabs(a.v) * (tz - a.t) * 0.5;
        if (s <= sz)
          rows[k].t = within(a.t, a.v, a.s, tz - a.t, a.v < 0);
        else
          rows[k].t = tz + std::sqrt(2 * (s - sz) * (b.t - tz) / std::fabs(b.v));
      } else {
        rows[k].t = within(a.t, a.v, a.s, b.t - a.t, a.v < 0 || b.v < 0);
      }
    }
    if (solved) rows[k - 1].dt = rows[k].t - rows[k - 1].t;
  }
}

int interval_table_dialog(const std::vector<VelocityPoint>& table, std::vector<IntervalRow>& rows) {
  std::vector<double> t, r;
  for (const VelocityPoint& p : table) t.insert(t.end(), {p.t, p.v, p.s});
  for (const IntervalRow& row : rows) r.insert(r.end(), {row.t, row.dt, row.s});
  const int n = int(table.size()), d = int(rows.size());
  const int answer = interval_table_dialog(t.data(), n, r.data(), d);
  if (answer == 1)
    for (std::size_t k = 0; k < rows.size(); ++k) rows[k] = {r[3 * k], r[3 * k + 1], r[3 * k + 2]};
  return answer;
}

int create_interval_curve() {
  const int source = find_interval_source_curve();
  if (source == 0) {
    print_msg(104299, "");
    return 0;
  }
  lock_menus_f(0);
  int states = 20;
  for (;;) {
    if (ask_one_int("D3PLOT FILE NUMBER", "Number", states) != 1) {
      lock_menus_f(1);
      return 0;
    }
    if (states > CURVEPT_USE) {
      print_msg(104300, "");
      continue;
    }
    if (states >= 1) break;
  }
  lock_menus_f(1);
  if (NCURVE >= CURVE_MAX) {
    print_msg(104301, "");
    return 0;
  }
  const int number = MAXLCID + 1;
  char name[9] = "D3_CV000";
  const std::string digits = std::to_string(number);
  const std::size_t n = std::min<std::size_t>(digits.size(), 8);
  std::memcpy(name + 8 - n, digits.c_str() + digits.size() - n, n);
  std::vector<float> xy(2 * std::size_t(states));
  const float step = states > 1 ? float(curve_last_x(source)) / float(states - 1) : 0.0f;
  float x = 0;
  for (int k = 0; k < states; ++k) {
    if (k > 0) x += step;
    xy[2 * std::size_t(k)] = x, xy[2 * std::size_t(k) + 1] = step;
  }
  xy[2 * std::size_t(states) - 1] = 0;
  const int p = append_load_curve(number, CURVEKIND_INTERVAL, name, states,
                                  reinterpret_cast<const float(*)[2]>(xy.data()));
  if (p == 0) return 0;
  CURVEXY[p][CURVEPT_MAX - 1][0] = float(source);
  CURVEXY[p][CURVEPT_MAX - 1][1] = float(CURVEID[source]);
  D3PCURVE = float(-number);
  return -number;
}

void check_interval_curve() {
  if (D3PCURVE >= 0) return;
  checked_interval_curve(true);
}

void edit_interval_curve() {
  if (D3PCURVE >= 0) {
    print_msg(104311, "");
    return;
  }
  const int p = checked_interval_curve(false);
  if (p == 0) return;
  int index = 0, source = 0;
  source_ref(p, index, source);
  const std::vector<VelocityPoint> table = velocity_table(index);
  std::vector<IntervalRow> rows = interval_rows(p, table);
  if (interval_table_dialog(table, rows) != 1 || rows.size() < 2) return;
  for (std::size_t k = 0; k < rows.size() && k < std::size_t(CURVEPT_USE); ++k)
    CURVEXY[p][k][0] = float(rows[k].t), CURVEXY[p][k][1] = float(rows[k].dt);
}

void interval_curve_menu() {
  for (;;) {
    int answer = 1;
    draw_menu_f(1000194, answer);
    if (answer <= 0) return;
    if (answer == 1) create_interval_curve();
    if (answer == 2) edit_interval_curve();
  }
}
