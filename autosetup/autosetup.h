// Stand-in for the auto-setup framework until that subsystem is built.
#pragma once

// Opens the auto-setup module's main window; returns when it is closed.
void auto_setup_main();
// The same entry under the name the start-up code used first.
inline void auto_setup_entry() { auto_setup_main(); }
// Deletes the current auto-setup document, when there is one.
void close_setup_document();
