#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/resources.h"
#include "graphics/graphics.h"
#include "model/kernel_utils.h"
#include "model/store.h"

namespace {

// ---------------------------------------------------------------------------
// Vectors.

TEST(KernelVectors, UnitVecThresholds) {
  struct Case {
    float in[3];
    int status;
    float out[3];
    float length;
  } cases[] = {
      {{3, 0, 4}, 1, {0.6f, 0, 0.8f}, 5},
      // Squared length 1e-14 is below 1e-12: scaled by the largest component.
      {{1e-7f, 0, 0}, 1, {1, 0, 0}, 1e-7f},
      {{-2e-7f, 1e-7f, 0}, 1, {-1, 0.5f, 0}, 2e-7f},
      {{0, 0, 0}, -1, {0, 0, 0}, 0},
      {{1e-21f, 0, 0}, -1, {1e-21f, 0, 0}, 0},  // left as it was
  };
  for (const Case& c : cases) {
    float v[3] = {c.in[0], c.in[1], c.in[2]};
    int status = 0;
    float length = -1;
    UNITVEC(v, status, length);
    EXPECT_EQ(status, c.status) << c.in[0];
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(v[k], c.out[k]) << c.in[0] << " " << k;
    EXPECT_NEAR(length, c.length, 1e-6f * std::max(1.0f, c.length)) << c.in[0];
  }
}

TEST(KernelVectors, UnitVecBThresholds) {
  float a[3] = {1e-5f, 0, 0};  // squared 1e-10 < 1e-8: by the largest component
  UNITVECB(a);
  EXPECT_FLOAT_EQ(a[0], 1.0f);
  float b[3] = {0, -0.5f, 0};
  UNITVECB(b);
  EXPECT_FLOAT_EQ(b[1], -1.0f);
  float c[3] = {1e-17f, 0, 0};  // too small: unchanged
  UNITVECB(c);
  EXPECT_FLOAT_EQ(c[0], 1e-17f);
}

TEST(KernelVectors, DotCrossAndDistance) {
  const float x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
  float z[3];
  CROSSPROD(x, y, z);
  EXPECT_EQ(z[0], 0);
  EXPECT_EQ(z[1], 0);
  EXPECT_EQ(z[2], 1);
  const float a[3] = {1, 2, 3}, b[3] = {4, 5, 6};
  float c[3];
  CROSSPROD(a, b, c);
  EXPECT_EQ(c[0], -3);
  EXPECT_EQ(c[1], 6);
  EXPECT_EQ(c[2], -3);
  EXPECT_EQ(DOTPROD(a, c), 0);
  EXPECT_EQ(DOTPROD(a, b), 32);
  float in_place[3] = {1, 2, 3};
  CROSSPROD(in_place, b, in_place);  // the output may be an input
  EXPECT_EQ(in_place[0], -3);
  EXPECT_EQ(in_place[2], -3);
  float d = 0;
  DIST3D(a, b, d);
  EXPECT_FLOAT_EQ(d, std::sqrt(27.0f));
}

// ---------------------------------------------------------------------------
// Lists and marks.

TEST(KernelLists, InListMarkOnceAndZero) {
  const int list[] = {4, 8, 15};
  int flag = 0;
  INLIST(8, list, 3, flag);
  EXPECT_EQ(flag, -1);
  INLIST(16, list, 3, flag);
  EXPECT_EQ(flag, 1);
  INLIST(15, list, 2, flag);  // only the first n count
  EXPECT_EQ(flag, 1);
  INLIST(4, list, 0, flag);
  EXPECT_EQ(flag, 1);

  int marks[4] = {0, -3, 2, 0};
  MARKONCE(1, marks, flag);
  EXPECT_EQ(flag, 1);
  MARKONCE(1, marks, flag);
  EXPECT_EQ(flag, -1);
  MARKONCE(2, marks, flag);  // a negative mark counts as unmarked
  EXPECT_EQ(flag, 1);
  MARKONCE(3, marks, flag);
  EXPECT_EQ(flag, -1);
  MARKONCE(0, marks, flag);
  EXPECT_EQ(flag, -1);
  EXPECT_EQ(marks[0], 1);
  EXPECT_EQ(marks[1], 1);
  EXPECT_EQ(marks[2], 2);

  IZERO(marks, 3);
  EXPECT_EQ(marks[0], 0);
  EXPECT_EQ(marks[2], 0);
  marks[3] = 9;
  IZERO(marks, 0);
  EXPECT_EQ(marks[3], 9);
}

TEST(KernelLists, HeapSort3CarriesBothArrays) {
  const std::vector<std::vector<float>> tables = {
      {3, 1, 2},
      {5, 5, 5, 5},
      {1, 2, 3, 4, 5, 6, 7},
      {7, 6, 5, 4, 3, 2, 1},
      {2, -1, 2, 0, -1, 9, 2, 0.5f},
      {42},
      {1e30f, -1e30f, 0, -0.0f, 3},
  };
  for (const auto& t : tables) {
    const int n = int(t.size());
    std::vector<float> keys = t;
    std::vector<int> a(t.size()), b(t.size());
    for (int i = 0; i < n; ++i) {
      a[std::size_t(i)] = 10 * (i + 1);
      b[std::size_t(i)] = -(i + 1);
    }
    HEAPSORT3(n, keys.data(), a.data(), b.data());
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << n;
    std::vector<float> want = t;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(keys, want);
    // Every key still has its own a and b.
    std::vector<bool> used(t.size());
    for (int i = 0; i < n; ++i) {
      int from = a[std::size_t(i)] / 10 - 1;
      ASSERT_GE(from, 0);
      ASSERT_LT(from, n);
      EXPECT_FALSE(used[std::size_t(from)]);
      used[std::size_t(from)] = true;
      EXPECT_EQ(t[std::size_t(from)], keys[std::size_t(i)]);
      EXPECT_EQ(b[std::size_t(i)], -(from + 1));
    }
  }
  float keys[] = {3, 1, 2};
  int a[] = {30, 10, 20}, b[] = {3, 1, 2};
  HEAPSORT3(3, keys, a, b);
  EXPECT_EQ(a[0], 10);
  EXPECT_EQ(a[1], 20);
  EXPECT_EQ(a[2], 30);
  // n below 2 changes nothing; the carried arrays may be left out.
  float one[] = {2, 1};
  HEAPSORT3(1, one, nullptr, nullptr);
  EXPECT_EQ(one[0], 2);
  HEAPSORT3(2, one, nullptr, nullptr);
  EXPECT_EQ(one[0], 1);
}

// ---------------------------------------------------------------------------
// Texts.

TEST(KernelText, UpcaseAndLowcase) {
  char t[] = "abc\xE1z{`\xC1mixed";
  UPCASE(1, 8, t);
  EXPECT_EQ(std::string(t), "ABCAZ{`Amixed");  // 0xE1 -> 'a' -> 'A'; 0xC1 -> 'A'
  char u[] = "Hello World";
  LOWCASE(2, 7, u);
  EXPECT_EQ(std::string(u), "Hello world");
  char v[] = "abcdef";
  UPCASE(4, 20, v, 5);  // never beyond the text's length
  EXPECT_EQ(std::string(v), "abcDEf");
  UPCASE(0, 2, v);  // positions start at 1
  EXPECT_EQ(std::string(v), "ABcDEf");
  UPCASE(5, 4, v);  // empty range
  EXPECT_EQ(std::string(v), "ABcDEf");
}

TEST(KernelText, IntToStr) {
  struct Case {
    int n, d;
    const char* want;
  } cases[] = {
      {42, 3, " 42"},
      {42, 8, "      42"},
      {42, 1, "2"},
      {-1234567, 8, "-1234567"},
      {-12345678, 8, "********"},
      {99999999, 8, "99999999"},
      {100000000, 8, "********"},
      {-2147483647 - 1, 4, "****"},
      {7, 10, "         7"},  // wider than 8: right-justified
  };
  for (const Case& c : cases) {
    char text[16];
    std::memset(text, '#', sizeof text);
    INTTOSTR(c.n, c.d, text);
    EXPECT_EQ(std::string(text, std::size_t(c.d)), c.want) << c.n << " " << c.d;
    EXPECT_EQ(text[c.d], '#') << "wrote past " << c.d;
  }
  char t[4] = {'#', '#', '#', '#'};
  INTTOSTR(5, 0, t);
  EXPECT_EQ(t[0], '#');
}

// ---------------------------------------------------------------------------
// Prompt table.

TEST(KernelPrompts, TableEntriesAndSharedNumbers) {
  int m = 0;
  GETMSGNO(1, m);
  EXPECT_EQ(m, 100516);
  GETMSGNO(245, m);
  EXPECT_EQ(m, 100786);
  GETMSGNO(141, m);
  EXPECT_EQ(m, 0);
  GETMSGNO(0, m);
  EXPECT_EQ(m, 0);
  GETMSGNO(246, m);
  EXPECT_EQ(m, 0);
  // Identical texts share one number, and only those.
  const std::pair<int, int> shared[] = {{10, 32}, {179, 230}, {193, 203}};
  for (auto [a, b] : shared) {
    EXPECT_EQ(MSGNOTAB[a], MSGNOTAB[b]);
    EXPECT_STREQ(PROMPTTXT[a], PROMPTTXT[b]);
  }
  int pairs = 0;
  for (int a = 1; a <= PROMPT_COUNT; ++a)
    for (int b = a + 1; b <= PROMPT_COUNT; ++b)
      if (MSGNOTAB[a] != 0 && MSGNOTAB[a] == MSGNOTAB[b]) ++pairs;
  EXPECT_EQ(pairs, 3);

  char text[PROMPT_LEN + 1] = {};
  GETPROMPT(56, text);
  EXPECT_EQ(std::string(text, PROMPT_LEN), "CR-CREATE NEW PART      ");
  GETPROMPT(13, text);
  EXPECT_EQ(std::string(text, PROMPT_LEN), " GEOMETRY BUILDER       ");
  GETPROMPT(138, text);
  EXPECT_EQ(std::string(text, PROMPT_LEN), std::string(24, ' '));
  GETPROMPT(1, text);
  EXPECT_EQ(std::string(text, PROMPT_LEN), "ENTER DATABASE FILE NAME");
  GETPROMPT(300, text);
  EXPECT_EQ(std::string(text, PROMPT_LEN), std::string(24, ' '));
  for (int k = 1; k <= PROMPT_COUNT; ++k) EXPECT_LE(std::strlen(PROMPTTXT[k]), 24u) << k;
}

TEST(KernelPrompts, CatalogueShowsEveryPromptInEnglish) {
  open_msg_catalogue();
  ASSERT_NE(MSGINDEX.file, nullptr);
  for (int k = 1; k <= PROMPT_COUNT; ++k) {
    int number = 0;
    GETMSGNO(k, number);
    if (number == 0) continue;
    char text[1024];
    ASSERT_GT(read_msg_entry(number, text), 0) << "message " << number << " of prompt " << k;
    std::string shown(text);
    shown = shown.substr(shown.find(':') + 1);
    std::string prompt(PROMPTTXT[k]);
    while (!prompt.empty() && prompt.back() == ' ') prompt.pop_back();
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    EXPECT_EQ(shown, prompt) << "prompt " << k;
  }
  close_msg_catalogue();
}

// ---------------------------------------------------------------------------
// Capacity check, normals, palette, attribute reset.

TEST(KernelChecks, ChkMdlRoomRefusesBeyondTheCapacities) {
  set_model_workspace_values();
  struct Case {
    int nodes, elems, status, msg;
  } cases[] = {
      {NODECAP, ELEMCAP, 0, 0},
      {0, 0, 0, 0},
      {NODECAP + 1, 0, -1, 100333},
      {0, ELEMCAP + 1, -1, 101924},
      {NODECAP + 1, ELEMCAP + 1, -1, 100333},  // the nodes are checked first
  };
  for (const Case& c : cases) {
    STOREMSG = 0;
    int status = 7;
    CHKMDLROOM(c.nodes, c.elems, status);
    EXPECT_EQ(status, c.status) << c.nodes << " " << c.elems;
    EXPECT_EQ(STOREMSG, c.msg) << c.nodes << " " << c.elems;
  }
}

TEST(KernelChecks, ElemNormal) {
  set_model_workspace_values();
  const float pts[4][3] = {{0, 0, 0}, {2, 0, 0}, {0, 3, 0}, {5, 5, 5}};
  for (int i = 0; i < 4; ++i) std::memcpy(NODXYZ[i + 1], pts[i], sizeof pts[i]);
  NNODE = 4;
  auto elem = [](int e, int a, int b, int c) {
    ELEMREC[e][2] = a;
    ELEMREC[e][3] = b;
    ELEMREC[e][4] = c;
  };
  elem(1, 1, 2, 3);
  elem(2, 1, 3, 2);  // reversed order
  elem(3, 1, 1, 1);  // coincident nodes
  elem(4, 1, 2, 0);  // a node index outside the table
  const float want[4][3] = {{0, 0, 1}, {0, 0, -1}, {0, 0, 1}, {0, 0, 1}};
  for (int e = 1; e <= 4; ++e) {
    ELNORM[e][0] = ELNORM[e][1] = ELNORM[e][2] = 9;
    ELEMNORMAL(NODXYZ, ELEMREC, e, 4);
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(ELNORM[e][k], want[e - 1][k]) << e << " " << k;
  }
  // A tiny but valid triangle: the product's length 2e-8 is below 3e-4.
  NODXYZ[2][0] = 1e-4f;
  NODXYZ[3][1] = 2e-4f;
  ELEMNORMAL(NODXYZ, ELEMREC, 2, 3);
  EXPECT_FLOAT_EQ(ELNORM[2][2], 1.0f);
}

TEST(KernelPalette, BaseColoursRainbowAndIndex) {
  INITPALETTE();
  const int base_int[16][3] = {
      {0, 0, 0},      {255, 0, 0},     {255, 157, 146}, {216, 83, 9},
      {210, 120, 0},  {124, 216, 131}, {50, 250, 0},    {1, 175, 79},
      {84, 222, 255}, {77, 174, 255},  {54, 59, 200},   {150, 50, 255},
      {255, 90, 148}, {220, 0, 210},   {150, 147, 143}, {255, 255, 255}};
  for (int k = 1; k <= 16; ++k)
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(PALRGBI[0][k][j], base_int[k - 1][j]) << k;
      EXPECT_EQ(PALRGBI[1][k][j], base_int[k - 1][j]) << k;
      // The float table agrees with the integer one to its four places,
      // except that it gives the green of entry 7 (250) as full 1.
      float slack = k == 7 && j == 1 ? 5.0f : 1.0f;
      EXPECT_NEAR(PALRGB[k][j] * 255.0f, float(base_int[k - 1][j]), slack) << k << " " << j;
    }
  EXPECT_FLOAT_EQ(PALRGB[3][1], 0.6157f);
  EXPECT_FLOAT_EQ(PALRGB[8][1], 0.68627f);
  // Rainbow: red to yellow, yellow to green, green to cyan, cyan to blue.
  struct Entry {
    int k;
    float r, g, b;
  } ramp[] = {
      {17, 1, 0, 0},          {18, 1, 4 / 255.f, 0},  {80, 1, 252 / 255.f, 0},
      {81, 1, 1, 0},          {142, 11 / 255.f, 1, 0}, {143, 0, 1, 0},
      {206, 0, 1, 252 / 255.f}, {207, 0, 1, 1},       {256, 0, 59 / 255.f, 1},
  };
  for (const Entry& e : ramp) {
    EXPECT_FLOAT_EQ(PALRGB[e.k][0], e.r) << e.k;
    EXPECT_FLOAT_EQ(PALRGB[e.k][1], e.g) << e.k;
    EXPECT_FLOAT_EQ(PALRGB[e.k][2], e.b) << e.k;
  }
  for (int k = 1; k <= 256; ++k)
    for (int j = 0; j < 3; ++j) {
      EXPECT_GE(PALRGB[k][j], 0.0f) << k;
      EXPECT_LE(PALRGB[k][j], 1.0f) << k;
    }
  EXPECT_EQ(PALIDX[0], 1);
  EXPECT_EQ(PALIDX[128], 129);
  EXPECT_EQ(PALIDX[256], 257);
}

