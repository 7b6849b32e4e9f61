// File > Replay Session (see the header).
#include "app/replay_session.h"

#include <cstdio>
#include <cstring>

#include "app/screen_menus.h"
#include "base/messages.h"
#include "base/questions.h"
#include "base/text_picks.h"
#include "graphics/message_history.h"
#include "graphics/session_replay.h"
#include "model/dbfile.h"
#include "model/model_files.h"
#include "model/undo.h"

namespace {

constexpr const char* SESSION_FILTER = "session (*.ses)";
constexpr int MSG_NO_FILE_NAME = 100117;
constexpr int MSG_ASK_STEPWISE = 102757;
constexpr int MSG_CANNOT_READ = 102758;

// The session file from the chooser: true with its path, false when the
// user cancels.
bool choose_session_file(char* path) {
  for (;;) {
    char folder[1024];
    std::snprintf(folder, sizeof folder, "%s", CHOOSERDIR);
    path[0] = 0;
    const int r = choose_file("Replay Session", path, folder, SESSION_FILTER, 1);
    if (r < 0) return false;
    if (r == 1 && path[0]) return true;
    print_msg(MSG_NO_FILE_NAME, "");
  }
}

// The picks of the text-menu layer while the file is replayed. Outside a
// text-menu page a pick starts no command; the message history is the one
// pick that stands on its own.
void take_replayed_picks() {
  while (REPLAYMODE == 1) {
    int code = 0, length = 0;
    char text[PICKTEXT_LEN + 1] = {};
    get_menu_pick(code, text, length);
    if (length >= 3 && std::memcmp(text, "MH-", 3) == 0) BROWSEHISTORY();
  }
}

}  // namespace

void replay_session_file() {
  if (check_idle() < 0) return;
  begin_command();
  struct Ended {
    ~Ended() { end_command(); }
  } ended;
  char path[1024];
  if (!choose_session_file(path)) return;
  const int answer = ask_yes_no_abort_msg(MSG_ASK_STEPWISE, "");
  if (answer == 3) return;
  const int stepwise = answer == 1 ? 1 : 0;
  if (OPENSESFILE(path, stepwise) != 0) {
    ring_bell();
    print_msg(MSG_CANNOT_READ, path);
    return;
  }
  take_replayed_picks();
}
