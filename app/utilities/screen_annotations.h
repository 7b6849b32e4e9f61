// Titles and arrows placed on the screen (Utilities, Define Title and
// Draw Arrow): each command takes its texts and picks until the user ends it.
#pragma once

void define_titles();
void draw_arrows();
