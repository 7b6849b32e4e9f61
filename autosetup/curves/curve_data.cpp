// The curve, symmetry, transformation, weld and constrained-node values of
// the auto-setup records, and their stored forms.
#include "autosetup/curves/curve_data.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

CeObject* new_curve() { return new CsDtCrv(0); }
CeObject* new_sym() { return new CsDtSym; }
CeObject* new_weld() { return new CsDtWeld; }
CeObject* new_tf() { return new CsDtTf; }

int clamp_kind(int kind) { return (kind >= 1 && kind <= 4) ? kind : 0; }

// The stored counts must fit in what the archive still holds (each item
// takes at least item_bytes), so a damaged count never sizes an array.
void check_count(CeArchive& ar, std::int32_t n, long item_bytes) {
  if (n < 0 || static_cast<long>(n) * item_bytes > archive_bytes_left(ar))
    throw_archive_exception(CE_ARCHIVE_END_OF_FILE, nullptr);
}

}  // namespace

CeClassRecord CsDtCrv::class_record{"CsDtCrv", 0, new_curve, &CeObject::class_record, nullptr};
CeClassRecord CsDtSym::class_record{"CsDtSym", 0, new_sym, &CeObject::class_record, nullptr};
CeClassRecord CsDtWeld::class_record{"CsDtWeld", 0, new_weld, &CeObject::class_record, nullptr};
CeClassRecord CsDtTf::class_record{"CsDtTf", 0, new_tf, &CeObject::class_record, nullptr};

void register_setup_classes() {
  register_class(&CsDtCrv::class_record);
  register_class(&CsDtSym::class_record);
  register_class(&CsDtWeld::class_record);
  register_class(&CsDtTf::class_record);
}

// ---------------------------------------------------------------------------
// CsDtCrv

CsDtCrv::CsDtCrv(int kind) : kind_(clamp_kind(kind)) {}

CsDtCrv::CsDtCrv(const CePoint2d* points, int count, int kind) : kind_(clamp_kind(kind)) { set_points(points, count); }

CsDtCrv::CsDtCrv(const CsDtCrv& other) : CeObject(other), kind_(other.kind_) {
  for (int i = 0; i < other.points_.count; ++i) append_point2d(points_, other.points_.data[i]);
}

CsDtCrv& CsDtCrv::operator=(const CsDtCrv& other) {
  if (this == &other) return *this;
  kind_ = other.kind_;
  points_ = other.points_;
  return *this;
}

const CeClassRecord* CsDtCrv::get_runtime_class() const { return &class_record; }

void CsDtCrv::set_kind(int kind) { kind_ = clamp_kind(kind); }

void CsDtCrv::clear() { set_point2d_array_size(points_, 0); }

void CsDtCrv::set_points(const CePoint2d* points, int count) {
  if (!points || count <= 0) return;
  set_point2d_array_size(points_, count);
  for (int i = 0; i < count; ++i) points_.data[i] = points[i];
}

void CsDtCrv::serialize(CeArchive& ar) {
  if (ar.is_loading()) {
    const std::uint16_t schema = get_object_schema(ar);
    kind_ = read_archive_i32(ar);  // as stored
    const std::int32_t n = read_archive_i32(ar);
    check_count(ar, n, 16);
    set_point2d_array_size(points_, n);
    for (int i = 0; i < n; ++i) read_archive_point2d(ar, points_.data[i]);
    ar.object_schema = schema;
  } else {
    write_archive_i32(ar, kind_);
    write_archive_i32(ar, points_.count);
    for (int i = 0; i < points_.count; ++i) write_archive_point2d(ar, points_.data[i]);
  }
}

// ---------------------------------------------------------------------------
// CsDtSym

const CeClassRecord* CsDtSym::get_runtime_class() const { return &class_record; }

void CsDtSym::serialize(CeArchive& ar) {
  if (ar.is_loading()) {
    kind_ = read_archive_i32(ar);
    read_archive_point3d(ar, point_);
    read_archive_vector2d(ar, direction_);
    tolerance_ = read_archive_f64(ar);
  } else {
    write_archive_i32(ar, kind_);
    write_archive_point3d(ar, point_);
    write_archive_vector2d(ar, direction_);
    write_archive_f64(ar, tolerance_);
  }
}

