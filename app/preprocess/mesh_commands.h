// Command handlers of the element meshing commands of the Preprocess menu.
#pragma once

// ELEMENT:SURFACE MESH: takes the dialog kind from the default-file option
// "mesh type" ("part" the part mesh dialog, "triangle" the triangle mesh
// dialog, anything else the tool mesh dialog) and runs the command as one
// undoable command.
void SURFMESHCMD();
