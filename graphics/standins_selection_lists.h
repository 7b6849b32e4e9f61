// Selection lists of the graphics layer that other areas call before
// their owner builds them (stand-ins in standins_selection_lists.cpp).
#pragma once

// Lets the user pick surfaces; a new array (release with free) of surface
// indices and its count, no array with a count of 0.
void pick_surfs_list(int*& list, int& count);
