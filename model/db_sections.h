// The model sections of the database file, in the order they stand in it.
// The save, the full load and the undo snapshots call them at their fixed
// places; their bodies live in model/db_sections_*.cpp.
//
// Writers: 1, or -1 when a record could not be written (a failed write
// also raises f.write_failed, which fails the save).
// Readers: -1 on failure (short file, a count above its table's capacity:
// refused with the section's numbered message before anything is stored
// past the capacity), 0 or 1 otherwise. They show progress messages only
// while f.load_msgs is 1, and look at f.version and f.swap.
#pragma once

#include "model/db_format.h"

// Lines (undo bit 0x1), nodes (0x2), parts (0x4), elements (0x8).
int write_line_section(DbFile& f);
int read_line_section(DbFile& f);
int write_node_section(DbFile& f);
int read_node_section(DbFile& f);
int write_part_section(DbFile& f);
int read_part_section(DbFile& f);
int write_elem_section(DbFile& f);
int read_elem_section(DbFile& f);

// Views (0x10), boundary conditions (0x20), node and element sets (0x40).
int write_view_section(DbFile& f);
int read_view_section(DbFile& f);
int write_bc_section(DbFile& f);
int read_bc_section(DbFile& f);
int write_set_section(DbFile& f);
int read_set_section(DbFile& f);

// Per-part material rows, materials and properties (0x80; the material
// section calls the property section itself), contact interfaces (0x100),
// draw-bead lines (0x200).
int write_mat_section(DbFile& f);
int read_mat_section(DbFile& f);
int write_intf_section(DbFile& f);
int read_intf_section(DbFile& f);
int write_bead_section(DbFile& f);
int read_bead_section(DbFile& f);

// Surfaces (0x400).
int write_surf_section(DbFile& f);
int read_surf_section(DbFile& f);

// Local coordinate systems and initial velocities (0x800).
int write_lcs_section(DbFile& f);
int read_lcs_section(DbFile& f);

// The legacy section of a file converted from the old format: read and
// discarded, never written. 1, or -1 on a short file.
int skip_legacy_section(DbFile& f);

// Process settings: the full form (0x10000, and in every file) and the
// settings form without its scratch files (0x1000, snapshots only).
int write_aux_section(DbFile& f);
int read_aux_section(DbFile& f);
int write_aux_settings(DbFile& f);
int read_aux_settings(DbFile& f);

// The tagged addition section (always written): read gives 0 when read or
// when none stands here (position unchanged), -1 when the content does not
// match its count.
int write_db_addition(DbFile& f);
int read_db_addition(DbFile& f);

// Profile data (0x2000): write 1 when stored, -1 when there was none;
// read 1 rebuilt, 0 none in the file, -1 failure.
int write_profile_section(DbFile& f);
int read_profile_section(DbFile& f);

// Versions 55 and 56 only, read only: the parts-aux section (0 read,
// skipped or absent, -1 on a short file), then a second addition section.
int read_db_partsaux(DbFile& f);
