// Positions a formatted kernel unit at its end for appending.
#pragma once

// Reads the unit's lines until its end and leaves it positioned there, so
// that the next write appends. Nothing happens for a unit that is not open.
void skip_to_end(const int& unit);
