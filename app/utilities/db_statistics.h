// The database statistics dialog ("uti_databasestatistics.dlg"): a
// read-only page of the counts DBSTATCMD hands over, with the tool roles
// that are defined and the number of extra tools. It derives from
// DialogForm, so this header brings in FLTK; only dialog code and its tests
// include it. The kernel reaches it through show_db_statistics
// (base/questions.h).
#pragma once

#include "app/dialog_builder.h"

class Fl_Widget;

constexpr int DBSTAT_GROUPS = 7;
// Labels per group: geometry, model, element kinds, shells, solids, tool
// roles and the two single figures.
inline constexpr int DBSTAT_GROUP_SIZES[DBSTAT_GROUPS] = {8, 9, 8, 2, 3, 5, 2};

class DbStatisticsDialog : public DialogForm {
 public:
  DbStatisticsDialog(const char* name, int x, int y);
  // Gives the keyboard focus back to the view and destroys the form.
  ~DbStatisticsDialog() override;
  // Hook for a page that shows more; nothing here.
  virtual void after_fill() {}

  int group_size[DBSTAT_GROUPS] = {8, 9, 8, 2, 3, 5, 2};
  // The bound labels of each group, in the order of their counts; the
  // role group holds the four role labels and the tool figure.
  Fl_Widget* labels[DBSTAT_GROUPS][9] = {};
  Fl_Widget* ok = nullptr;
};

// The dialog while show_db_statistics runs it; null otherwise.
extern DbStatisticsDialog* DBSTATDLG;

// Writes the counts into the labels ("%d"; each label keeps its own copy),
// the role flags ("Defined" when a part has role 1..4, else "Not Defined")
// and the tools beyond four (at least 0).
void fill_db_statistics(DbStatisticsDialog* d, const int* geometry, const int* model,
                        const int* kinds, const int* shells, const int* solids, const int* first,
                        const int* second);
