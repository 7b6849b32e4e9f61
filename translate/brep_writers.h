// IGES-style directory and parameter lines of the objects of a
// boundary-representation solid. The parameter text is the system's own:
// references are (entity type, directory-entry number) pairs, senses the
// words "forward" and "reverse".
#pragma once

struct ExchSurface;

// Lines of 80 columns and a newline (81 bytes each).
struct IgesLineBlock {
  char* lines;
  int count;
};

// One object of the solid. ref holds the referenced objects in the order
// the entity writes them (see BREP_WRITERS); absent ones are null.
struct BrepEntity {
  int type;  // 186 model ... 128 surface
  const BrepEntity* ref[6];
  int sense;              // 0 forward, else reverse (face, coedge, edge)
  int number;             // line, polygon and surface number
  double xyz[3];          // point
  int npts;               // polygon points
  const double* pts;      // 3 (polygon) or 2 (2-D polygon) per point
  const ExchSurface* surf;  // surface
};

using BrepWriter = int (*)(const BrepEntity*, IgesLineBlock*, IgesLineBlock*);
struct BrepWriterEntry {
  int type;
  BrepWriter write;
};
// 186 model, 187 lump, 514 shell, 510 face, 508 loop, 506 coedge, 504
// edge, 501 covertex, 502 vertex, 110 line, 116 point, 109 polygon, 111
// 2-D polygon, 128 surface.
extern const BrepWriterEntry BREP_WRITERS[14];

// Each writer fills the directory block (2 lines) and the parameter block
// (allocated; free with free_line_block), records the object under its
// directory number and advances the counters; 1, or 0 without memory.
int write_brep_model(const BrepEntity*, IgesLineBlock*, IgesLineBlock*);
int write_brep_lump(const BrepEntity*, IgesLineBlock*, IgesLineBlock*);
int write_brep_shell(const BrepEntity*, IgesLineBlock*, IgesLineBlock*);
int write_brep_face(const BrepEntity*, IgesLineBlock*, IgesLineBlock*);
int write_brep_loop(const BrepEntity*, IgesLineBlock*, IgesLineBlock*);
int write_brep_coedge(const BrepEntity*, IgesLineBlock*, IgesLineBlock*);
int write_brep_edge(const BrepEntity*, IgesLineBlock*, IgesLineBlock*);
int write_brep_covertex(const BrepEntity*, IgesLineBlock*, IgesLineBlock*);
int write_brep_vertex(const BrepEntity*, IgesLineBlock*, IgesLineBlock*);
int write_brep_line(const BrepEntity*, IgesLineBlock*, IgesLineBlock*);
int write_brep_point(const BrepEntity*, IgesLineBlock*, IgesLineBlock*);
int write_brep_polygon(const BrepEntity*, IgesLineBlock*, IgesLineBlock*);
int write_brep_polygon2(const BrepEntity*, IgesLineBlock*, IgesLineBlock*);
int write_brep_surface(const BrepEntity*, IgesLineBlock*, IgesLineBlock*);

// The counters (both start at 1) and the registry of written objects.
void reset_brep_writers();
int get_param_line_counter();
int get_dir_entry_counter();
void advance_dir_entries();
void advance_param_lines(int n);
void register_brep_entity(const BrepEntity* object, int de);
int find_entity_de(const BrepEntity* object);  // -1 for null or unknown

int alloc_line_block(IgesLineBlock* block, int n);
void free_line_block(IgesLineBlock* block);
// Appends "type,de," for the object ("0,0," when absent or unknown) to
// text; the new length.
int format_entity_pointer(char* text, const BrepEntity* object, int type);
