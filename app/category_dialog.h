// The category dialog of a CAD import: the user ticks the categories of
// the CAD model to translate and sets the translation options of the
// category file that the translator program wrote.
#pragma once

// 1 when the user pressed OK (the file has been written anew); 0 when he
// cancelled (the file is left as it was), or when path is missing or does
// not read as a category file (no dialog is shown then).
int run_category_dlg(const char* path);
