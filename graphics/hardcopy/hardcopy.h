// Hardcopy of the view: the printer settings and their file, the print
// command, the capture of the view into an image buffer, the PostScript
// and EPS pages (raster and vector) and the GIF and JPEG pictures.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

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
// The interactive region of the view (y from the top) into the settings:
// the user drags a rectangle until he accepts it; 0 when he cancels.
int pick_print_region(HardcopySettings& settings);
// Width and length in inches of paper type 0 (Letter) to 5 (B5); 0 for
// any other type.
int paper_size(int type, float& width, float& length);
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

// ---- Bitmaps of the view ----
// A packed 24-bit DIB: the 40-byte information header and the rows, bottom
// row first, blue, green, red, each row padded to 4 bytes; one block that
// the caller frees with std::free.
int dib_stride(int width);
unsigned char* new_dib24(int width, int height);  // zero-filled; null for no pixels
int dib_width(const unsigned char* dib);
int dib_height(const unsigned char* dib);
unsigned char* dib_bits(unsigned char* dib);
long dib_size(const unsigned char* dib);  // header, colour table and rows
// The print region of the settings (kept inside the view), drawn afresh.
unsigned char* read_view_region_dib();
// A new DIB turned a quarter clockwise.
unsigned char* rotate_dib_90(const unsigned char* dib);
// Pure black becomes white and pure white black.
void reverse_dib_video(unsigned char* dib);
// The same on 4-byte pixels; the fourth byte becomes 0.
void swap_black_white_pixels(unsigned char* pixels, int width, int height);
// The region for the page: turned for landscape, reverse video applied.
unsigned char* capture_print_image();
// A BMP file of the DIB: 1 written, 0 the file could not be written.
int write_bitmap_file(const unsigned char* dib, const char* name);
// The whole view as "Pixel.bmp" in the working folder.
int save_view_pixels_bmp();

// ---- Printing on a printer queue ----
// The paper type that File Print gives the printer: the paper of the
// settings as they were read at start, then the one last chosen or shown
// in the print setup dialog (0 Letter .. 5 B5, 6 user defined).
extern int PRINTPAPERTYPE;
constexpr int MAXPRINTERS = 22;
// The printer of one print: a device of fixed resolution in the page's
// orientation.
struct PrinterDevice {
  char printer[1024];
  int paper_code;  // 0 user defined
  char form[32];
  char media[64];  // the queue's media name
  float width_in, length_in;  // the sheet
  int orientation;  // 1 portrait, 2 landscape
  int copies;
  int horzres, vertres;  // device pixels
};
// Where the picture goes on a device of horzres x vertres pixels.
struct PrintPageLayout {
  float d;  // 1, or 0.13333334 on a device under 1000 pixels wide
  int margin, font_height, char_width, frame_width;
  double scale;
  int x, y, width, height;
};
PrintPageLayout layout_print_page(int horzres, int vertres, int source_width, int source_height);
// Starts args[0] (found on PATH) with args as its argument vector, no
// shell; its output into `output` when given. The exit status, or -1 when
// it could not be started or did not end normally.
int run_program(const std::vector<std::string>& args, std::string* output);
// The installed queues (lpstat -e), at most MAXPRINTERS; 0 and message
// 100152 when there is none.
int list_printers(char (*names)[80], int& count);
// Paper code and form name (32 bytes) of PRINTPAPERTYPE.
int paper_form(int* code, char* form);
int open_printer_dc(PrinterDevice& device);
// The page of the DIB as PostScript into `file`.
int draw_print_page(std::FILE* file, const PrinterDevice& device, unsigned char* dib);
// The page handed to the queue with lp; 1 when lp took it.
int print_dib(const PrinterDevice& device, unsigned char* dib);
int select_print_region();
// File Print without print-to-file.
void print_to_printer();
