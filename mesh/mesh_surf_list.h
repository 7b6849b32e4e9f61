// The surface mesh kernel of the surface mesh command for callers outside
// its dialog: the selected surfaces are meshed by the driver of the mesh
// type and the mesh is accepted at once.
#pragma once

// Meshes SELSURF[0..count-1] with mesh type 1 (part mesh), 2 (free-form),
// 3 (one size) or 4 (triangles), the new elements going into each
// surface's part. p4 is the chordal deviation, p6 the gap tolerance; a
// one-size or triangle mesh takes max_size as its size. A size, p4, the
// angle or p6 below 1e-5, or a maximum size below the minimum, is refused
// with its message and mode 1; REMESHOLD 1 first deletes the surfaces' old
// elements. mode in: 3 (mesh); out: 4 when a mesh was made and accepted,
// else what the driver answered (1 nothing meshed, 6 stopped).
void MESHSURFLIST(const int& count, const float& max_size, const float& min_size, const float& p4,
                  const float& angle, const float& p6, const int& type, int& mode);