CeAxisSystem CsDtSym::plane_axis_system(const CeAxisSystem& work) const {
  CeVector3d x{direction_.x, direction_.y, 0};
  rotate_vec_to_global(work, x);
  return init_axis_system_from_xy_axes(x, cross3d(work.z_axis, x), point_);
}

void CsDtSym::serialize_older(CeArchive& ar) {
  if (!ar.is_loading()) {
    serialize(ar);
    return;
  }
  const std::uint16_t schema = get_object_schema(ar);
  kind_ = read_archive_i32(ar);
  read_archive_point3d(ar, point_);
  read_archive_vector2d(ar, direction_);
  if ((schema & 0xFFFF) != 0 && schema != 0xFFFF) tolerance_ = read_archive_f64(ar);
  ar.object_schema = schema;
}

// ---------------------------------------------------------------------------
// CsDtTf

const CeClassRecord* CsDtTf::get_runtime_class() const { return &class_record; }

void CsDtTf::get_translation(CeVector3d& v) const { v = {values_[0], values_[1], values_[2]}; }

void CsDtTf::set_translation(const CeVector3d& v) {
  values_[0] = v.x;
  values_[1] = v.y;
  values_[2] = v.z;
}

void CsDtTf::get_rotation(CePoint3d& c, CeVector3d& a, double& angle) const {
  c = {values_[0], values_[1], values_[2]};
  a = {values_[3], values_[4], values_[5]};
  angle = values_[6];
}

void CsDtTf::set_rotation(const CePoint3d& c, const CeVector3d& a, double angle) {
  const double v[7] = {c.x, c.y, c.z, a.x, a.y, a.z, angle};
  for (int i = 0; i < 7; ++i) values_[i] = v[i];
}

void CsDtTf::get_systems(std::int32_t& a, std::int32_t& b) const {
  std::int32_t s[2];
  std::memcpy(s, values_, sizeof s);
  a = s[0];
  b = s[1];
}

void CsDtTf::set_systems(std::int32_t a, std::int32_t b) {
  const std::int32_t s[2] = {a, b};
  std::memcpy(values_, s, sizeof s);
}

int CsDtTf::rotation_axis_code() const {
  const double c = std::sqrt(values_[0] * values_[0] + values_[1] * values_[1] + values_[2] * values_[2]);
  if (c > 1e-12) return 0;
  auto same = [&](double x, double y, double z) {
    const double dx = values_[3] - x, dy = values_[4] - y, dz = values_[5] - z;
    return std::sqrt(dx * dx + dy * dy + dz * dz) <= 1e-12;
  };
  if (same(0, 0, 1)) return 3;
  if (same(0, 1, 0)) return 2;
  if (same(1, 0, 0)) return 1;
  return 0;
}

CeTransform CsDtTf::to_transform() const {
  CeTransform tf;
  if (kind_ == 0) {
    tf.t = {values_[0], values_[1], values_[2]};
  } else if (kind_ == 1) {
    double ax = values_[3], ay = values_[4], az = values_[5];
    const double len = std::sqrt(ax * ax + ay * ay + az * az);
    if (len <= 0) return tf;
    ax /= len;
    ay /= len;
    az /= len;
    const double t = values_[6] * M_PI / 180.0;
    const double c = std::cos(t), s = std::sin(t), k = 1 - c;
    const double r[3][3] = {{c + ax * ax * k, ax * ay * k - az * s, ax * az * k + ay * s},
                            {ay * ax * k + az * s, c + ay * ay * k, ay * az * k - ax * s},
                            {az * ax * k - ay * s, az * ay * k + ax * s, c + az * az * k}};
    const double cen[3] = {values_[0], values_[1], values_[2]};
    double tv[3];
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) tf.m[i][j] = r[i][j];
      tv[i] = cen[i] - (r[i][0] * cen[0] + r[i][1] * cen[1] + r[i][2] * cen[2]);
    }
    tf.t = {tv[0], tv[1], tv[2]};
  }
  return tf;
}

