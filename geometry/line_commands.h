// Commands of the line and surface kernel reached from the Utilities menu.
#pragma once

// The coordinate-system command: defines, shows, picks and removes local
// coordinate systems until the user leaves its panel.
void COSYSCMD();
