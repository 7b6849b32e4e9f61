#include "analysis/analysis_setup.h"

AnalysisSetup ANASETUP = {{1.0f, 1.0f}, 1, {}, 1.0f};
int ISTROKE = 3;
