// The small value objects that the auto-setup records embed and store with
// the setup: a 2-D curve, the blank's symmetry, a tool's rigid move, a set
// of spot welds and one constrained node.
#pragma once

#include <cstdint>

#include "autosetup/framework/ce_archive.h"
#include "autosetup/framework/ce_axis_system.h"
#include "autosetup/framework/ce_containers.h"
#include "autosetup/framework/ce_object.h"

// Kinds of curve.
enum CurveKind { CURVE_GENERAL = 0, CURVE_TIME = 1, CURVE_FLC = 2, CURVE_SSC = 3, CURVE_TEMPERATURE = 4 };

class CsDtCrv : public CeObject {
 public:
  explicit CsDtCrv(int kind = 0);                          // init_cs_dt_crv
  CsDtCrv(const CePoint2d* points, int count, int kind);  // from a buffer
  CsDtCrv(const CsDtCrv& other);
  CsDtCrv& operator=(const CsDtCrv& other);
  ~CsDtCrv() override = default;  // destroy_cs_dt_crv
  const CeClassRecord* get_runtime_class() const override;
  void serialize(CeArchive& ar) override;
  static CeClassRecord class_record;

  int kind() const { return kind_; }
  void set_kind(int kind);
  CePoint2dArray& points() { return points_; }
  const CePoint2dArray& points() const { return points_; }
  // Frees every point and the buffer.
  void clear();
  // Copies count points; a null buffer or a count below 1 changes nothing.
  void set_points(const CePoint2d* points, int count);

 private:
  std::int32_t kind_ = 0;
  CePoint2dArray points_;
};

inline CePoint2dArray& get_crv_points(CsDtCrv& c) { return c.points(); }
inline const CePoint2dArray& get_crv_points(const CsDtCrv& c) { return c.points(); }

class CsDtSym : public CeObject {
 public:
  CsDtSym() = default;
  CsDtSym(const CsDtSym&) = default;
  CsDtSym& operator=(const CsDtSym&) = default;
  const CeClassRecord* get_runtime_class() const override;
  void serialize(CeArchive& ar) override;
  // The blank records' form: the tolerance only when the pending schema's
  // low 16 bits are not 0.
  void serialize_older(CeArchive& ar);
  void on_unit_change() {}
  static CeClassRecord class_record;

  int kind() const { return kind_; }
  void set_kind(int kind) { kind_ = (kind >= 0 && kind <= 2) ? kind : 0; }
  CePoint3d& point() { return point_; }
  const CePoint3d& point() const { return point_; }
  CeVector2d& direction() { return direction_; }
  const CeVector2d& direction() const { return direction_; }
  double tolerance() const { return tolerance_; }
  void set_tolerance(double t) { tolerance_ = t; }
  // The planes' system in the work system: origin the symmetry point, x
  // along the direction, y = work z cross x. The first plane's normal is
  // its y axis, the second's its x axis.
  CeAxisSystem plane_axis_system(const CeAxisSystem& work) const;

 private:
  std::int32_t kind_ = 0;
  CePoint3d point_;
  CeVector2d direction_{1, 0};
  double tolerance_ = 0.01;
};

class CsDtTf : public CeObject {
 public:
  CsDtTf() = default;
  CsDtTf(const CsDtTf&) = default;
  CsDtTf& operator=(const CsDtTf&) = default;
  const CeClassRecord* get_runtime_class() const override;
  void serialize(CeArchive& ar) override;
  static CeClassRecord class_record;

  int kind() const { return kind_; }
  void set_kind(std::uint8_t kind) { kind_ = kind; }
  void get_translation(CeVector3d& v) const;
  void set_translation(const CeVector3d& v);
  void get_rotation(CePoint3d& centre, CeVector3d& axis, double& angle) const;
  void set_rotation(const CePoint3d& centre, const CeVector3d& axis, double angle);
  void get_systems(std::int32_t& a, std::int32_t& b) const;
  void set_systems(std::int32_t a, std::int32_t b);
  // 3 z, 2 y, 1 x axis through the origin; else 0.
  int rotation_axis_code() const;
  CeTransform to_transform() const;

 private:
  std::uint8_t kind_ = 0;
  double values_[7] = {};
};

struct CsWeldPair {
  std::int32_t first = 0, second = 0;
};

// Weld failure parameters in the order of their deck labels.
enum { WELD_SN, WELD_SS, WELD_N, WELD_M, WELD_TF, WELD_EP };

class CsDtWeld : public CeObject {
 public:
  CsDtWeld() = default;
  CsDtWeld(const CsDtWeld& other) : CeObject(other) { *this = other; }
  CsDtWeld& operator=(const CsDtWeld& other);
  ~CsDtWeld() override;
  const CeClassRecord* get_runtime_class() const override;
  void serialize(CeArchive& ar) override;
  static CeClassRecord class_record;

  // The pairs: buffer, count, capacity, grow-by.
  CsWeldPair* pairs = nullptr;
  int count = 0;
  int capacity = 0;
  int grow_by = 0;
  std::int32_t may_fail = 0;
  double failure[6] = {100, 100, 1, 1, 1e20, 1e20};
  std::int32_t overlap = 0;
  double search_distance = 1.0;

  // |d|; below 0.001 it is 1.0.
  void set_search_distance(double d);
  // New count (grow_by -1 keeps it); see set_point2d_array_size.
  void resize(int new_count, int new_grow_by = -1);
};

struct CsNodeSpc {
  std::int32_t node = 0;
  std::uint8_t bits = 0;
  CsNodeSpc() = default;
  CsNodeSpc(std::int32_t n, std::uint8_t b) : node(n), bits(b) {}
};
void write_node_spc(CeArchive& ar, const CsNodeSpc& spc);
void read_node_spc(CeArchive& ar, CsNodeSpc& spc);
