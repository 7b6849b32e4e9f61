// Database Statistics: what the model holds, counted and shown in the
// statistics dialog.
#pragma once

// Group sizes of the counts handed to the dialog.
constexpr int DBSTAT_GEOMETRY = 8;  // lines, line points, surfaces, coordinate systems,
                                    // draw-bead lines, stored views, highest line and surface ID
constexpr int DBSTAT_MODEL = 9;     // parts, nodes, elements, materials, properties, node sets,
                                    // constraint sets, contact interfaces, highest node ID
constexpr int DBSTAT_KINDS = 8;     // all elements, shells, solids, beams, bars, springs,
                                    // other line elements, others
constexpr int DBSTAT_SHELLS = 2;    // four-node, three-node
constexpr int DBSTAT_SOLIDS = 3;    // eight-node, six-node, other

struct DbStatistics {
  int geometry[DBSTAT_GEOMETRY];
  int model[DBSTAT_MODEL];
  int kinds[DBSTAT_KINDS];
  int shells[DBSTAT_SHELLS];
  int solids[DBSTAT_SOLIDS];
  int highest_element_id;
  int highest_part_id;
};

// Counts the model (live elements only: ID 1 or above; a shell whose
// fourth node repeats its third is a three-node shell).
void count_db_statistics(DbStatistics& s);
// Compacts the line table, counts the model and shows the statistics
// dialog (show_db_statistics, base/questions.h).
void DBSTATCMD();
