// File > Replay Session: replays a recorded session file ("*.ses") in the
// running program.
#pragma once

// Asks for the session file and for stepwise or continuous replay, opens
// the file for reading and takes the text-menu picks from it until its
// end (or until the user ends a stepwise replay). A pick "MH-" opens the
// message history.
void replay_session_file();
