// The read dispatcher of the system's own decks.
#pragma once

// Reads the deck chosen by the user: status 1 read, 2 read with an empty
// stored view window, -1 nothing opened.
void READDECK(int& status);
