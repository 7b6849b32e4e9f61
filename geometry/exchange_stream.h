// The line-data exchange file (.lin): named parts, polylines and trimmed
// B-spline surfaces as text, with the stream that reads and writes it and
// the records items are read into and written from.
//
// Format, as the CAD translators and the IGES conversion write it:
//   KRYD DATA (LARGE FORMAT)              header (optional on reading)
//   PART name
//   LINE%8u                               then one "%20.10E" x 3 line per point
//   SURF%8u                               then
//     "%5d%5d%5d%6d"       1, trimmed flag, L loop records, 0
//     "%5d%5d%5d%5d%5d"    ncp_u-1, ncp_v-1, deg_u, deg_v, type (1..4, +10 rational)
//     knots u, knots v, weights (rational): 3 values per line, each list on
//       new lines, read by column (20 wide; 10 in the normal format)
//     control points, u fastest, one per line
//     u range line, v range line
//     L LINE records: outer loop and inner loops in model space, then the
//       outer loop (when present) and the inner loops in parameter space
#pragma once

#include <cstdint>
#include <cstdio>

enum { LIN_NONE = -1, LIN_DATA = 0, LIN_PART = 1, LIN_LINE = 2, LIN_SURF = 3 };

struct LinStream {
  std::FILE* file;
  int mode;      // 0 reading, 1 writing
  int format;    // 0 no header, 1 normal format, 2 large format
  int rec_kind;  // LIN_ kind of the current line
  int line_no;   // last LINE number written
  int surf_no;   // last SURF number written
  char line_buf[84];
  int pushed_back;  // 1: the current line is delivered again
  char* rbuf;       // reading: the block of the file in hand
  int rlen, rpos;   // its bytes and the next one to deliver
  int failed_kind;  // LIN_ kind of the last item that could not be read
};

struct ExchPointList {
  int count;
  double* pts;  // count x (x, y, z)
};

struct ExchLoop {
  int count;
  double* pts;  // count x (x, y, z), model space
  double* uv;   // count x (u, v), or null
};

constexpr std::uint32_t EXCH_CLOSED_U = 1u;
constexpr std::uint32_t EXCH_CLOSED_V = 2u;
constexpr std::uint32_t EXCH_RATIONAL = 4u;
constexpr std::uint32_t EXCH_WRAP_U = 8u;
constexpr std::uint32_t EXCH_WRAP_V = 16u;

struct ExchSurface {
  std::uint32_t flags;
  int deg_u, deg_v;
  int ncp_u, ncp_v;
  double* knots_u;   // ncp_u + deg_u + 1
  double* knots_v;   // ncp_v + deg_v + 1
  double* ctrl_pts;  // ncp_u * ncp_v points, (iu, iv) at iu + iv * ncp_u
  double* weights;   // same order; rational surfaces only
  double u_min, u_max, v_min, v_max;
};

struct ExchTrimSurface {
  int trimmed;  // 1 when more than one loop record belongs to it
  ExchSurface* surf;
  ExchLoop* outer;
  int n_inner;
  ExchLoop** inner;
};

// Item types of read_lin_item and write_lin_item.
enum { LIN_ITEM_PART = 1, LIN_ITEM_LINE = 2, LIN_ITEM_SURF = 3 };

// mode 0 reading, 1 writing (the header line is written). Null for another
// mode, a file that cannot be opened, no memory or (reading) a file without
// a non-blank line.
LinStream* open_lin_stream(const char* path, int mode);
// Closes the file and frees the stream (null accepted): 0, or -1 when
// buffered output could not be written.
int close_lin_stream(LinStream* s);
// The next item: 1 part (out = name, at most 8 characters, malloc'd), 2
// line (ExchPointList*), 3 surface (ExchTrimSurface*); 0 when the item
// cannot be read (reading may go on) or out is null; -1 at the end of the
// file or when the stream is not reading. out is null unless an item is
// returned; the caller frees it. After a 0, failed_kind tells whether a
// LINE (without points) or a SURF could not be read.
int read_lin_item(LinStream* s, void** out);
// 1 written, 0 refused (stream not writing, null item, unknown type). A
// surface without its surface or outer loop writes nothing and gives 1.
int write_lin_item(LinStream* s, const void* item, int type);

ExchPointList* create_exch_pts(int n);
void free_exch_pts(ExchPointList* list);
ExchLoop* create_exch_loop(int n, int with_uv);
void free_exch_loop(ExchLoop* loop);
// All arrays sized as above, range 0..1, flags EXCH_RATIONAL when rational;
// a record without arrays for a negative degree or a count below 1; null
// when memory is exhausted.
ExchSurface* create_exch_surface(int deg_u, int deg_v, int ncp_u, int ncp_v, int rational);
int check_exch_surface(const ExchSurface* s);
void free_exch_surface(ExchSurface* s);
ExchTrimSurface* create_exch_trim_surface();
void free_exch_trim_surface(ExchTrimSurface* t);
