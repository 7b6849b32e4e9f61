// Help pages in a help window of our own, the update check over a plain
// TCP exchange, its monthly reminder, and the about box.
#include "app/help.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Help_View.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Widget.H>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "app/command_table.h"
#include "app/config.h"
#include "app/dialog_builder.h"
#include "app/graphics_view.h"
#include "app/menu.h"
#include "app/messages.h"
#include "app/boxes.h"
#include "app/questions.h"
#include "app/resources.h"
#include "app/startup.h"
#include "app/window_state.h"
#include "model/undo.h"

HelpWinType HELPWINTYPE;
int UPDATETIMEOUTMS = 5000;
int REMINDER_INTERACTIVE = 0;

namespace {

constexpr int MSG_UPDATE_REPLY_UNREADABLE = 119201;
constexpr char CHECK_UPDATE_PATH[] = "help#Check Update";

const char* const MONTHS[12] = {"January", "February", "March",     "April",   "May",      "June",
                                "July",    "August",   "September", "October", "November", "December"};

// ---- help window ------------------------------------------------------

class HelpWindow : public Fl_Double_Window {
 public:
  HelpWindow() : Fl_Double_Window(640, 520, "KESTROVA Help") {
    view = new Fl_Help_View(0, 0, 640, 520);
    view->textsize(14);
    resizable(view);
    end();
    callback(on_close);
  }
  Fl_Help_View* view;

 private:
  // Escape and the close box both end the help.
  static void on_close(Fl_Widget*, void*) { close_help(); }
};

HelpWindow* g_help = nullptr;
int g_help_open = 0;  // a help window is open (the viewer's handle)
char g_help_page[1024];

// The viewer's three calls: define the window type, display a topic,
// close every help window.
void help_set_win_type(const HelpWinType& type) { HELPWINTYPE = type; }

int help_display_topic(const char* path) {
  if (!g_help) g_help = new HelpWindow;
  if (g_help->view->load(path) != 0) return 0;
  std::snprintf(g_help_page, sizeof g_help_page, "%s", path);
  g_help->show();
  return 1;
}

void help_close_all() {
  if (g_help) g_help->hide();
}

}  // namespace

void help_topic(int code, char* topic, int size) {
  if (!topic || size <= 0) return;
  int mm = (code >> 16) & 0xff, ss = (code >> 8) & 0xff, ii = code & 0xff;
  if (mm == 0) {
    std::snprintf(topic, size, "htmlintr/introduction.htm");
    return;
  }
  int n = mm + 2;
  if (ii > 0)
    std::snprintf(topic, size, "html%d/%d.%d.%d.htm", n, n, ss, ii);
  else
    std::snprintf(topic, size, "html%d/%d.%d.htm", n, n, ss);
}

void show_context_help() {
  char topic[64];
  help_topic(HELPCTX, topic, sizeof topic);
  const bool intro = ((HELPCTX >> 16) & 0xff) == 0;

  // The page in the language's help folder; none found: nothing more.
  char path[1024];
  std::snprintf(path, sizeof path, "help/%s", topic);
  if (get_resource_path(path) != 0) return;

  HelpWinType type;
  if (!g_help_open) {
    std::memset(&type, 0, sizeof type);
    type.size = 280;
    std::snprintf(type.name, sizeof type.name, ">MyWindowName");
    type.valid = intro ? 0x2002 : 2;
    type.props = intro ? 0x103 : 0x102;
    type.cur_tab = 3;
  } else {
    type = HELPWINTYPE;
    type.props = intro ? 0x103 : 0x102;
    type.cur_tab = intro ? 3 : 0;
    std::snprintf(type.name, sizeof type.name, "%s", path);
  }
  help_set_win_type(type);
  g_help_open = help_display_topic(path);
}

void close_help() {
  focus_view();
  if (g_help_open) {
    help_close_all();
    g_help_open = 0;
  }
}

Fl_Double_Window* help_window() { return g_help; }
Fl_Help_View* help_view() { return g_help ? g_help->view : nullptr; }
int help_window_shown() { return g_help && g_help->shown() && g_help->visible() ? 1 : 0; }
const char* help_page_shown() { return g_help_page; }

// ---- update check -----------------------------------------------------

