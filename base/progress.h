// Progress and abort of long kernel operations. The kernel reports the
// fraction done and a text, and reads IABORT between steps: the installed
// progress service (the frame's progress window) sets it to 1 when the user
// breaks off. Without a service nothing is shown and nothing breaks off.
#pragma once

// -1: the running operation cannot be aborted (a progress window created
// now has an inactive Abort button); 1: the user asked to abort.
extern int IABORT;

// Clamps the fraction into 0..1 (written back), shows trunc(100 f) per cent
// and processes pending events so that a click on Abort is seen.
void set_progress_fraction(float& fraction);
// Text above the bar (cut to 127 characters).
void set_progress_text(const char* text);
// Back to 0 with no text.
void reset_progress();
// Takes the progress display away.
void close_progress();

// The routines above go through this table; each slot starts at a default
// that is safe without a frame, and reset_progress_service() puts them all back.
struct ProgressService {
  void (*set_progress_fraction)(float&);
  void (*set_progress_text)(const char*);
  void (*reset_progress)();
  void (*close_progress)();
};
extern ProgressService PROGRESSSVC;
void reset_progress_service();
