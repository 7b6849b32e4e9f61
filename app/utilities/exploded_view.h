// The exploded view: every part, or every tool, drawn pushed away from the
// model centre by an explode factor, so that nested parts become visible.
//
// ExplodedView holds the geometry: a box and centre for the whole model
// (box 0), each part (boxes 1..part count) and each tool (the boxes after
// them), the offset of a part for the current factor, the enlarged depth
// range of the view, and picks of nodes and elements at their exploded
// positions. The drawing of the model translates each part's structure by
// exploded_part_offset (base/view.h) while exploded_view_active answers 1.
//
// ExplodeController is the View menu's Explode command: the geometry and
// its dialog ("exploded_view.dlg"); it lives for one run of explode_command.
#pragma once

class Fl_Widget;
struct DialogLayout;

// The offset of a part that is not moved (a part without a box).
constexpr float EXPLODE_NO_OFFSET = 100000.0f;

struct ExplodeBox {
  int index;
  float centre[3];
  float max[3];  // starts at -100000
  float min[3];  // starts at 100000
};

class ExplodedView {
 public:
  // init_exploded_view: the boxes of the model as it is now, and the view's
  // depth range saved.
  ExplodedView();
  // Writes the saved depth range back into VIEWZNF.
  virtual ~ExplodedView();
  ExplodedView(const ExplodedView&) = delete;
  ExplodedView& operator=(const ExplodedView&) = delete;

  int single_owner = 0;           // 1: no part belongs to more than one tool
  int* tool_of_part = nullptr;    // [part count + 1]: 1-based tool, 0 none
  float saved_far = 0, saved_near = 0;
  int part_count = 0;             // NPART at construction (0: empty object)
  int tool_count = 0;             // NTOOL at construction
  int mode = 0;                   // 0 by part, 1 by tool
  float factor = 0;
  ExplodeBox* boxes = nullptr;    // part count + tool count + 1 entries
  int box_count = 0;
};

void init_exploded_view(ExplodedView& v);
// part count + tool count + 1 boxes, numbered, empty; mode and factor 0.
// 0 when the boxes cannot be allocated.
int reset_explode_boxes(ExplodedView& v);
void collect_part_boxes(ExplodedView& v);
void compute_explode_centres(ExplodedView& v);
// The offset of part n (1..part count) for the current mode and factor:
// (box centre - model centre) x factor; EXPLODE_NO_OFFSET on every axis
// for a part without a box (outside the model, or without a tool in mode 1).
void explode_offset(const ExplodedView& v, int n, float& dx, float& dy, float& dz);
// VIEWZNF = the saved range x (factor + 1), the multiplier at most 2.
void scale_view_for_explode(const ExplodedView& v);
// The pickable node whose exploded position lies nearest to the view pixel
// (px, py) (y from the top) on the screen, and that position; 0 for none.
int pick_exploded_node(const ExplodedView& v, float px, float py, float* position);
// The 1-based number of the displayed element whose exploded centroid lies
// nearest to the view pixel on the screen; 0 for none.
int pick_exploded_element(const ExplodedView& v, float px, float py);
// Element e drawn at its exploded place in its part's colours, with its
// node and element IDs, into the open structure.
void show_exploded_element(const ExplodedView& v, int e);
void draw_exploded_element_labels(const ExplodedView& v, int e);
// The identify loop: left clicks in the view pick a node (mode 0) or an
// element (any other mode) and mark it in the check-mark structure; any
// other click ends the loop.
void identify_in_exploded_view(const ExplodedView& v, int mode);

// The exploded view's dialog: the operations the dialog loop calls and
// its state.
class ExplodeDialog {
 public:
  virtual void refresh() = 0;
  virtual void set_mode(int mode) = 0;
  virtual void set_factor(float factor) = 0;
  virtual void identify_nodes() = 0;
  virtual void identify_elements() = 0;
  virtual ~ExplodeDialog();

  int active = 0;     // set once the user changed the mode or the factor
  int tool_mode = 0;  // 1 when exploding by tool is offered
  int chosen_mode = 0;
  float chosen_factor = 0;
  DialogLayout* layout = nullptr;
  Fl_Widget* ok_button = nullptr;
  Fl_Widget* node_button = nullptr;
  Fl_Widget* elem_button = nullptr;
  Fl_Widget* method_choice = nullptr;
  Fl_Widget* scale_slider = nullptr;
  int running = 0;
};

class ExplodeController : public ExplodedView, public ExplodeDialog {
 public:
  // The geometry, then the dialog built at (2, 112) (not shown yet).
  ExplodeController();
  ~ExplodeController() override;
  void refresh() override;
  void set_mode(int mode) override;
  void set_factor(float factor) override;
  void identify_nodes() override;
  void identify_elements() override;
};

// The controller of the running Explode command; null otherwise.
extern ExplodeController* EXPLODECTL;

// Runs the dialog of the controller until OK.
void run_explode_dialog(ExplodeController& c);
// Handler of KVMENUVIEWEXPLODE.
void explode_command();

namespace frame {
// 1 while a controller exists and the user has changed its mode or factor.
int exploded_view_active();
// With a controller: explode_offset of the part; else nothing is written.
void exploded_part_offset(int part, float& dx, float& dy, float& dz);
}  // namespace frame
