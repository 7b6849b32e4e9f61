// Model display routines not built yet: each says it is not available yet.
#pragma once

// Zoom to a window or a line picked on the screen.
void ZOOMPICKWIN();
