// What the two file chooser styles share: the filter string and its
// patterns, the listing of a folder (folders, then the files of each
// pattern, in case-insensitive numeric order), going up, the folder
// history, the test of a typed name and its completion, and the state of
// one run (mode, types, folder, result). The windows live in app/; this
// module knows no toolkit. It also holds the wildcard lister that empties
// this run's scratch folder at start-up.
#pragma once

#include <string>
#include <vector>

// The type last accepted in a chooser, counted over the items of the type
// list (dividers not counted); 0 at start.
extern int FILTERIDX;

// Chooser modes: 1 open, 2 save, 3 import, 4 export; any other value a plain
// choice. Results of a run: 1 accepted, 2 accepted through Import, -1
// cancelled.
constexpr int CHOOSER_OPEN = 1, CHOOSER_SAVE = 2, CHOOSER_IMPORT = 3, CHOOSER_EXPORT = 4;
constexpr int CHOOSER_ACCEPTED = 1, CHOOSER_IMPORTED = 2, CHOOSER_CANCELLED = -1;

constexpr char MSG_INVALID_FILE[] = "Invalide File Name!";
constexpr char MSG_INVALID_DIR[] = "Invalide Directory Name!";

// The entries of a filter string, dividers ("[---]") included; no string or
// an empty one gives the single entry "*.*".
std::vector<std::string> split_filter_string(const char* filter);
// The items of the type list: the entries that are not dividers, each with
// a flag telling whether a divider follows it.
struct FilterItem {
  std::string text;
  bool divider_after;
};
std::vector<FilterItem> filter_items(const std::vector<std::string>& entries);
// ".dat" from "*.dat", ".*" from "*.*", "dynain" from "*dynain*": at most
// 10 patterns of at most 23 characters.
std::vector<std::string> parse_filter_patterns(const char* entry);
// True when `name` in `folder` (ending in '/') belongs to `pattern`.
bool match_file_pattern(const char* folder, const char* name, const char* pattern);

// The order of the listing: pieces of digits by value, other characters by
// their lower-case codes. Negative, 0 or positive.
int compare_listed_names(const char* a, const char* b);
// The entries of `folder` in that order, folders marked with a trailing
// '/' ("./" and "../" included); false when it cannot be listed.
bool list_folder_entries(const std::string& folder, std::vector<std::string>& entries);

// One listing: the sub-folders, the files of each pattern, the total and
// the width of the widest name (+ 12, as measured by `width`).
struct ChooserListing {
  std::vector<std::string> folders;
  std::vector<std::vector<std::string>> files;  // one list per pattern
  int total = 0;
  int widest = 0;
};
// Text width of a name in the listing's font; none gives 0.
using NameWidthFn = int (*)(const char* name);
void scan_chooser_folder(const std::string& folder, const std::vector<std::string>& patterns,
                         ChooserListing& listing, NameWidthFn width = nullptr);
// True when some listed file is exactly `name`.
bool listing_has_file(const ChooserListing& listing, const std::string& name);

// False when the folder has no parent; else `folder` becomes its parent.
bool go_up_folder(std::string& folder);

// The folders visited, the current one last.
struct FolderHistory {
  std::vector<std::string> items;
};
void push_folder_history(FolderHistory& history, const std::string& folder);
// True when the current element has one before it.
bool can_go_back(const FolderHistory& history);
// Drops the current element; the one before it (returned) becomes current.
std::string go_back_folder(FolderHistory& history);

// A copy without leading and trailing blanks, '\' turned into '/'; false
// (nothing) for an empty field.
bool trim_typed_name(const char* text, std::string& out);
// -1 rejected (`message` set to the text to show, or null when none is
// shown), 0 a file name (in `result`), 1 a folder (an absolute path ending
// in '/', in `result`). `unix_style` adds the test of a name typed with the
// current folder in front.
int check_typed_name(const std::string& text, const std::string& folder,
                     const ChooserListing& listing, bool unix_style, std::string& result,
                     const char** message);
// Save-type modes (2, 4, -1): a name that holds none of the patterns gets
// the first one appended ("part1" with "*.cur" becomes "part1.cur").
void complete_file_name(std::string& name, const std::vector<std::string>& patterns);
// True for the modes whose accepted name is completed.
inline bool chooser_completes_name(int mode) { return mode == 2 || mode == 4 || mode == -1; }
// True for the modes that accept only listed names.
inline bool chooser_needs_listed(int mode) { return mode == 1 || mode == 3; }

// Absolute form of `folder` ("\" as "/", a trailing '/'), or of the working
// folder when it names no existing folder.
std::string chooser_start_folder(const char* folder);
bool is_folder(const std::string& path);

// Deletes every file of this run's scratch folder (never a file of another
// running copy); folders are left alone.
void clear_scratch_dir();
// The files (no folders) of `folder` whose names match the wildcard
// `pattern`, in listing order.
std::vector<std::string> list_matching_files(const char* folder, const char* pattern);
// Case-insensitive wildcard match with '*' (at most 10 pieces).
bool match_wildcard(const char* name, const char* pattern);

// One chooser run, whatever its style: what the windows show and what the
// run hands back.
struct ChooserState {
  int mode = 0;
  std::vector<std::string> entries;  // of the filter string
  std::vector<FilterItem> items;     // the type list
  int type = 0;                      // current item
  bool all_files = false;            // import mode: every file, whatever the type
  std::string folder;                // current folder, ending in '/'
  FolderHistory history;
  ChooserListing listing;
  int result = 0;    // 0 while running, then 1, 2 or -1
  std::string name;  // accepted file name, without folder
};
// Fills the entries and items of `filter`, takes FILTERIDX as the current
// type (after setting it to 0 when there is no such item) and starts the
// history with `start_folder` (already absolute).
void init_chooser_state(ChooserState& s, int mode, const char* filter,
                        const std::string& start_folder);
// The patterns of the current type (".*" alone while the all-files box is
// ticked in import mode).
std::vector<std::string> chooser_patterns(const ChooserState& s);
// Lists the current folder with the current patterns.
void rescan_chooser(ChooserState& s, NameWidthFn width = nullptr);
// Makes `path` the current folder and appends it to the history.
void enter_chooser_folder(ChooserState& s, const std::string& path);

// What pressing the accept button (or Import) did.
enum class AcceptAction {
  NOTHING,         // Import with an empty field
  STAY,            // rejected; `message` tells why when set
  FOLDER,          // the name was a folder: it is now current, list again
  CLOSED,          // result and name set (1 or -1): hide the window
  IMPORTED,        // result 2 and name set: clear the field, keep the window
};
// The accept step of either style for the text of the name field.
AcceptAction accept_chooser_name(ChooserState& s, const char* field, bool from_import,
                                 bool unix_style, const char** message);
