// Small modal boxes: the notice box and the fatal alert. (The question
// boxes built from dialog descriptions sit beside them.)
#pragma once

// Set by tests that drive the real notice box while KESTROVA_TEST is set.
extern int MSGBOX_INTERACTIVE;

// Notice box titled "KESTROVA Message" with an OK button; returns when OK
// is pressed. Nothing is shown for a null text or one over 1024 characters.
// With KESTROVA_TEST set (and MSGBOX_INTERACTIVE 0) the text goes to
// standard error instead.
void msg_box(const char* text);

// The toolkit's alert with "KESTROVA: <title>:\n<text>". The text is also
// written to standard error; with KESTROVA_TEST set, or without a display,
// no alert is shown. The caller ends the process afterwards.
void fatal_box(const char* title, const char* text);

// Geometry of the notice box for a text: width and number of lines.
void msg_box_size(const char* text, int& width, int& lines);
