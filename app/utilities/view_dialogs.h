// The view settings dialogs of the View menu: the light, the rotation of
// the view by angles, the stored user views and the background colour.
// The command handlers set the help code, start a command, lock the menus
// and run the dialog; the *_dialog forms run the dialog alone (1 OK, -1
// closed).
#pragma once

// 1 rotates about the screen axes, 2 about the global axes.
extern int ROTATIONMODE;

void light_command();
void rotation_command();
void user_views_command();
void background_colour_command();
int light_dialog();
int rotation_dialog();
int user_views_dialog();
