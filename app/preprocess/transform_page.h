// The transformation page ("tranform_page_dialog.dlg") behind the
// TRANSFORMATION commands of the preprocess pages: the user selects lines,
// elements, surfaces or nodes, chooses Translate, Rotate, Mirror, Scale or
// LCS2LCS on the tabs and presses Apply as often as wanted; each Apply
// moves the selection or makes transformed copies of it (the copies then
// become the selection). The page keeps an undo list of its own, one record
// per Apply, emptied by a new selection and when the page closes.
#pragma once

// Opens the page for kind 1 lines, 2 elements, 3 surfaces, 4 nodes and runs
// it until Exit (or the window's close box). The command that calls it
// takes the undo snapshot and locks the menus around it.
void open_transform_page(int kind);
