// Installs the frame's routines into the kernel's service table EDITVIEW
// (edit/selection_services.h): every entry, the view's gestures included.
#pragma once

void install_edit_view_services();
