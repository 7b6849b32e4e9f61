// The mesh quality summary: after meshing, the counts of elements that fail
// each quality criterion in a small read-only window closed with OK.
#pragma once

struct DialogLayout;

// Words, in order: elements checked, elements of the first and the second
// class, elements failing any criterion, then one count per criterion
// (warpage, size below min, size above max, aspect ratio, triangle angle
// below min / above max, quad angle below min / above max, distorted,
// duplicate nodes, duplicate elements, overlap).
struct MeshQualityCounts {
  int words[16];
};

inline constexpr const char* MESH_QUALITY_CRITERIA[12] = {
    "Warpage:",         "Size < Min:",       "Size > Max:",     "Aspect Ratio:",
    "Ang < Min(Tri):",  "Ang > Max(Tri):",   "Ang < Min(Quad):", "Ang > Max(Quad):",
    "Distorted:",       "Duplicate Nodes:",  "Duplicate Elements:", "Overlap:"};

// Shows the summary (modal) and returns when it is closed; returns at once
// when a summary is already open or "uidf_meshqualitycheck.dlg" cannot be
// built.
void mesh_quality_summary_dlg(const MeshQualityCounts& counts);
// The open summary, null when none (for tests).
DialogLayout* mesh_quality_layout();
// The three share texts of ID_LABEL5, ID_LABEL7 and ID_LABEL10 (24 bytes
// each).
void mesh_quality_share_texts(const MeshQualityCounts& counts, char* first, char* second, char* failing);
