// The ELEMENT:SURFACE MESH command: the conversation with the mesh dialog
// (select, mesh, accept or reject, exit) and the per-part tool-mesh values.
#pragma once

// Action codes between the mesh dialog and the drivers.
constexpr int SM_IDLE = 0;      // nothing to do: select surfaces
constexpr int SM_SELECT = 1;    // select (dialog) / failed (driver)
constexpr int SM_MESH = 3;      // mesh (dialog) / mesh on screen (driver)
constexpr int SM_ACCEPT = 4;    // accept the mesh on screen
constexpr int SM_REJECT = 5;    // reject the mesh on screen
constexpr int SM_CHECKED = 6;   // the boundary mesh was shown and meshing stopped
constexpr int SM_EXIT_TOOL = 10;  // leave the tool mesh dialog, keeping its values
constexpr int SM_EXIT = 11;       // leave the part or triangle mesh dialog

// Mesh types the dialog returns.
constexpr int MT_PART = 1;      // part mesh (PARTMESHDRV)
constexpr int MT_FREEFORM = 2;  // tool mesh, maximum size (FREEFORMMESHDRV)
constexpr int MT_ONESIZE = 3;   // tool mesh, one size (BDYMESHDRV)
constexpr int MT_TRIANGLE = 4;  // triangle mesh (TRIMESHDRV)

// The command routine: runs the dialog turns until the user leaves, or in
// "auto surface mesh" mode meshes and accepts every surface of every shown
// part at once. Leaving the dialog with a mesh on screen accepts it.
void SURFMESHDRV();

// The per-part tool-mesh values of the surface's part.
void SURFPARTPRM(const int& surface, float& max_size, float& min_size, float& chord, float& cosang);
// PPCOSANG of every part from PPANGLE: cos((max(angle, 5) - 0.1) degrees).
void PPCOSFILL();
// The smaller of the two surfaces' per-part values, value by value.
void EDGEPARTPRM(const int& a, const int& b, float& max_size, float& min_size, float& chord, float& cosang);

// The cosine of an angle limit in degrees as the meshers use it:
// cos((max(angle, 5) - 0.1) degrees).
float mesh_angle_cos(float angle_deg);

// The default-file options of the surface mesh parameter record, from the
// kernel parameters read at model start.
void READUSERDEFAULTS();
