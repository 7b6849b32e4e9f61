// The empty model store, a log of the numbered messages and scripted
// answers to yes / no questions for the translator tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/questions.h"
#include "base/session.h"
#include "graphics/primitives.h"
#include "model/compaction.h"
#include "model/dbfile.h"
#include "model/store.h"
#include "translate/fmgr.h"

namespace trtest {

struct Msg {
  int number;
  std::string text;
};
inline std::vector<Msg> g_msgs;
inline std::deque<int> g_answers;
inline std::vector<int> g_asked;

inline void note_msg(int n, const char* text) { g_msgs.push_back({n, text ? text : ""}); }
inline void note_msg_f(const int& n, char* text, const int& len) {
  std::string t(text ? text : "", text ? strnlen(text, std::size_t(len)) : 0);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  g_msgs.push_back({n, t});
}
inline void answer(const int& n, int& a, char*, const int&) {
  g_asked.push_back(n);
  a = g_answers.empty() ? 2 : g_answers.front();
  if (!g_answers.empty()) g_answers.pop_front();
}

inline bool shown(int n) {
  for (const Msg& m : g_msgs)
    if (m.number == n) return true;
  return false;
}
inline std::string text_of(int n) {
  for (const Msg& m : g_msgs)
    if (m.number == n) return m.text;
  return "<none>";
}

// An empty store with its capacities, messages and questions recorded.
inline void reset_model() {
  set_model_workspace_values();
  INITSURFCAPS();
  NNODE = MAXNID = NELEM = MAXEID = 0;
  NPART = CURPART = MAXPID = PSERCNT = 0;
  NLINE = NLPT = MAXLID = 0;
  NSURF = MAXSID = 0;
  SIPOOL.n = SRPOOL.n = SCPXYZ.n = SLOOP.n = SLPXYZ.n = 0;
  IDRAW = -1;
  g_msgs.clear();
  g_answers.clear();
  g_asked.clear();
  MSGSVC.print_msg = note_msg;
  MSGSVC.print_msg_f = note_msg_f;
  QUESTIONSVC.ask_yes_no_msg_f = answer;
}

inline void set_path(const std::string& path) { std::snprintf(FILEPATH, sizeof FILEPATH, "%s", path.c_str()); }

// Counts of the store, to see that something left the model unchanged.
inline std::vector<int> counts() {
  return {NNODE, MAXNID, NELEM, MAXEID, NPART, MAXPID, NLINE, NLPT, NSURF, MAXSID,
          SIPOOL.n, SRPOOL.n, SCPXYZ.n, SLOOP.n, SLPXYZ.n, NPROP, MAXPRID};
}

}  // namespace trtest
