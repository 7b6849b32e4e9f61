// SURFACE:UNTRIM SURFACE: picked trimmed surfaces are replaced by copies
// over their whole parameter range with one outer boundary loop; on
// request their trim loops stay in the model as lines.
#pragma once

// The command: bell and message 100161 without surfaces; otherwise the
// menus locked around UNTRIMSURF, then message 100226.
void UNTRIMCMD();
void UNTRIMSURF();
// The SURFACE page's entry.
void SFUNTRIM();
