// The die-face block of the database file as far as the die-face data are
// kept today: the part-role sets with the die-face frame and the die
// preparation state in section 6000 (dieface/dfe_part_sets.h), and the
// symmetry plane record in the section of small settings records (tag 69).
// Other die-face data found in a block cannot be kept; the user is told. A
// damaged section 6000 is refused with a message; the rest is still read.
#pragma once

struct DbFile;

// The payload of the settings section: the symmetry plane record (68
// bytes) as a new std::malloc block; null and 0 when there is none.
void write_settings_section(void** buf, int& length);
// By the payload's length: 68 the symmetry plane record; 80 the record and
// a 12-byte record of another store, 12 that record alone (neither can be
// kept yet: the user is told); other lengths change nothing; a null
// payload or length 0 empties the symmetry plane record.
void read_settings_section(const DbFile& f, const void* payload, int length);

// Tag 68, the body's length, the body. 1, or -1 when a write failed.
int write_dieface_block(DbFile& f);
// Resets the die-face data and reads the block at the current position if
// it is there (another tag: position restored). 1, or -1 when the file
// ends inside it.
int read_dieface_block(DbFile& f);
// Puts the two into the database file's die-face block slot.
void install_dieface_block();
