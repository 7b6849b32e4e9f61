// The process-wide answer to the question whether an import offsets the
// IDs of its file: commands that import on the user's behalf (the
// springback compensation) set it around their imports.
#pragma once

// 1 offset, -1 do not offset, anything else: ask.
extern int OFFSETQANSWER;
int offset_question_override();
