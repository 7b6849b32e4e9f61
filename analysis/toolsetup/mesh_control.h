// The process-wide mesh control switches that Option > Mesh Control... sets
// and the surface and line meshers read. The switches owned elsewhere keep
// their owners' names: AUTOSFMESH and AUTOPLNORM (mesh/surf_mesh_switches.h),
// USECONPTS (mesh/pave_driver_records.h), MESH2DTYPE (edit/kernel_neighbours.h)
// and ELEMTYPE2D, the surface meshers' triangle switch. None of them is saved
// with the model.
#pragma once

extern int MESHBIAS;         // bias of line meshes: 0 none, 1 edge bias, 2 centre bias
extern float MESHBIASRATIO;  // bias ratio, 0.625 to 1.6; 1 is uniform (0 until set)
extern int MESH1DTYPE;       // "1d element type": 0 beam, 1 rod, 2 plotel
extern int MESH1DMETHOD;     // "1d mesh method": 0 by number, 1 by size

// The bounds of the bias ratio and the label position along the slider.
constexpr float MESHBIAS_MIN = 0.625f;
constexpr float MESHBIAS_MAX = 1.6f;

// The 2-D, 1-D and method switches from the default-file keys ("2d element
// type", "1d element type", "1d mesh method"), as the kernel read them when
// the model was started.
void load_mesh_control_defaults();

// The ratio the dialog shows: the value rounded to the nearest thousandth,
// 1 when it lies outside 0.625 .. 1.6 (a ratio never set is 0).
float shown_bias_ratio(float ratio);
// The x of the ratio label for a slider value (whole pixels).
int bias_label_x(double value);

// The kinds named by the radio labels of the dialog description (exact,
// case-sensitive): "No Bias Mesh" 0, "Edge Bias Mesh" 1, any other 2;
// "Quadrangle" or "Quadrilateral" 0, any other 1; "Beam" 0, "Rod" 1, any
// other 2; "NUMBER" 0, any other 1.
int bias_kind_of(const char* label);
int elem2d_kind_of(const char* label);
int elem1d_kind_of(const char* label);
int mesh1d_method_of(const char* label);
