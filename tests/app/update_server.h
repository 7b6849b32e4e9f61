// A tiny update server on the loopback interface for the update-check
// tests: it accepts one connection, reads the request and answers with a
// fixed text (or stays silent), in a thread of its own.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "app/help.h"

namespace kvupd {

class LoopbackServer {
 public:
  // silent: accept and read, but never answer (until the client gives up).
  explicit LoopbackServer(std::string reply, bool silent = false) : reply_(std::move(reply)), silent_(silent) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 1);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~LoopbackServer() {
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }
  int port() const { return port_; }
  // The request as received (after the exchange).
  std::string request() {
    thread_done_wait();
    return request_;
  }

 private:
  void thread_done_wait() {
    for (int i = 0; i < 200 && !served_; ++i) usleep(10000);
  }
  void serve() {
    pollfd p{fd_, POLLIN, 0};
    while (!stop_ && ::poll(&p, 1, 50) == 0) {
    }
    if (stop_) return;
    int c = ::accept(fd_, nullptr, nullptr);
    if (c < 0) return;
    char buf[2048];
    pollfd q{c, POLLIN, 0};
    if (::poll(&q, 1, 2000) > 0) {
      ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n > 0) request_.assign(buf, static_cast<size_t>(n));
    }
    served_ = true;
    if (!silent_) ::send(c, reply_.data(), reply_.size(), MSG_NOSIGNAL);
    while (silent_ && !stop_) usleep(10000);
    ::close(c);
  }

  std::string reply_;
  bool silent_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> served_{false};
  std::string request_;
  std::thread thread_;
};

// A loopback port on which nothing listens.
inline int closed_port() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

// The date the update reminder sees: today() sets it and puts in the
// clock that tells it.
inline int g_y, g_m, g_d;
inline void test_clock(int& y, int& m, int& d) {
  y = g_y;
  m = g_m;
  d = g_d;
}
inline void today(int y, int m, int d) {
  g_y = y;
  g_m = m;
  g_d = d;
  set_update_clock(test_clock);
}

}  // namespace kvupd
