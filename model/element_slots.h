// Elements stored over several consecutive slots (rigid bodies, masses,
// RBE3s, draw beads): every slot after the first carries its sequence
// number in byte 4 of the element code. Operations that move an element
// move all its slots together.
#pragma once

// The first slot and the number of slots of the element that holds slot e.
void whole_element_slots(int e, int& first, int& slots);
// Puts slot e into part p; type, node count and bytes 4, 5 (the draw-bead
// property) and 6 are kept.
void move_elem_slot_to_part(int e, int p);
