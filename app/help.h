// Help pages, the update check and the about box.
//
// The help pages are HTML files of the language folder ("help/" below it);
// the page of a help code (HELPCTX, 0x00MMSSII) is "htmlintr/introduction.htm"
// for menu 0, else "html<n>/<n>.<SS>.<II>.htm" with n = MM + 2 (".<II>"
// left out when II is 0). F1 shows it in the help window, Escape closes it.
//
// The update check sends one text request to the update server and shows
// its one-line answer; the server ("[UPDATE_SERVER]" of the configuration
// file, "host" or "host:port") defaults to UPDATE_HOST_DEFAULT on port
// UPDATE_PORT_DEFAULT. Connect and receive give up after UPDATETIMEOUTMS.
#pragma once

class Fl_Double_Window;
class Fl_Help_View;

// ---- help window ------------------------------------------------------

// Window-type record kept for the whole run and defined before each topic.
struct HelpWinType {
  int size;        // 280 once defined
  char name[1024];  // ">MyWindowName" at first, later the help file's path
  int valid;       // members set: 2 properties, 0x2002 also the current tab
  int props;       // 0x102 on top and auto-sync, 0x103 also tab auto-hide
  int cur_tab;     // current navigation tab
};
extern HelpWinType HELPWINTYPE;

// The page of a help code, relative to the help folder.
void help_topic(int code, char* topic, int size);
void show_context_help();
void close_help();

// For tests and the test control: the help window (null before the first
// F1), whether it is shown, and the full path of the page shown last ("").
Fl_Double_Window* help_window();
Fl_Help_View* help_view();
int help_window_shown();
const char* help_page_shown();

// ---- update check -----------------------------------------------------

inline constexpr char UPDATE_HOST_DEFAULT[] = "update.kestrova.com";
inline constexpr int UPDATE_PORT_DEFAULT = 57919;
extern int UPDATETIMEOUTMS;  // connect and receive time-out, 5000
// With KESTROVA_TEST set the reminder's question is written to standard
// error and answered No, unless a test sets this to ask it for real.
extern int REMINDER_INTERACTIVE;

namespace net {
// Connects to host:port (a dotted IPv4 address is used as it is, any other
// name is looked up), sends request without its zero, receives once (at
// most size - 1 bytes) and ends the reply with a zero. Gives up after
// timeout_ms on connect and on receive. dotted (16 bytes, may be null)
// receives the server's address once it is known; before connecting,
// on_resolved (may be null) is called with it and the port. Returns the
// number of bytes received (above 0), or -1.
int exchange(const char* host, int port, const char* request, char* reply, int size,
             int timeout_ms, char* dotted = nullptr,
             void (*on_resolved)(const char* dotted, int port) = nullptr);
}  // namespace net

// The server's host and port from UPDATEHOST ("host" or "host:port"), with
// the defaults for what is missing. host receives at most size - 1 bytes.
void update_server(char* host, int size, int& port);

// Version record: major, minor, patch, build year, month (1-12), day.
// Returns 0 when a reply was received (its answer shown, or the message
// that it cannot be read), -1 when no reply came.
int check_for_update(int product, const int* version);
void connect_update_server();
void auto_check_update();
void toggle_check_update();

// Today's date in universal time: replaceable for tests (null restores
// the system clock).
using UpdateClock = void (*)(int& year, int& month, int& day);
void set_update_clock(UpdateClock clock);

// Month number (1-12) of a month word by its first three letters, 0 when
// none matches.
int month_of_word(const char* word);
// Full month name of month 1-12; "" for any other number.
const char* month_name(int month);

// ---- about box --------------------------------------------------------

void show_about_box();
void run_about_dialog();
// The about box that is open, null when none (for tests).
struct DialogLayout;
DialogLayout* about_box_layout();
const char* build_date();
void format_version_line(char* buffer, int size);
