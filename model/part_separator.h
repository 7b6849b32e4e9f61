// The part separator: disconnects the chosen parts from the rest of the
// mesh, so that no element of a chosen part shares a node with an element
// of another part.
#pragma once

// Kernel routine: runs the part selection (unless the die-face remeshing
// mode is 3, which uses the set chosen before) and gives every chosen part
// its own copies of the nodes it shares with other parts.
void SEPARATEPARTS();
// Forwarder without arguments used by the Parts menu.
void separate_parts();
