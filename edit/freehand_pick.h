// Free-hand polygon and drag picking: two gestures of the graphics view
// that turn mouse movement into selection input. Both read the view's
// events themselves (EDITVIEW.next_view_event) until the gesture ends.
#pragma once

#include "edit/selection_services.h"

constexpr int FREEHAND_MAX = 999;        // vertices of a free-hand polygon
constexpr int FREEHAND_ROW = 1000;       // y row offset in the vertex array
constexpr int FREEHAND_STEP = 5;         // |dx| + |dy| beyond which a vertex is kept

// Alt state of the last event of the last free-hand polygon (1 down).
extern int FREEHANDALT;

// Clamps a view pixel into 1..width-1, 1..height-1 of the graphics view
// (WINPIXW); 1 when it had to be moved (the pointer is then moved there).
int clamp_view_pixel(int& x, int& y);

// Lets the user draw a free-hand polygon: the first vertex is the press
// that started the gesture (or the next left press), then a vertex each
// time the held pointer is more than FREEHAND_STEP pixels (|dx| + |dy|)
// from the last one, up to FREEHAND_MAX. Vertex k is xy[k], xy[1000 + k]
// in view pixels. Release or the middle button ends it with the vertices
// drawn; the right button cancels (count 0); the key 'a' gives code 65 and
// count 0. code is 0 otherwise.
void pick_screen_polygon(int* xy, int& code, int& count);
void pick_freehand_polygon(int* xy, int& code, int& count);
void pick_freehand_outline(int* xy, int& code, int& count);

// 1 when the pixel position lies inside the polygon of n vertices (as
// pick_screen_polygon leaves them), else -1; the even-odd rule, so each
// lobe of a self-crossing outline counts as inside.
int screen_polygon_inside(const int* xy, const int& n, const float& px, const float& py);

// Drag selection: the element under the press (x, y view-plane
// coordinates) and then every element the held pointer passes over are
// appended to the list (with repeats; the list is reset first and never
// grows beyond `capacity`). Mode 1 draws them highlighted, 0 in their part
// colours. lastid receives the ID of the last element added.
void drag_pick_elems(const int& mode, int& count, int* list, const float& x, const float& y,
                     int& lastid, const int& capacity = ELEM_SLOTS);
