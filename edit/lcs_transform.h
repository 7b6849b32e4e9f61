// The transformation between two local coordinate systems of the
// preprocess commands ("transflcs2lcs.dlg").
#pragma once

void lcs_transform_dialog();