TEST(KernelChecks, ResetGattrForgetsThePreviousColours) {
  for (int e : {1540, 1541, 1542, 1543, 1547, 1548, 1549}) GATTR[e] = 5;
  RESETGATTR();
  for (int e : {1541, 1542, 1543, 1548}) EXPECT_EQ(GATTR[e], -1) << e;
  for (int e : {1540, 1547, 1549}) EXPECT_EQ(GATTR[e], 5) << e;
}

// ---------------------------------------------------------------------------
// Arrows and labels.

TEST(KernelDrawing, ArrowHeadGeometry) {
  const float s[3] = {0, 0, 0}, e[3] = {10, 0, 0}, zs[3] = {0, 0, 1};
  float out[5][3];
  segment_arrow_points(s, e, 3.0f, zs, out);
  const float want[5][3] = {{0, 0, 0}, {10, 0, 0}, {7, -1, 0}, {7, 1, 0}, {10, 0, 0}};
  for (int i = 0; i < 5; ++i)
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(out[i][k], want[i][k], 1e-5f) << i << " " << k;
  // Seen end-on: the head collapses onto its axis instead of failing.
  const float up[3] = {0, 0, 4};
  segment_arrow_points(s, up, 1.0f, zs, out);
  EXPECT_NEAR(out[2][2], 3.0f, 1e-5f);
  EXPECT_NEAR(out[3][2], 3.0f, 1e-5f);
  // Head length: 11.2 pixels of the view window's width.
  VIEWWIN[0] = 0;
  VIEWWIN[1] = 1000;
  VIEWPIX[0] = 500;
  EXPECT_FLOAT_EQ(arrow_head_length(), 1000.0f * 56 / 500 / 5);
  VIEWPIX[0] = 0;
  EXPECT_EQ(arrow_head_length(), 0.0f);
}

TEST(KernelDrawing, NumberLabelsOnlyInsideTheView) {
  VIEWWIN[0] = -10;
  VIEWWIN[1] = 10;
  VIEWWIN[2] = -5;
  VIEWWIN[3] = 5;
  EXPECT_TRUE(label_in_view(10, -5));  // bounds included
  EXPECT_TRUE(label_in_view(0, 0));
  EXPECT_FALSE(label_in_view(10.01f, 0));
  EXPECT_FALSE(label_in_view(0, -5.01f));
  char text[10];
  format_num_label(42, text);
  EXPECT_STREQ(text, "       42");
  format_num_label(-123456789, text);
  EXPECT_STREQ(text, "*********");  // too wide: never a cut number
  format_num_label(-12345678, text);
  EXPECT_STREQ(text, "-12345678");
}

TEST(KernelText, PrintLineWritesOneTrimmedLine) {
  testing::internal::CaptureStdout();
  PRINTLINE("HELLO   ", 8);
  PRINTLINE("A B");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "HELLO\nA B\n");
}

}  // namespace