namespace net {

namespace {

void close_socket(int fd) {
  if (fd >= 0) ::close(fd);
}

// Waits until fd is ready for `events`; false on time-out or error.
bool wait_ready(int fd, short events, int timeout_ms) {
  pollfd p{fd, events, 0};
  for (;;) {
    int r = ::poll(&p, 1, timeout_ms);
    if (r < 0 && errno == EINTR) continue;
    return r > 0 && (p.revents & events);
  }
}

}  // namespace

int exchange(const char* host, int port, const char* request, char* reply, int size, int timeout_ms,
             char* dotted, void (*on_resolved)(const char*, int)) {
  if (!host || !*host || !request || !reply || size < 2 || port <= 0 || port > 65535) return -1;
  reply[0] = '\0';

  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  if (inet_pton(AF_INET, host, &addr.sin_addr) != 1) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) return -1;
    addr.sin_addr = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
  }
  char text[INET_ADDRSTRLEN] = "";
  inet_ntop(AF_INET, &addr.sin_addr, text, sizeof text);
  if (dotted) std::snprintf(dotted, 16, "%s", text);
  if (on_resolved) on_resolved(text, port);

  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  int flags = fcntl(fd, F_GETFL, 0);
  fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    if (errno != EINPROGRESS || !wait_ready(fd, POLLOUT, timeout_ms)) {
      close_socket(fd);
      return -1;
    }
    int err = 0;
    socklen_t len = sizeof err;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) {
      close_socket(fd);
      return -1;
    }
  }

  size_t total = std::strlen(request), sent = 0;
  while (sent < total) {
    if (!wait_ready(fd, POLLOUT, timeout_ms)) {
      close_socket(fd);
      return -1;
    }
    ssize_t n = ::send(fd, request + sent, total - sent, MSG_NOSIGNAL);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      close_socket(fd);
      return -1;
    }
    sent += static_cast<size_t>(n);
  }

  // One reply, received once.
  ssize_t got = -1;
  while (wait_ready(fd, POLLIN, timeout_ms)) {
    got = ::recv(fd, reply, static_cast<size_t>(size - 1), 0);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    break;
  }
  close_socket(fd);
  if (got <= 0) {
    reply[0] = '\0';
    return -1;
  }
  reply[got] = '\0';
  return static_cast<int>(got);
}

}  // namespace net

void update_server(char* host, int size, int& port) {
  port = UPDATE_PORT_DEFAULT;
  if (!host || size <= 0) return;
  const char* setting = UPDATEHOST[0] ? UPDATEHOST : UPDATE_HOST_DEFAULT;
  std::snprintf(host, size, "%s", setting);
  // "host:port": the port after the last colon when it is a number.
  if (char* colon = std::strrchr(host, ':')) {
    char* end = nullptr;
    long p = std::strtol(colon + 1, &end, 10);
    if (end != colon + 1 && *end == '\0' && p > 0 && p <= 65535) {
      port = static_cast<int>(p);
      *colon = '\0';
    }
  }
  if (!host[0]) std::snprintf(host, size, "%s", UPDATE_HOST_DEFAULT);
}

int month_of_word(const char* word) {
  if (!word) return 0;
  for (int m = 0; m < 12; ++m)
    if (std::strncmp(word, MONTHS[m], 3) == 0) return m + 1;
  return 0;
}

const char* month_name(int month) { return month >= 1 && month <= 12 ? MONTHS[month - 1] : ""; }

namespace {

void print_trying(const char* dotted, int port) {
  char line[128];
  std::snprintf(line, sizeof line, "TRYING TO CONNECT TO %s:%d...\n", dotted, port);
  add_msg_line(line);
}

}  // namespace

