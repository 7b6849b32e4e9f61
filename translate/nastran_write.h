// The NASTRAN bulk-data writer: the model, or the parts that are turned
// on, as fixed-column bulk data (small field, large field where a value
// needs it) that the system's own reader and other programs read back.
#pragma once

// Writes the file of FILEPATH: asks before overwriting (question 104159)
// and for the export options (base/questions.h ask_export_options_f:
// the parts that are turned on only or all, the analysis title).
void NASWRITE();