void CsDtTf::serialize(CeArchive& ar) {
  const int n = kind_ == 0 ? 3 : kind_ == 1 ? 7 : 0;
  if (ar.is_loading()) {
    kind_ = read_archive_u8(ar);
    if (kind_ == 2) {
      const std::int32_t a = read_archive_i32(ar);
      const std::int32_t b = read_archive_i32(ar);
      set_systems(a, b);
      return;
    }
    const int m = kind_ == 0 ? 3 : kind_ == 1 ? 7 : 0;
    for (int i = 0; i < m; ++i) values_[i] = read_archive_f64(ar);
  } else {
    write_archive_u8(ar, kind_);
    if (kind_ == 2) {
      std::int32_t a, b;
      get_systems(a, b);
      write_archive_i32(ar, a);
      write_archive_i32(ar, b);
      return;
    }
    for (int i = 0; i < n; ++i) write_archive_f64(ar, values_[i]);
  }
}

// ---------------------------------------------------------------------------
// CsDtWeld

const CeClassRecord* CsDtWeld::get_runtime_class() const { return &class_record; }

CsDtWeld::~CsDtWeld() { std::free(pairs); }

CsDtWeld& CsDtWeld::operator=(const CsDtWeld& other) {
  if (this == &other) return *this;
  resize(other.count);
  for (int i = 0; i < other.count; ++i) pairs[i] = other.pairs[i];
  may_fail = other.may_fail;
  for (int i = 0; i < 6; ++i) failure[i] = other.failure[i];
  overlap = other.overlap;
  search_distance = other.search_distance;
  return *this;
}

void CsDtWeld::set_search_distance(double d) {
  d = std::fabs(d);
  search_distance = d < 0.001 ? 1.0 : d;
}

void CsDtWeld::resize(int new_count, int new_grow_by) {
  if (new_grow_by != -1) grow_by = new_grow_by;
  if (new_count <= 0) {
    std::free(pairs);
    pairs = nullptr;
    count = capacity = 0;
    return;
  }
  if (new_count > capacity) {
    const int cap = grown_capacity(new_count, capacity, grow_by);
    auto* bigger = static_cast<CsWeldPair*>(std::realloc(pairs, sizeof(CsWeldPair) * static_cast<size_t>(cap)));
    if (!bigger) throw std::bad_alloc();
    pairs = bigger;
    capacity = cap;
  }
  for (int i = count; i < new_count; ++i) pairs[i] = CsWeldPair{};
  count = new_count;
}

void CsDtWeld::serialize(CeArchive& ar) {
  if (ar.is_loading()) {
    const std::uint8_t flags = read_archive_u8(ar);
    may_fail = flags & 1;
    overlap = (flags >> 1) & 1;
    const std::int32_t n = read_archive_i32(ar);
    check_count(ar, n, 8);
    resize(n);
    for (int i = 0; i < n; ++i) {
      pairs[i].first = read_archive_i32(ar);
      pairs[i].second = read_archive_i32(ar);
    }
    if (flags & 1)
      for (double& f : failure) f = read_archive_f64(ar);
    search_distance = read_archive_f64(ar);
  } else {
    write_archive_u8(ar, static_cast<std::uint8_t>((may_fail ? 1 : 0) | (overlap ? 2 : 0)));
    write_archive_i32(ar, count);
    for (int i = 0; i < count; ++i) {
      write_archive_i32(ar, pairs[i].first);
      write_archive_i32(ar, pairs[i].second);
    }
    if (may_fail)
      for (double f : failure) write_archive_f64(ar, f);
    write_archive_f64(ar, search_distance);
  }
}

// ---------------------------------------------------------------------------
// CsNodeSpc

void write_node_spc(CeArchive& ar, const CsNodeSpc& spc) {
  write_archive_i32(ar, spc.node);
  write_archive_u8(ar, spc.bits);
}

void read_node_spc(CeArchive& ar, CsNodeSpc& spc) {
  spc.node = read_archive_i32(ar);
  spc.bits = read_archive_u8(ar);
}
