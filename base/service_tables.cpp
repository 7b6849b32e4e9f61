#include "base/service_tables.h"

#include <cstring>

#include "base/busy.h"
#include "base/defaults.h"
#include "base/file_chooser.h"
#include "base/history_window.h"
#include "base/menus.h"
#include "base/messages.h"
#include "base/picks.h"
#include "base/progress.h"
#include "base/questions.h"
#include "base/session.h"
#include "base/setup_windows.h"
#include "base/text_picks.h"
#include "base/view.h"
#include "base/view_events.h"

namespace {

// Compares the installed table with what its reset puts there, slot by
// slot (every table is a record of function pointers only), and puts the
// installed table back.
template <class Table>
void add_defaults(std::vector<std::string>& out, const char* name, Table& svc, void (*reset)()) {
  static_assert(sizeof(Table) % sizeof(void (*)()) == 0);
  const Table installed = svc;
  reset();
  const Table defaults = svc;
  svc = installed;
  constexpr int n = sizeof(Table) / sizeof(void (*)());
  void (*a[n])();
  void (*b[n])();
  std::memcpy(a, &installed, sizeof a);
  std::memcpy(b, &defaults, sizeof b);
  for (int i = 0; i < n; ++i)
    if (a[i] == b[i]) out.push_back(std::string(name) + "." + std::to_string(i));
}

}  // namespace

std::vector<std::string> service_slots_at_default() {
  std::vector<std::string> out;
  add_defaults(out, "MSGSVC", MSGSVC, reset_message_service);
  add_defaults(out, "PROGRESSSVC", PROGRESSSVC, reset_progress_service);
  add_defaults(out, "QUESTIONSVC", QUESTIONSVC, reset_question_service);
  add_defaults(out, "BUSYSVC", BUSYSVC, reset_busy_service);
  add_defaults(out, "VIEWSVC", VIEWSVC, reset_view_service);
  add_defaults(out, "MENUSVC", MENUSVC, reset_menu_service);
  add_defaults(out, "PICKSVC", PICKSVC, reset_pick_service);
  add_defaults(out, "DEFAULTSSVC", DEFAULTSSVC, reset_defaults_service);
  add_defaults(out, "SESSIONSVC", SESSIONSVC, reset_session_service);
  add_defaults(out, "VIEWEVENTSVC", VIEWEVENTSVC, reset_view_event_service);
  add_defaults(out, "TEXTPICKSVC", TEXTPICKSVC, reset_text_pick_service);
  add_defaults(out, "HISTORYSVC", HISTORYSVC, reset_history_window_service);
  add_defaults(out, "FILECHOOSERSVC", FILECHOOSERSVC, reset_file_chooser_service);
  add_defaults(out, "SETUPWNDSVC", SETUPWNDSVC, reset_setup_window_service);
  return out;
}
