#include "edit/edit_kernel_hooks.h"

#include <cstdlib>

#include "edit/kernel_messages.h"
#include "model/store.h"

int* WORK4MQ[4];
int* WORK6MH[2];

namespace {

constexpr int MSG_OUT_OF_MEMORY = 129001;  // "%V: out of memory."

struct WorkBuffer {
  int*& block;      // WORK4M or WORK6M
  int** parts;      // quarter or half pointers
  int nparts;
  int words;
  int holders;
  const char* name;  // the routine named in the out-of-memory message
};

WorkBuffer g_4m{WORK4M, WORK4MQ, 4, WORK4M_WORDS, 0, "ALLOCWORK4M"};
WorkBuffer g_6m{WORK6M, WORK6MH, 2, WORK6M_WORDS, 0, "ALLOCWORK6M"};

void set_parts(WorkBuffer& b) {
  for (int p = 0; p < b.nparts; ++p) b.parts[p] = b.block + std::size_t(p) * (b.words / b.nparts);
}

void allocate(WorkBuffer& b, int& status) {
  status = 1;
  if (b.block && b.holders > 0) {
    // Already held by a caller: share the block, contents and pointers kept.
    ++b.holders;
    set_parts(b);
    return;
  }
  int* block = static_cast<int*>(std::calloc(std::size_t(b.words), sizeof(int)));
  if (!block) {
    status = -2;
    kernel_msg(MSG_OUT_OF_MEMORY, b.name);
    return;
  }
  std::free(b.block);  // a block left behind without a holder
  b.block = block;
  b.holders = 1;
  set_parts(b);
}

void release(WorkBuffer& b) {
  if (b.holders > 1) {
    --b.holders;  // an outer caller still works in the block
    return;
  }
  std::free(b.block);
  b.block = nullptr;
  b.holders = 0;
  for (int p = 0; p < b.nparts; ++p) b.parts[p] = nullptr;
}

}  // namespace

void ALLOCWORK4M(int& status) { allocate(g_4m, status); }
void ALLOCWORK6M(int& status) { allocate(g_6m, status); }
void FREEWORK4M() { release(g_4m); }
void FREEWORK6M() { release(g_6m); }
int work4m_holders() { return g_4m.holders; }
int work6m_holders() { return g_6m.holders; }

void EXTLINEPT(const int&, int& status) { status = -1; }
void EXTTRIMPT(const int&, int& status) { status = -1; }
void EXTLINE(const int&, int& status) { status = -1; }
void EXTTRIMLOOP(const int&, int& status) { status = -1; }
void EXTSURF(const int&, int& status) { status = -1; }
void EXTSURFINT(const int&, int& status) { status = -1; }
void EXTSURFREAL(const int&, int& status) { status = -1; }
void EXTSURFCP(const int&, int& status) { status = -1; }
void EXTNODE(const int&, int& status) { status = -1; }
void EXTELEM(const int&, int& status) { status = -1; }

int EXTALL() {
  using Hook = void (*)(const int&, int&);
  const Hook hooks[] = {EXTLINEPT, EXTTRIMPT,   EXTLINE,   EXTTRIMLOOP, EXTSURF,
                        EXTSURFINT, EXTSURFREAL, EXTSURFCP, EXTNODE,     EXTELEM};
  const int none = 0;
  int status = 1;
  for (Hook h : hooks) {
    h(none, status);
    if (status <= 0) break;
  }
  return status;
}

void HOOKFILECMD() {}
void HOOKCAPINIT() {}
