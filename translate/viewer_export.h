// The 3-D viewer export file ("QVX/Q3D"): a 64-byte header, a JPEG picture
// of the view, the display and plot blocks, one 103-byte record per part
// and the model section (a 200-byte directory of absolute offsets and
// counts, then the node, element, line, surface-curve and facet arrays).
// Integers and reals are 32 bits in the host's byte order.
#pragma once

#include <cstdio>
#include <vector>

// Writes the model and the current view to `path`: -1 when the file can't
// be created, otherwise 1.
int export_viewer_file(const char* path);

// The file from a given picture (JPEG bytes of a width x height view; an
// empty picture leaves the file with its header alone). 1, or -1 when a
// block could not be written.
int write_viewer_file(std::FILE* f, const std::vector<unsigned char>& jpeg, int width, int height);
