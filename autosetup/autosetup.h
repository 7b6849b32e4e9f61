// The auto-setup module as the rest of the program enters it.
#pragma once

// Opens the auto-setup module's main window; returns when it is closed.
void auto_setup_main();
// The same entry under the name the start-up code used first.
inline void auto_setup_entry() { auto_setup_main(); }
// Deletes the current auto-setup document, when there is one.
void close_setup_document();
// Opens the setup: with no document the new-simulation dialog runs first,
// and Cancel there leaves everything as it was.
void run_setup_main_dialog();
// Makes the setup document from the job settings; 1 when one was made.
int create_simulation();
