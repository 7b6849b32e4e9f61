// ID-to-index lookups for operations that translate many IDs at once
// (results onto the model, mapping and import): sorted (index, ID) tables
// of the elements and of the nodes searched by binary search, and the
// direct-access ID map files kestrova.ine (elements) and kestrova.inn
// (nodes) whose record number is the ID and whose one-word record holds
// the store index.
//
// A table reflects the store at the time of its build; callers build the
// tables at the start of an operation (elements first, then nodes) and
// free them with free_id_lookups at its end.
#pragma once

// One table: `pairs` holds `capacity` pairs, the first `count` of them in
// use; free pairs have both words -1.
struct IdPair {
  int index;
  int id;
};
struct IdLookup {
  IdPair* pairs;
  int capacity;
  int count;
};

// Registry positions of the element and the node table, -1 while the
// table does not exist.
extern int ELEMIDLK;
extern int NODEIDLK;

// (Re)builds the element table from ELEMREC (slots whose ID word is above
// 0) or the node table from NODEID (IDs above 0). Nothing when NELEM
// (NNODE) is 0. A failed allocation leaves the table with what it holds.
void build_elem_id_lookup();
void build_node_id_lookup();

// The element (node) index of an ID, or -1 for an ID of 0 or below, a
// missing table or an ID the table does not hold. With duplicate IDs one of
// the indices is returned.
int find_elem_index_by_id(const int& id);
void find_elem_index_by_id2(const int& id, int& index);
int find_node_index_by_id(const int& id);

// Frees every table and the registry; both handles become -1.
void free_id_lookups();

// Creates the table behind `handle` (a new registry entry when the handle
// names none) with room for `size` pairs (50 when size <= 0), or empties an
// existing one. The handle is -1 when the registry cannot grow.
void make_id_lookup(int& handle, const int& size);
// Sorts pairs[first..last] (0-based, bounds included) by ID; equal IDs
// keep no particular order.
void sort_id_pairs(IdPair* pairs, const int& first, const int& last);

// The table behind a handle, or null.
const IdLookup* get_id_lookup(int handle);
int id_lookup_registry_count();

// ---------------------------------------------------------------------------
// Direct-access ID map files: record r (bytes 4(r-1) .. 4r-1) holds the
// index of ID r; a record never written reads as 0 (no such ID).
constexpr int IDMAP_MAX_ID = 2147483647;

// Opens kestrova.inn on LUNINN (kind 1) or kestrova.ine on LUNINE (any
// other kind), named after the current database; an existing file is kept.
// status 0, or -1 after message 109401.
void open_id_map(const int& kind, int& status);
// Closes the map of that kind; with `remove_file` the file is deleted.
void close_id_map(const int& kind, bool remove_file);
// One record on an open unit. status 0; -1 for an ID of 0 or below or a
// unit that is not open; -2 on a write or read error (message 109402).
void write_id_map_record(const int& unit, const int& id, const int& index, int& status);
// Reads record `id` into index (0 for a record beyond the end of the file
// or never written).
void read_id_map_record(const int& unit, const int& id, int& index, int& status);
// Empties the open map of that kind and writes the record of every node
// (kind 1) or element (other kinds) of the store: record ID = index. With
// duplicate IDs the later index wins. status 0, or below 0 as above; `count` takes the number of
// records written.
void write_id_map(const int& kind, int& count, int& status);
// The index of an ID through the open map of that kind, or -1 when the map
// does not hold it (or is not open).
int find_index_in_id_map(const int& kind, const int& id);