int check_for_update(int product, const int* version) {
  if (!version) return -1;
  // Product code 1 is this program; it is the only product there is.
  (void)product;
  char request[64];
  std::snprintf(request, sizeof request, "QVX PRODUCT:%s", "KESTROVA");

  char host[256];
  int port = UPDATE_PORT_DEFAULT;
  update_server(host, sizeof host, port);
  char reply[1024];
  if (net::exchange(host, port, request, reply, sizeof reply, UPDATETIMEOUTMS, nullptr, print_trying) < 0)
    return -1;

  // The reply: one word of at most 31 characters, the version and a date
  // whose month is a real month.
  char tag[32] = "";
  int major = 0, minor = 0, patch = 0, year = 0, month = 0, day = 0;
  int n = std::sscanf(reply, "QVX product %31s version:%d.%d.%d,build date:%d/%d/%d/", tag, &major, &minor,
                      &patch, &year, &month, &day);
  if (n != 7 || month < 1 || month > 12 || day < 1 || day > 31 || year < 0 || year > 100000 ||
      major < 0 || minor < 0 || patch < 0 || major > 100000 || minor > 99 || patch > 99) {
    print_msg(MSG_UPDATE_REPLY_UNREADABLE, "");
    return 0;
  }

  long ours = version[0] * 10000L + version[1] * 100L + version[2];
  long theirs = major * 10000L + minor * 100L + patch;
  long our_date = version[3] * 366L + version[4] * 31L + version[5];
  long their_date = year * 366L + month * 31L + day;
  bool newer = theirs > ours || (theirs == ours && their_date > our_date);

  char text[256];
  if (newer)
    std::snprintf(text, sizeof text, "New version is available. \n%s %d.%d.%d,build date:%s %d, %d", tag, major,
                  minor, patch, month_name(month), day, year);
  else
    std::snprintf(text, sizeof text, "No new version is availabale.\n Please check it later.");
  msg_box(text);
  return 0;
}

const char* build_date() { return "Jan  3 2008"; }

namespace {

// The program's version record from the build date text.
void program_version(int* version) {
  char word[16] = "";
  int day = 0, year = 0;
  std::sscanf(build_date(), "%15s %d %d", word, &day, &year);
  version[0] = 5;
  version[1] = 6;
  version[2] = 0;
  version[3] = year;
  version[4] = month_of_word(word);
  version[5] = day;
}

void system_today(int& year, int& month, int& day) {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  if (!gmtime_r(&now, &t)) localtime_r(&now, &t);
  year = t.tm_year + 1900;
  month = t.tm_mon + 1;
  day = t.tm_mday;
}

UpdateClock g_clock = system_today;

long reminder_key(int year, int month, int day) { return day + 30L * month + 365L * year; }

void store_check_date(int year, int month, int day) {
  std::snprintf(LASTCHKDATE, sizeof LASTCHKDATE, "%s %d, %d", month_name(month), day, year);
}

void store_today() {
  int y, m, d;
  g_clock(y, m, d);
  store_check_date(y, m, d);
}

void ask_and_check() {
  int answer = 0;
  const char* question = "Do you want to check the update?\n";
  // A test run of the whole program has nobody to answer at start-up: the
  // question goes to standard error and counts as No.
  const char* test = std::getenv("KESTROVA_TEST");
  if (test && *test && !REMINDER_INTERACTIVE)
    std::fprintf(stderr, "KESTROVA Question: %s", question);
  else
    ask_yes_no(answer, question, static_cast<int>(std::strlen(question)));
  if (answer == 1) connect_update_server();
  store_today();
}

}  // namespace

void set_update_clock(UpdateClock clock) { g_clock = clock ? clock : system_today; }

void connect_update_server() {
  set_busy_lamp();
  int version[6];
  program_version(version);
  if (check_for_update(1, version) == -1) add_msg_line("CAN NOT CONNECT WITH SERVER.\n");
  set_ready_lamp();
}

void auto_check_update() {
  int y, m, d;
  g_clock(y, m, d);
  long today = reminder_key(y, m, d);
  if (LASTCHKDATE[0]) {
    char word[32] = "";
    int day = 0, year = 0;
    std::sscanf(LASTCHKDATE, "%31s %d, %d", word, &day, &year);
    long last = reminder_key(year, month_of_word(word), day);
    if (today < last) {
      set_menu_item_value(CHECK_UPDATE_PATH, 0);
      return;
    }
    set_menu_item_value(CHECK_UPDATE_PATH, 1);
    if (today < last + 30) return;
    ask_and_check();
    return;
  }
  int version[6];
  program_version(version);
  long built = reminder_key(version[3], version[4], version[5]);
  set_menu_item_value(CHECK_UPDATE_PATH, 1);
  if (today < built + 60) {
    store_today();
    return;
  }
  ask_and_check();
}

