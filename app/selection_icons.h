// Pictures of the selection dialogs' mode icons: 32 x 32 XPM data drawn in
// code the first time each is asked for (simple line art on a transparent
// ground), in a normal and a greyed inactive form.
#pragma once

enum SelectionIcon {
  SICON_PICK_ELEMENT,
  SICON_PICK_SURFACE,
  SICON_WINDOW,
  SICON_FREE_REGION,
  SICON_SPREAD,
  SICON_POLYGON,
  SICON_CIRCLE,
  SICON_PICK_LINE,
  SICON_CHAIN,
  SICON_PICK_NODE,
  SICON_NEAR_LINE,
  SICON_NEAR_PLANE,
  SICON_SURFACE_LINE,
  SICON_LINE_END,
  SICON_LINE_MID,
  SICON_LINE_CROSS,
  // The coordinate-system command: create, delete, copy, modify, make
  // active, identify, and the transformation between two systems.
  SICON_LCS_CREATE,
  SICON_LCS_DELETE,
  SICON_LCS_COPY,
  SICON_LCS_MODIFY,
  SICON_LCS_ACTIVE,
  SICON_LCS_IDENTIFY,
  SICON_LCS_TRANSFORM,
  SICON_COUNT
};

// The XPM data of an icon; inactive selects the greyed form.
const char* const* selection_icon(SelectionIcon icon, bool inactive);
