// Fixture archives for the resource and message tests: packed by the real
// kvpack tool, or put together byte by byte for damaged files.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/messages.h"
#include "support/kvtest.h"

namespace kvfix {


inline int run_kvpack(const std::vector<std::string>& args) { return kvtest::run_kvpack(args); }

// Packs message source `text` into `out`; returns kvpack's status.
inline int pack_messages(const std::string& out, const std::string& text, bool swap = false) {
  std::string src = kvtest::case_dir() + "/src/messages.txt";
  kvtest::write_file(src, text);
  std::vector<std::string> args = {"messages", out};
  if (swap) args.push_back("--swap");
  args.push_back(src);
  return run_kvpack(args);
}

// A fresh installation folder whose English catalogue holds `text`.
inline std::string install_with_messages(const std::string& text, bool swap = false) {
  std::string dir = kvtest::private_install_copy();
  pack_messages(dir + "/English/kestrova.cmf", text, swap);
  return dir;
}

// Container bytes in the reader's own order, for damaged fixtures.
struct RawArchive {
  std::string magic = "QVX/KESTROVA_DLGFILE";
  int32_t word = 1;
  int32_t count = 0;
  int32_t data = INT32_MIN;  // INT32_MIN: right after the tables
  std::vector<int32_t> keys, ends;
  std::string entries;

  std::string bytes() const {
    std::string out = magic;
    out.resize(21, '\0');
    out.append(4, '\0');
    auto put = [&out](int32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    put(word);
    put(count);
    put(data != INT32_MIN ? data : static_cast<int32_t>(37 + 4 * (keys.size() + ends.size())));
    for (int32_t k : keys) put(k);
    for (int32_t e : ends) put(e);
    return out + entries;
  }
};

// Texts waiting for the message window, oldest first.
inline std::vector<std::string> queued_texts() {
  std::vector<std::string> out;
  for (MsgQueueItem* q = MSGQUEUE; q; q = q->next) out.emplace_back(q->text);
  return out;
}

}  // namespace kvfix
