// The ABAQUS input writer: the model's mesh as an ABAQUS keyword input file
// (CR LF line ends): a "**" header, the nodes, local coordinate systems,
// per part the elements of the kinds ABAQUS knows with their element sets,
// mass, spring and beam-section data and linear equations for spot welds
// and nodal rigid bodies, and the restart request.
#pragma once

#include <cstdio>

// Writes the model to the file FILEPATH after the overwrite question
// (104159) and the active-parts-only question (104160).
void WRABAQUS();

// The file body on an open stream; active_only keeps hidden parts and the
// nodes the display marked unused (status 10) out. The date and time texts
// go into the header (12 and 8 characters).
void write_abaqus_stream(std::FILE* out, bool active_only, const char* date12, const char* time8);
