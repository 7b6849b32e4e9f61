// The drawing of the XY plots and the results display that the graphics
// layer reaches. Until the graph drawing is built, the stand-ins in
// standins_xyplot.cpp draw nothing and say so once a run.
#pragma once

struct XYGraph;

// Records and posts the graph's structures (frame, axes, grid, curves,
// legend, title) and redraws the view.
void draw_graph_structures(XYGraph* graph);
// Removes the structures of every graph from the view.
void erase_graph_structures();
// Lets the user point at the place of the graph's legend.
void pick_legend_place(XYGraph* graph);

// The fringe legend of the current levels (a banded legend of up to 30
// bands) with shading off.
void draw_contour_legend(const int& n, const float& maximum, const float& minimum);
