// Raster PostScript and EPS pages of the view: the image in colour, grey
// or black and white, level 1 hex or level 2 with ASCII85 and run-length
// encoding.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/messages.h"
#include "base/session.h"
#include "graphics/hardcopy/hardcopy.h"
#include "graphics/primitives.h"
#include "post/results_display.h"

namespace {

void write_hex(const unsigned char* data, long count, std::FILE* f) {
  static const char digits[] = "0123456789ABCDEF";
  for (long i = 0; i < count; ++i) {
    if (i % 40 == 0) std::fputc('\n', f);
    std::fputc(digits[data[i] >> 4], f);
    std::fputc(digits[data[i] & 15], f);
  }
}

// One page: `bpp` bytes a pixel, the capture routine, the message.
void raster_page(int bpp, void (*capture)(), int message, bool open_first) {
  if (!HCSET) return;
  HardcopySettings& s = *HCSET;
  char path[1024] = "";
  ViewAttributes a{};
  if (open_first && !open_ps_page(5, 6, path)) return;
  if (!get_view_attributes(&a)) {
    print_msg(100041, "");
  } else if (!create_view_image(a)) {
    print_msg(100044, "");
  } else if (!open_first && !open_ps_page(5, 6, path)) {
    return;
  } else {
    free_image_buffers();
    IMAGEBUF = static_cast<unsigned char*>(std::malloc(size_t(s.ImageWidth) * s.ImageHeight * bpp));
    if (!IMAGEBUF) {
      print_msg(100040, "");
    } else {
      std::fprintf(PSFILE, "gs %.3f %.3f translate\n", PAGEBOX[1] + 1, PAGEBOX[2] + PAGEBOX[3] - 1);
      std::fprintf(PSFILE, "%.3f %.3f scale\n", PAGEBOX[0] - 2, PAGEBOX[3] - 2);
      capture();
      crop_to_region(bpp);
      if (s.PSLevel == 1)
        write_ps_image_level1(PSFILE, 8);
      else
        write_ps_image_level2(PSFILE);
      write_ps_image_data(long(s.ImageWidth) * s.ImageHeight * bpp, PSFILE);
      std::fputs("\ngr\n", PSFILE);
    }
  }
  if (PSFILE) {
    ps_page_hook();
    close_ps_page(PSFILE);
    std::fclose(PSFILE);
    PSFILE = nullptr;
    print_msg(message, path);
  }
  free_image_buffers();
}

}  // namespace

void print_ps_colour() { raster_page(3, capture_rgb, 100049, false); }
void print_ps_grey() { raster_page(1, capture_grey, 100061, true); }

void print_ps_bw() {
  if (RESULTCOMPONENT != 0 && RESULTVALUECOUNT == 0 && ISHADE[0] == 0 && HCSET && HCSET->ReverseVideo) {
    char path[1024];
    std::snprintf(path, sizeof path, "%s", HCSET->FileName);
    print_ps_vector(path);
    return;
  }
  raster_page(1, capture_bw, 100049, true);
}

void write_ps_image_level1(std::FILE* f, int bits) {
  const HardcopySettings& s = *HCSET;
  const int w = s.ImageWidth, h = s.ImageHeight;
  std::fprintf(f, "\n/imagedata_proc %d string def", w < h ? w : h);
  std::fprintf(f, "\n%d %d %d", w, h, bits);
  std::fprintf(f, "\n[%d 0 0 -%d 0 0]", w, h);
  if (s.ColorType != 0)
    std::fputs("\n{currentfile imagedata_proc readhexstring pop}\nimage", f);
  else
    std::fputs("\nconvertimage12rgb", f);
}

