// Hardcopy of the view: the printer settings and their file, the print
// command, the capture of the view into an image buffer, the PostScript
// and EPS pages (raster and vector) and the GIF and JPEG pictures.
#pragma once

#include <cstdio>

struct HardcopySettings {
  int PSLevel;
  char PrinterName[1024];
  char FileName[1024];
  int FileFormat;  // 0 PS, 1 EPS, 2 GIF, 3 JPEG, 4 3-D viewer file
  int PortNumber;
  int SelectRegion;
  int ImageX, ImageY, ImageWidth, ImageHeight;
  int RegionX, RegionY, RegionWidth, RegionHeight;
  int ColorType;    // 0 colour, 1 grey, 2 black and white
  int Orientation;  // 1 portrait, 0 landscape
  int PaperCut;     // 0 Letter .. 5 B5, 6 user defined
  int PaperLengthUnit;  // 0 inch, 1 mm
  float PaperWidth, PaperHeight;  // inches
  float PaperMargin;              // inches
  int NumberOfCopies;
  int ReverseVideo;
  int ShowBoundingBox;
  int ShowFileName;
  int ShowQvxKryd;
  int ShowTimeStamp;
  int PrintToFile;
  int ASCII85Encode;
  int RunLengthEncode;
  int Bind;  // 0 none, 1 top, 2 left
  int reserved[2];
};

extern HardcopySettings* HCSET;

// ---- Settings and the print command ----
int create_hardcopy_settings();
int read_hardcopy_defaults(HardcopySettings* settings, const char* path);
int load_hardcopy_defaults(HardcopySettings* settings);
int load_product_hardcopy_defaults(HardcopySettings* settings);
int write_hardcopy_defaults(const HardcopySettings* settings);
void parse_paper_cut(const char* text, HardcopySettings* settings);
void copy_hardcopy_settings(HardcopySettings* destination, const HardcopySettings* source);
void print_view(const char* file_name, int ignored, int region_width, int region_height);
void print_view_cmd();
// The defaults of the record (printer name from PRINTER, else LPDEST).
void reset_hardcopy_settings(HardcopySettings* settings);

// ---- PostScript page frame ----
extern std::FILE* PSFILE;
extern float PAGEBOX[4];  // width, left, bottom, height in points
// Opens the page file and writes header, prolog and frame; the path comes
// back in `path` (1024 bytes). 0 when the file cannot be created.
int open_ps_page(int version, int release, char* path);
void close_ps_page(std::FILE* file);
const char* first_word(const char* text, char* word, int size);
void trim_value_text(const char* text, char* out, int size);

// ---- View image capture ----
struct ViewAttributes {
  int x, y, width, height, bits_per_pixel;
};
extern unsigned char* IMAGEBUF;
extern int BGRANGE[6];  // red low, high, green low, high, blue low, high
extern int* VIEWPIXELS;  // captured view pixels (capture_view_pixels)
extern int VIEWPIXELSW, VIEWPIXELSH;
int get_view_attributes(ViewAttributes* record);
int get_view_pixel(const int* image, int x, int y);
int create_view_image(const ViewAttributes& attributes);
// Captures the view pixels into VIEWPIXELS; 0 without a view.
int grab_view_pixels();
void release_view_pixels();
void set_background_ranges();
void set_mark_pixels();
void capture_rgb();
void capture_grey();
void capture_bw();
void crop_to_region(int bytes_per_pixel);
void free_image_buffers();
// View attributes, image rectangle and IMAGEBUF of `bytes` a pixel; 0 after
// the failure message.
int prepare_view_image(int bytes_per_pixel);

// ---- PostScript pages ----
void print_ps_colour();
void print_ps_grey();
void print_ps_bw();
void write_ps_image_level1(std::FILE* file, int bits);
void write_ps_image_level2(std::FILE* file);
void write_ps_image_data(long count, std::FILE* file);
long rle_encode_image(long count);
void write_ascii85(long count, std::FILE* file);
void get_print_file_label(char* buffer);
void ps_page_hook();
// Encoders on plain buffers (the image writers use them on IMAGEBUF).
long rle_encode(const unsigned char* in, long count, unsigned char* out);
void ascii85_write(const unsigned char* data, long count, std::FILE* file);

// ---- Vector page ----
extern const float PSPALETTE[16][3];
void print_ps_vector(const char* path);
void write_ps_vector_page();
void project_to_page(const float* p, float& x, float& y);
void write_ps_faces(int mode);

// ---- Pictures ----
int write_view_gif(int use_captured_size);
int write_view_jpeg(int use_captured_size);
int write_gif_file(const char* path, const unsigned char* picture, int type, int width, int height,
                   unsigned char* red, unsigned char* green, unsigned char* blue, int colours);
unsigned char* Conv24to8(const unsigned char* picture, int width, int height, unsigned char* red,
                         unsigned char* green, unsigned char* blue, int& colours);
int write_jpeg_rgb(std::FILE* file, int quality);
void report_snapshot_error(const char* text);
