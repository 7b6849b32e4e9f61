// STL files (stereolithography triangles, ASCII or binary): the import as a
// new part of three-node shells, merging corners closer than 0.001, and the
// export of the model's shell mesh as an ASCII file.
#pragma once

#include <vector>

// One facet as read: the normal (not used: the binary reader keeps it, the
// ASCII reader leaves it 0), then the three vertices.
struct StlFacet {
  float v[12];
};

// Bounding box of the vertices read.
struct StlBox {
  float lo[3] = {1e18f, 1e18f, 1e18f};
  float hi[3] = {-1e18f, -1e18f, -1e18f};
};

// The dispatcher's entries on the file named by FILEPATH. Import result: 1
// read, 0 a binary file that declares no facet (an empty part is still
// made), -1 the file cannot be read or is bad. Export result: 1 written, 0
// when the file cannot be written.
void import_stl(int& result);
void export_stl(int& result);
// The same under the dispatcher's other names (export: -1 when not written).
void import_stl_file(int& status);
void export_stl_file(int& status);

// The same on a path.
int import_stl_path(const char* path);
int write_stl_file(const char* path);

// Readers into facets and box: 1 read, 0 (binary) no facet declared, -1
// cannot be opened or bad. The ASCII file must begin with "solid" (after
// blanks, in any case).
int read_ascii_stl(const char* path, std::vector<StlFacet>& facets, StlBox& box);
int read_binary_stl(const char* path, std::vector<StlFacet>& facets, StlBox& box);
// 1 binary, 0 ASCII, -1 cannot be opened.
int stl_file_is_binary(const char* path);

// Makes the next free part STL00000, STL00001, ... current and adds the
// nodes and triangles: 1, or -1 when the node or element store is full
// (what was built stays).
int build_stl_mesh(const std::vector<StlFacet>& facets, const StlBox& box);
// The part name for the k-th candidate (k = 0 gives STL00000); out: 9 bytes.
void stl_part_name(long long k, char* out);
// Appends a three-node shell of the current part: the element count, or -1
// when the element store is full (message 101924).
int add_stl_triangle(int n1, int n2, int n3);