void write_ps_image_level2(std::FILE* f) {
  const HardcopySettings& s = *HCSET;
  const bool colour = s.ColorType == 0;
  std::fputs(colour ? "\n/DeviceRGB setcolorspace\n<<" : "\n/DeviceGray setcolorspace\n<<", f);
  std::fputs("\n\t/ImageType\t\t1", f);
  std::fprintf(f, "\n\t/Width\t\t\t%d", s.ImageWidth);
  std::fprintf(f, "\n\t/Height\t\t\t%d", s.ImageHeight);
  std::fprintf(f, "\n\t/BitsPerComponent\t%d", 8);
  std::fputs(colour ? "\n\t/Decode\t\t\t[0 1 0 1 0 1]" : "\n\t/Decode\t\t\t[0 1]", f);
  std::fprintf(f, "\n\t/ImageMatrix\t\t[%d 0 0 -%d 0 0]", s.ImageWidth, s.ImageHeight);
  std::fputs("\n\t/DataSource currentfile\n", f);
  if (s.RunLengthEncode)
    std::fputs(" /ASCII85Decode filter /RunLengthDecode filter", f);
  else if (s.ASCII85Encode)
    std::fputs(" /ASCII85Decode filter", f);
  else
    std::fputs(" /ASCIIHexDecode filter", f);
  std::fputs("\n>>\nimage", f);
}

void write_ps_image_data(long count, std::FILE* f) {
  const HardcopySettings& s = *HCSET;
  if (s.PSLevel == 1) {
    write_hex(IMAGEBUF, count, f);
  } else if (s.RunLengthEncode) {
    const long n = rle_encode_image(count);
    if (n > 0) write_ascii85(n, f);
  } else if (s.ASCII85Encode) {
    write_ascii85(count, f);
  } else {
    write_hex(IMAGEBUF, count, f);
    std::fputs("\n>", f);
  }
}

long rle_encode(const unsigned char* in, long count, unsigned char* out) {
  long i = 0, o = 0;
  while (i < count) {
    if (i + 1 < count && in[i + 1] == in[i]) {
      long n = 1;
      while (i + n < count && in[i + n] == in[i] && n < 128) ++n;
      out[o++] = static_cast<unsigned char>(257 - n);
      out[o++] = in[i];
      i += n;
    } else {
      long n = 0;
      // Up to and including the first byte that equals its successor.
      while (i + n < count && n < 128) {
        ++n;
        if (i + n < count && in[i + n] == in[i + n - 1]) break;
      }
      out[o++] = static_cast<unsigned char>(n - 1);
      std::memcpy(out + o, in + i, size_t(n));
      o += n;
      i += n;
    }
  }
  out[o++] = 128;
  return o;
}

long rle_encode_image(long count) {
  auto* out = static_cast<unsigned char*>(std::malloc(size_t(2 * count + 2)));
  if (!out) {
    print_msg(100040, "");
    return 0;
  }
  const long n = rle_encode(IMAGEBUF, count, out);
  std::free(IMAGEBUF);
  IMAGEBUF = out;
  return n;
}

void ascii85_write(const unsigned char* data, long count, std::FILE* f) {
  long group = 0;
  for (long i = 0; i < count; i += 4, ++group) {
    if (group % 16 == 0) std::fputc('\n', f);
    const long n = count - i < 4 ? count - i : 4;
    unsigned long v = 0;
    for (int k = 0; k < 4; ++k) v = (v << 8) | (k < n ? data[i + k] : 0);
    if (n == 4 && v == 0) {
      std::fputc('z', f);
      continue;
    }
    char c[5];
    for (int k = 4; k >= 0; --k) {
      c[k] = char('!' + v % 85);
      v /= 85;
    }
    std::fwrite(c, 1, size_t(n + 1), f);
  }
  std::fputs("\n~>", f);
}

void write_ascii85(long count, std::FILE* f) { ascii85_write(IMAGEBUF, count, f); }

void get_print_file_label(char* buffer) {
  char cwd[1024] = "";
  get_cwd_short(cwd, sizeof cwd);
  char db[1024];
  trim_value_text(DBPATH, db, sizeof db);
  const char* slash = std::strrchr(db, '/');
  const char* last = slash ? slash + 1 : db;
  std::string label = std::string(cwd) + "/" + last;
  std::snprintf(buffer, 1024, "%s", label.c_str());
}

void ps_page_hook() {}