void toggle_check_update() {
  // A missing menu entry is no request to go on the network.
  int ticked = get_menu_item_value(CHECK_UPDATE_PATH);
  if (ticked < 0) return;
  int y, m, d;
  g_clock(y, m, d);
  if (ticked == 1) {
    connect_update_server();
    store_check_date(y, m, d);
  } else {
    store_check_date(y + 10, m, d);
  }
}

// ---- about box --------------------------------------------------------

namespace {

DialogLayout* g_about = nullptr;
int g_about_done = 0;

void about_ok_callback(Fl_Widget*, void*) { g_about_done = 1; }

// The 120 x 58 badge of the about box: a rounded band in the product's
// colour with a white "K" cut out, transparent around it.
Fl_RGB_Image* make_about_picture() {
  static unsigned char px[120 * 58 * 4];
  for (int y = 0; y < 58; ++y)
    for (int x = 0; x < 120; ++x) {
      unsigned char* p = px + 4 * (y * 120 + x);
      int dx = x < 12 ? 12 - x : (x > 107 ? x - 107 : 0);
      int dy = y < 12 ? 12 - y : (y > 45 ? y - 45 : 0);
      bool inside = dx * dx + dy * dy <= 144;
      int kx = x - 48, ky = y - 12;
      bool stem = kx >= 0 && kx < 6 && ky >= 0 && ky < 34;
      int diag = ky < 17 ? 17 - ky : ky - 17;  // distance from the waist
      bool arm = ky >= 0 && ky < 34 && kx >= 6 + diag && kx < 12 + diag;
      bool colour = inside && !stem && !arm;
      p[0] = 164;
      p[1] = 33;
      p[2] = 74;
      p[3] = colour ? 255 : 0;
    }
  return new Fl_RGB_Image(px, 120, 58, 4);
}

void set_label(const char* id, const char* text) {
  Fl_Widget* w = find_layout_control(g_about, id);
  if (!w) return;
  if (text) w->copy_label(text);
}

}  // namespace

void show_about_box() {
  if (check_idle() < 0) return;
  run_about_dialog();
}

void run_about_dialog() {
  if (g_about) return;
  auto* layout = new DialogLayout("menu_help.dlg");
  if (build_dlg_layout(layout, 200, 120, 1) != 1 || !layout->window()) {
    delete layout;
    return;
  }
  g_about = layout;
  g_about_done = 0;
  Fl_Group* win = layout->window();
  win->end();

  const char* sized[] = {"ID_LABEL1", "ID_LABEL2", "ID_LABEL3", "ID_LABEL4", "ID_LABEL5", "ID_LABEL6",
                         "ID_LABEL7", "ID_LABEL8",  "ID_LABEL9", "ID_LABEL11", "ID_LABEL12"};
  for (const char* id : sized)
    if (Fl_Widget* w = find_layout_control(layout, id)) w->labelsize(14);

  char text[128];
  set_label("ID_LABEL1", version_string());
  std::snprintf(text, sizeof text, "%s%d.", "Surfaces limit ", 32000);
  set_label("ID_LABEL12", text);
  std::snprintf(text, sizeof text, "%s%d.", "Elements & Nodes limit ", 1000000);
  set_label("ID_LABEL3", text);
  std::snprintf(text, sizeof text, "Built on %s.", build_date());
  set_label("ID_LABEL11", text);

  Fl_RGB_Image* picture = make_about_picture();
  if (Fl_Widget* beta = find_layout_control(layout, "ID_LBETA")) beta->image(picture);
  if (Fl_Widget* ok = find_layout_control(layout, "ID_OK")) ok->callback(about_ok_callback);

  if (Fl_Window* w = win->as_window()) {
    w->set_modal();
    w->show();
  }
  while (!g_about_done) Fl::wait(0.1);

  if (Fl_Widget* beta = find_layout_control(layout, "ID_LBETA")) beta->image(nullptr);
  delete picture;
  delete layout;
  g_about = nullptr;
}

DialogLayout* about_box_layout() { return g_about; }

void format_version_line(char* buffer, int size) {
  if (!buffer || size <= 0) return;
  if (size > 51)
    std::snprintf(buffer, size, "VERSION: %s, build on %s", version_string(), build_date());
  else
    buffer[0] = '\0';
}
