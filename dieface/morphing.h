// Stand-in for morphing until that subsystem is built.
#pragma once

// Menu commands.
void dfe_reengineer();
void dfe_die_check();
void scp_element_morphing();
// The mesh surface deviation check of the MODEL CHECK page.
void check_mesh_deviation();

// The interactive box frame of die-face design. points: count points (x, y,
// z triples) in the frame (x, y, z axes and origin, global coordinates).
// drag_rotate_box_frame turns the frame about its z axis by dragging and
// sets the four extents (+x, +y, -x, -y) from the points' box plus margin;
// drag_box_edges drags the rectangle's edges. 1 when accepted (middle
// button), -1 when cancelled (right button) or for bad arguments.
int drag_rotate_box_frame(float* points, int count, float margin, float* x, float* y, float* z, float* origin,
                          float& px, float& py, float& mx, float& my);
int drag_box_edges(const float* points, int count, const float* x, const float* y, const float* z,
                   const float* origin, float& px, float& py, float& mx, float& my);
