// Element queries on the graphics view: the element nearest to a view
// point, and the elements inside a rectangle, a freehand lasso, a polyline,
// a box or a circle drawn on the view. Found elements are drawn highlighted
// at once and returned as lists of element indices.
//
// Positions are view-plane coordinates: a model point P is seen at
// (P . Xs, P . Ys) with the screen axes of VIEWAXES; its depth is P . Zv.
//
// Candidates are element slots of a shown part (index 1 or above, PARTON
// 1 or above) whose type is 32 or below and that have at least one node
// (all of them in the node table); while the clipping box is on (CLIPON 1)
// all their nodes must lie inside it. The area selections also skip the
// types that the element type filter excludes (elem_type_filtered).
//
// Colour mode 1 draws every found element in the colour of part slot
// PARTCAP; any other value draws each in its own part's colour. Drawing
// goes into whatever highlight structure the caller keeps open.
//
// The interactive entry (select_elems_in_region) only reads the figure;
// select_elems_in_area does the selection for a figure given as data.
#pragma once

// Element index nearest to the view point (x, y): a shell counts only when
// the point lies inside its projected outline, and the containing shell
// nearest to the viewer competes with the element whose projected centroid
// is nearest. 0 when there is none or elements are not shown (SHOWEL 0).
int find_nearest_elem(float x, float y);

// First listed shell whose projected outline contains (x, y); else the
// listed non-shell whose projected centroid is nearest (the first on a
// tie). 0 when none. Indices outside 1..NELEM are passed over.
int find_elem_at_pt_in_list(float x, float y, int count, const int* list);

// Picks with find_nearest_elem. When an element is found and its type is
// not filtered out: picked 1, index set and the element drawn highlighted.
// id = the element's ID word (0 when nothing was picked).
void pick_elem_at_pt(const int& mode, int& picked, int& index, const float& x, const float& y,
                     int& id);

// The figure of an area selection in view-plane coordinates.
enum ElemAreaKind {
  ELEM_AREA_RECT = 1,     // nodes against the rectangle x0..x1, y0..y1
  ELEM_AREA_POLYGON = 2,  // nodes against the polygon px/py (n corners)
  ELEM_AREA_BOX = 3,      // element edges against the rectangle x0..x1, y0..y1
  ELEM_AREA_CIRCLE = 4,   // nodes nearer to (x0, y0) than the radius r
};
struct ElemPickArea {
  int kind = ELEM_AREA_RECT;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // corners (any order) or centre
  float r = 0;                           // circle radius
  const float* px = nullptr;             // polygon x values
  const float* py = nullptr;             // polygon y values
  int n = 0;                             // polygon corners (at most 1000 used)
};

// Selects the candidate elements inside the area. any_node 1: an element is
// taken when one node (for the box: one edge) lies inside; 0: only when
// none lies outside. A taken element is drawn highlighted and appended to
// list (which must hold NELEM entries); an RBE3 is taken through its first
// slot together with the continuation slots its word 2 counts. IDRAW is 1
// during the drawing and restored after; message 101999 reports the count
// and the view is redrawn. Returns 1.
int select_elems_in_area(const ElemPickArea& area, int any_node, const int& mode, int& count,
                         int* list);

// Interactive: kind 1 rectangle (rubber band), kind 2 freehand lasso, any
// other kind a polyline. Rectangle and lasso take elements that reach into
// the area when Alt was held, else only those wholly inside; the polyline
// always takes wholly enclosed elements. 1, or -1 (count 0, nothing drawn)
// when the input was aborted or has fewer than 3 points.
int select_elems_in_region(const int& mode, int& count, int* list, const int& kind);

// The selection for a given polygon (rows of 1000 floats: x values, then y
// values), any-node mode. -1 when abort is 65 or fewer than 3 points.
int select_elems_in_polygon(const float* polygon, const int& abort, const int& npoints,
                            const int& mode, int& count, int* list);

// Elements inside the screen box of the two corners (their edges tested);
// any-node mode while PICKALT is set. Returns 1.
int select_elems_in_box(const float& x1, const float& y1, const float& x2, const float& y2,
                        const int& mode, int& count, int* list);

// Elements inside the circle around (cx, cy) through (px, py); any-node
// mode while PICKALT is set. Returns 1.
int select_elems_in_circle(const float& cx, const float& cy, const float& px, const float& py,
                           const int& mode, int& count, int* list);
