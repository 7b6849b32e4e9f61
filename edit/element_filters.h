// Element filters and pickers: kernel routines that select elements by a
// criterion for the selection dialogs, draw what they select and report the
// count. Every selecting routine fills the caller's list (list[0..n-1],
// element indices; the list must hold NELEM entries) and never changes the
// model.
//
// MODE 1 draws every selected element in the highlight colour (part slot
// PARTCAP); any other value draws each in its own part's colour. While the
// active window is on, the box, polygon, part, ID and kind filters take an
// element only when all its nodes lie inside it. Elements of types 2, 9 and
// 16 may continue over further records (word 2 their number, code byte 4
// set on each continuation record): a selected element brings its
// continuation records into the list right after it, and continuation
// records are never drawn.
#pragma once

// Names of the element type codes 1..32 (eight characters, blank padded).
extern const char ELKINDNAME[33][9];
// Eight-character kind name of a type code; blanks outside 1..32.
const char* elem_kind_name(int code);

// Wrappers of the model's pickers and selection loops.
void SELLINESM(int& n, int* list);
void SELSURFSM(int& n, int* list);
void PICKELEMM(const float& x, const float& y, int& elem);
void SELELEMSHL();

void PICKELEMHL(const int& mode, int& found, int& elem, const float& x, const float& y,
                int& eid);
void SELBYANGLE(const int& mode, int& n, int* list, const float& x, const float& y,
                const float& angle);
void SELELBYSURF(const int& mode, int& n, int* list, const float& x, const float& y);
void SELELBYBOX(const int& mode, int& n, int* list);
void SELELBYPOLY(const int& mode, int& n, int* list, int& status);
void SELELBYPART(const int& mode, const int& part, int& n, int* list);
void SELELBYID(const int& mode, const int& first, const int& last, int& n, int* list);
void SELELBYKIND(const int& mode, const int& kind, int& n, int* list);
void SELELSHOWN(const int& mode, int& n, int* list);
void SELELALL(const int& mode, int& n, int* list);
void DRAWELLIST(const int& mode, const int& n, const int* list);
void CLRELFLAGS();

// The element selection dialog's producers: the reject flag 0 draws the
// candidates highlighted, 1 in their part colours.
void elems_all(const int& reject, int& n, int* list);
void elems_displayed(const int& reject, int& n, int* list);
void elems_of_part(const int& reject, const int& part, int& n, int* list);
void elems_in_id_range(const int& reject, const int& first, const int& last, int& n, int* list);
void elems_of_picked_surf(const int& reject, const float& x, const float& y, int& n, int* list);
void elems_by_spread(const int& reject, const float& x, const float& y, const float& angle,
                     int& n, int* list);
// The element under the point: n 0 or 1, eid its ID (0 when none).
void pick_elem_at(const int& reject, const float& x, const float& y, int& n, int* list,
                  int& eid);
void redraw_elem_list(const int& reject, const int& n, const int* list);
