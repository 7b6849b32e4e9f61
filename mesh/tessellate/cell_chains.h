// Preparing the trim-loop chains of a cut cell for its polygons: loose
// chain ends are joined to another chain's end or snapped onto the nearest
// side or corner (chains that cannot take part are dropped, status 1), and
// a cell whose chains cross is refused.
#pragma once

struct TessCell;
struct ItsNodeChain;

// The side or corner code nearest to the point, 0 when it lies farther
// than m from every side; a corner needs the point within t of both sides.
void find_nearest_cell_side(const double& ulo, const double& uhi, const double& vlo, const double& vhi,
                            const float& pu, const float& pv, const float& m, const float& t, int& code);
// status 1 when a chain lacks an end node, or a single chain has both ends
// inside the cell with different nodes; else 0.
void repair_cell_chain_ends(TessCell* cell, const double& ulo, const double& uhi, const double& vlo,
                            const double& vhi, int& status);
// flag 1 when a segment of a crosses a segment of b (segments sharing a
// node number never count).
void chains_cross(const ItsNodeChain* a, const ItsNodeChain* b, int& flag);
// flag 1 when two open chains of the cell cross.
void check_cell_chains_cross(const TessCell* cell, int& flag);
