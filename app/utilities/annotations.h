// Notes on top of the graphics view for screenshots and prints: titles
// (Utilities, Define Title) and arrows (Utilities, Draw Arrow). They are
// drawn in window coordinates into overlay structures (titles -999967 in
// normalised window space, arrows -999955 in window pixels), so they stay
// in place when the model turns. Each note is framed by two labels of its
// structure, so that the last notes of a run can be taken back; notes of
// earlier runs stay.
#pragma once

constexpr int TITLE_TEXT_LEN = 80;

// The text size of the title dialog, kept between runs (10..100, at first
// 20); the text height is size / 100 x the view height in pixels x 0.01.
extern int TITLESIZE;

// Define Title: asks for titles until Cancel, drawing each; Undo removes
// the last title of this run.
void define_titles();
// Draw Arrow: arrows between two picked view positions until the menu is
// left; Undo removes the last arrow of this run.
void draw_arrows();

// Runs the title dialog once. position: x, y in view pixels from the lower
// left corner (shown and returned); text: text_length characters, shown
// up to its last non-blank character (and ended there) and returned on OK.
// size: the text size / 100 on OK. code: 1 OK, 2 Undo, -1 Cancel, and -1
// whenever the text is empty on return.
void ask_title_text(float* position, char* text, int text_length, float& size, int& code);
