// Dialog descriptions and the builders, without a display: widgets are
// created and nested but never shown.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Bar.H>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "app/utilities/dialog_placement.h"
#include "app/dialog_builder.h"
#include "app/dialog_window.h"
#include "app/graphics_view.h"
#include "app/graphics_view_widget.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "tests/app/dialog_fixture.h"

namespace {

const char* const BUILDER = "kvt_builder.dlg";

class DlgArchiveTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(kvdlg::install_fixture_archive(), 0); }
};

std::string parent_id(const DlgBuilder& b, const Fl_Widget* w, const Fl_Widget* top) {
  const Fl_Group* p = w->parent();
  if (p == top) return "top";
  for (const ControlRef* r : b.controls)
    if (r->widget == p) return r->id;
  return p ? "?" : "none";
}

// ---------------------------------------------------------------------------

TEST(DlgLineTest, FieldsAsTheBuilderReadsThem) {
  DlgLine l;
  ASSERT_EQ(parse_dlg_line("ID_A,Button,\"Go, now\",1,2,3,4,5,6,7,8,9,10,20,11,12,99,\"Tip, a\",0", &l), 1);
  EXPECT_STREQ(l.id, "ID_A");
  EXPECT_STREQ(l.type, "Button");
  EXPECT_STREQ(l.label, "Go, now");
  EXPECT_EQ(l.x + l.y + l.w + l.h, 10);
  EXPECT_EQ(l.attrs.box, 5);
  EXPECT_EQ(l.attrs.down_box, 6);
  EXPECT_EQ(l.attrs.color, 7);
  EXPECT_EQ(l.attrs.selection_color, 8);
  EXPECT_EQ(l.attrs.label_type, 9);
  EXPECT_EQ(l.attrs.label_font, 10);
  EXPECT_EQ(l.attrs.label_size, 20);
  EXPECT_EQ(l.attrs.label_color, 11);
  EXPECT_EQ(l.attrs.align, 12);
  EXPECT_EQ(l.attrs.type_value, 99);
  EXPECT_STREQ(l.tooltip, "Tip, a");

  // Missing numbers read as 0, a missing tooltip as empty; blanks are kept.
  ASSERT_EQ(parse_dlg_line("ID_B,Box, lbl ,5", &l), 1);
  EXPECT_STREQ(l.label, " lbl ");
  EXPECT_EQ(l.x, 5);
  EXPECT_EQ(l.h, 0);
  EXPECT_EQ(l.attrs.type_value, 0);
  EXPECT_STREQ(l.tooltip, "");

  EXPECT_EQ(parse_dlg_line("# ID_C,Box,x,1,2,3,4", &l), 0);
  EXPECT_EQ(parse_dlg_line("ID_D,Box", &l), 0);

  // Texts longer than their width are cut to it.
  const std::string id(40, 'I'), type(70, 'T'), label(200, 'L'), tip(300, 'P');
  const std::string line = id + "," + type + "," + label + ",0,0,0,0,0,0,0,0,0,0,0,0,0,0," + tip + ",0";
  ASSERT_EQ(parse_dlg_line(line.c_str(), &l), 1);
  EXPECT_EQ(std::strlen(l.id), 31u);
  EXPECT_EQ(std::strlen(l.type), 60u);
  EXPECT_EQ(std::strlen(l.label), 127u);
  EXPECT_EQ(std::strlen(l.tooltip), 255u);
}

TEST_F(DlgArchiveTest, CountsLabelsAndTooltipsOrMinusOneWhenMissing) {
  EXPECT_EQ(count_dlg_labels(BUILDER), 12);
  EXPECT_EQ(count_dlg_tooltips(BUILDER), 2);
  EXPECT_EQ(count_dlg_labels("KVT_Builder.DLG"), 12);  // names ignore case
  EXPECT_EQ(count_dlg_labels("no_such.dlg"), -1);
  EXPECT_EQ(count_dlg_tooltips("no_such.dlg"), -1);
}

TEST_F(DlgArchiveTest, FormNestsIntoTheNewestGroupWithInclusiveEdges) {
  DialogForm* form = new DialogForm(BUILDER, 30, 40);
  form->end();
  ASSERT_EQ(form->build_result, 1);

  // Where each control ended up.
  const std::map<std::string, std::string> expected = {
      {"ID_GROUP1", "top"},   {"ID_EDGE", "ID_GROUP1"},  // corner on the right/bottom edge
      {"ID_OUTSIDE", "top"},                             // one pixel further out
      {"ID_GROUP2", "ID_GROUP1"},
      {"ID_OVERLAP", "ID_GROUP2"},                       // both hold it: the later group wins
      {"ID_EARLY", "top"},                               // listed before its group
      {"ID_GROUP3", "top"},   {"ID_INNER", "ID_GROUP3"},
      {"ID_SCROLL", "top"},   {"ID_INSCROLL", "top"},    // scroll areas take nothing
      {"ID_TABS", "top"},     {"ID_INTABS", "top"},      // nor do tab groups
      {"ID_KEEP", "top"},     {"ID_ZERO", "top"},   {"ID_SHORT", "top"},
      {"ID_CHOICE", "top"},
  };
  for (const auto& [id, parent] : expected) {
    Fl_Widget* w = find_form_control(form, id.c_str());
    ASSERT_NE(w, nullptr) << id;
    EXPECT_EQ(parent_id(*form, w, form), parent) << id;
  }
  // Children keep the coordinates of the description.
  EXPECT_EQ(find_form_control(form, "ID_EDGE")->x(), 110);
  EXPECT_EQ(find_form_control(form, "ID_INTABS")->y(), 180);

  // Unknown types, short lines and (in a DialogForm) menu bars make no control.
  EXPECT_EQ(find_form_control(form, "ID_FANCY"), nullptr);
  EXPECT_EQ(find_form_control(form, "ID_TWO"), nullptr);
  EXPECT_EQ(find_form_control(form, "ID_MENU"), nullptr);
  EXPECT_EQ(find_form_control(form, "id_edge"), nullptr);  // ids are case-sensitive
  EXPECT_EQ(find_form_control(form, nullptr), nullptr);
  EXPECT_EQ(form->controls.size(), 19u);
  delete form;
}

TEST_F(DlgArchiveTest, FormAppliesTheLineAttributes) {
  DialogForm* form = new DialogForm(BUILDER, 30, 40);
  form->end();
  Fl_Double_Window plain(10, 10);
  plain.end();

  // The "Window" line gives title and size, not position, box or colour.
  EXPECT_STREQ(form->label(), "Builder Test");
  EXPECT_EQ(form->x(), 30);
  EXPECT_EQ(form->y(), 40);
  EXPECT_EQ(form->w(), 420);
  EXPECT_EQ(form->h(), 300);
  EXPECT_EQ(form->color(), plain.color());
  EXPECT_EQ(form->box(), plain.box());
  EXPECT_EQ(form->type(), DLG_WINDOW_TYPE);
  EXPECT_TRUE(form->non_modal());

  auto* edge = static_cast<Fl_Button*>(find_form_control(form, "ID_EDGE"));
  EXPECT_STREQ(edge->label(), "Edge");
  EXPECT_EQ(edge->labelsize(), 12);  // field 14 says 20
  EXPECT_EQ(edge->box(), FL_FLAT_BOX);     // box type 1
  EXPECT_EQ(edge->down_box(), FL_UP_BOX);  // box type 2
  EXPECT_EQ(edge->color(), 49u);
  EXPECT_EQ(edge->selection_color(), 15u);
  EXPECT_STREQ(edge->tooltip(), "Press, then wait");

  Fl_Widget* overlap = find_form_control(form, "ID_OVERLAP");
  EXPECT_STREQ(overlap->label(), "Over, lap");
  EXPECT_EQ(overlap->labelfont(), 1);
  EXPECT_EQ(overlap->labelsize(), 12);

  // Type value 99 keeps the constructor's type; 0 or a missing field sets 0.
  EXPECT_EQ(find_form_control(form, "ID_KEEP")->type(), FL_TOGGLE_BUTTON);
  EXPECT_EQ(find_form_control(form, "ID_ZERO")->type(), 0);
  EXPECT_EQ(find_form_control(form, "ID_SHORT")->type(), 0);
  EXPECT_EQ(static_cast<Fl_Check_Button*>(find_form_control(form, "ID_KEEP"))->down_box(), FL_DOWN_BOX);
  EXPECT_EQ(static_cast<Fl_Choice*>(find_form_control(form, "ID_CHOICE"))->down_box(), FL_UP_FRAME);

  // A duplicate id finds the first widget in creation order.
  Fl_Widget* dup = find_form_control(form, "ID_DUP");
  ASSERT_NE(dup, nullptr);
  EXPECT_STREQ(dup->label(), "First");
  EXPECT_EQ(dup->y(), 150);
  EXPECT_STREQ(dup->tooltip(), "Type here");

  // An id longer than 31 characters is kept by its first 31.
  EXPECT_NE(find_form_control(form, std::string("ID_ID_THAT_IS_LONGER_THAN_THIRTY_ONE").substr(0, 31).c_str()),
            nullptr);
  delete form;
}

TEST_F(DlgArchiveTest, Form2BuildsTheMenuBarAndMovesAfterBuilding) {
  DialogForm2* form = new DialogForm2(BUILDER, 15, 25);
  form->end();
  ASSERT_EQ(form->build_result, 1);
  Fl_Widget* bar = find_form2_control(form, "ID_MENU");
  ASSERT_NE(bar, nullptr);
  EXPECT_NE(dynamic_cast<Fl_Menu_Bar*>(bar), nullptr);
  EXPECT_EQ(form->controls.size(), 20u);
  EXPECT_EQ(form->x(), 15);
  EXPECT_EQ(form->y(), 25);
  EXPECT_EQ(form->w(), 420);
  EXPECT_EQ(form->type(), FL_DOUBLE_WINDOW);
  EXPECT_STREQ(form->label(), "Builder Test");
  delete form;
}

TEST_F(DlgArchiveTest, MissingDescriptionLeavesAnEmptyForm) {
  DialogForm* form = new DialogForm("no_such.dlg", 5, 6);
  form->end();
  EXPECT_EQ(form->build_result, -1);
  EXPECT_EQ(form->label_count, -1);
  EXPECT_EQ(form->tooltip_count, -1);
  EXPECT_EQ(form->label_slots, nullptr);
  EXPECT_EQ(form->w(), 196);
  EXPECT_EQ(form->h(), 600);
  EXPECT_EQ(form->children(), 0);
  EXPECT_EQ(find_form_control(form, "ID_OK"), nullptr);
  delete form;

  DialogLayout layout("no_such.dlg");
  EXPECT_EQ(build_dlg_layout(&layout, 0, 0, 1), -1);
  EXPECT_EQ(layout.window(), nullptr);
}

TEST_F(DlgArchiveTest, LayoutAsWindowAndEmbedded) {
  {
    DialogLayout layout(BUILDER);
    ASSERT_EQ(build_dlg_layout(&layout, 12, 34, 1), 1);
    Fl_Group* win = layout.window();
    ASSERT_NE(win, nullptr);
    win->end();
    ASSERT_NE(dynamic_cast<DialogWindow*>(win), nullptr);
    EXPECT_EQ(win->x(), 12);
    EXPECT_EQ(win->y(), 34);
    EXPECT_EQ(win->w(), 420);
    EXPECT_STREQ(win->label(), "Builder Test");
    EXPECT_EQ(find_layout_control(&layout, "ID_MENU"), nullptr);
    EXPECT_EQ(parent_id(layout, find_layout_control(&layout, "ID_OVERLAP"), win), "ID_GROUP2");
  }
  {
    // Embedded: a plain group at the given place in the current group.
    Fl_Double_Window host(500, 400);
    DialogLayout layout(BUILDER);
    ASSERT_EQ(build_dlg_layout(&layout, 0, 0, 0), 1);
    Fl_Group* g = layout.window();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->as_window(), nullptr);
    EXPECT_EQ(g->parent(), &host);
    EXPECT_EQ(g->label(), nullptr);
    EXPECT_EQ(Fl_Group::current(), g);  // left open for the caller
    g->end();
    host.end();
    EXPECT_EQ(parent_id(layout, find_layout_control(&layout, "ID_OUTSIDE"), g), "top");
    for (DlgBuilder::GroupNode* n = layout.groups; n; n = n->next) EXPECT_NE(n->group, g);
    // Moving the group moves its children with it.
    Fl_Widget* outside = find_layout_control(&layout, "ID_OUTSIDE");
    g->position(0, 50);
    EXPECT_EQ(outside->y(), 100);
    // The layout deletes its group, which leaves the host.
    free_dlg_layout(&layout);
    EXPECT_EQ(host.children(), 0);
  }
}

TEST(DlgArchiveOrderTest, OtherByteOrderBuildsTheSameDialog) {
  auto describe = [](bool swap) {
    EXPECT_EQ(kvdlg::install_fixture_archive(swap), 0);
    DialogForm* form = new DialogForm(BUILDER, 0, 0);
    form->end();
    std::string out = std::to_string(form->w()) + "x" + std::to_string(form->h()) + form->label() + "\n";
    for (const ControlRef* r : form->controls) {
      const Fl_Widget* w = r->widget;
      out += std::string(r->id) + " " + parent_id(*form, w, form) + " " + std::to_string(w->x()) + "," +
             std::to_string(w->y()) + "," + std::to_string(w->w()) + "," + std::to_string(w->h()) + " " +
             (w->label() ? w->label() : "") + "|" + (w->tooltip() ? w->tooltip() : "") + "\n";
    }
    delete form;
    return out;
  };
  const std::string native = describe(false);
  const std::string swapped = describe(true);
  EXPECT_EQ(native, swapped);
  EXPECT_NE(native.find("ID_OVERLAP ID_GROUP2 60,60,20,20 Over, lap|"), std::string::npos) << native;
}

TEST_F(DlgArchiveTest, DescriptionWalkerRestartsAtEveryLoad) {
  DlgDescription d;
  ASSERT_EQ(d.load("kvt_modal.dlg"), 1);
  int lines = 0;
  while (d.next_line()) ++lines;
  EXPECT_EQ(lines, 6);  // the comment line counts; nothing after the end
  EXPECT_EQ(d.next_line(), nullptr);
  ASSERT_EQ(d.load("kvt_modal.dlg"), 1);
  EXPECT_EQ(d.line_pos(), 0);
  const char* first = d.next_line();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first[0], '#');
  EXPECT_EQ(d.load("missing.dlg"), 0);
  EXPECT_EQ(d.next_line(), nullptr);
}

TEST(DialogBuilderTest, ResizeBelowHeader) {
  Fl_Group ref(10, 20, 300, 200);
  ref.end();
  Fl_Box page(0, 0, 1, 1);
  resize_below_header(&ref, &page);
  EXPECT_EQ(page.x(), 10);
  EXPECT_EQ(page.y(), 44);
  EXPECT_EQ(page.w(), 300);
  EXPECT_EQ(page.h(), 176);
}

// ---------------------------------------------------------------------------
// The placement stack

TEST(DialogPlacementTest, PushesByHeightPlusTwentyAndPops) {
  init_dialog_placement();
  int x = -1, y = -1;
  get_dialog_origin(&x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 108);
  get_dialog_origin(nullptr, &y);  // a null out pointer: nothing happens

  // Heights 150 and 200 pushed with (0, h + 20): the second dialog opens
  // 170 below the first, a third would open 220 below the second.
  DLGPLACE.x[0] = 40;
  int first_y = 0, second_y = 0, third_y = 0;
  get_dialog_origin(&x, &first_y);
  EXPECT_EQ(push_dialog_origin(0, 150 + 20, nullptr), 1);
  get_dialog_origin(&x, &second_y);
  EXPECT_EQ(push_dialog_origin(5, 200 + 20, nullptr), 2);
  get_dialog_origin(&x, &third_y);
  EXPECT_EQ(second_y - first_y, 170);
  EXPECT_EQ(third_y - second_y, 220);
  EXPECT_EQ(x, 45);

  pop_dialog_origin();
  get_dialog_origin(&x, &y);
  EXPECT_EQ(y, second_y);
  pop_dialog_origin();
  EXPECT_EQ(DLGPLACE.depth, 0);
  pop_dialog_origin();  // more pops than pushes: never below 0
  EXPECT_EQ(DLGPLACE.depth, 0);
}

TEST(DialogPlacementTest, PushesBeyondTheLastLevelCountAndHandOutTheBase) {
  init_dialog_placement();
  DLGPLACE.y[0] = 100;
  for (int i = 1; i <= 98; ++i) ASSERT_EQ(push_dialog_origin(0, 1, nullptr), i);
  int x, y;
  get_dialog_origin(&x, &y);
  EXPECT_EQ(y, 100 + 98);
  // The 99th push stores nothing, yet counts; level 0 is handed out.
  EXPECT_EQ(push_dialog_origin(0, 1000, nullptr), 99);
  get_dialog_origin(&x, &y);
  EXPECT_EQ(y, 100);
  pop_dialog_origin();
  EXPECT_EQ(DLGPLACE.depth, 98);
  get_dialog_origin(&x, &y);
  EXPECT_EQ(y, 100 + 98);
  for (int i = 0; i < 98; ++i) pop_dialog_origin();
  EXPECT_EQ(DLGPLACE.depth, 0);
  for (int i = 0; i < DLGPLACE_CAP; ++i) ASSERT_EQ(DLGPLACE.y[i], 100 + i) << "level " << i << " intact";
  init_dialog_placement();
}

TEST(DialogPlacementTest, BaseFollowsTheMainWindowAndTheView) {
  init_dialog_placement();
  rebase_dialog_origin();  // neither window yet
  EXPECT_EQ(DLGPLACE.x[0], 0);
  EXPECT_EQ(DLGPLACE.y[0], 108);

  auto* main = new MainWindow(1274, 1001, "main");
  auto* view = new GraphicsView(200, 62, 1074, 836);
  main->end();
  MAINWIN = main;
  graphics_view = view;
  main->resize(10, 20, 1274, 1001);  // the main window's resize recomputes the base
  EXPECT_EQ(DLGPLACE.x[0], 10 - VIEWPLACE / 2);
  EXPECT_EQ(DLGPLACE.y[0], 20 + 62 + 26);
  DLGPLACE.side = 1;
  main->resize(0, 0, 1274, 1001);
  EXPECT_EQ(DLGPLACE.x[0], 1274 - 198);
  EXPECT_EQ(DLGPLACE.y[0], 62 + 26);

  // The left side with the main window beyond x 401: the left base stands
  // above 400, so the column counts as the right-hand one from then on.
  PANELSIDE = 1;
  DLGPLACE.side = 0;
  main->resize(500, 0, 1274, 1001);
  set_panel_side(0);
  EXPECT_EQ(PANELSIDE, 0);
  EXPECT_EQ(DLGPLACE.x[0], 500 - VIEWPLACE / 2);
  EXPECT_EQ(DLGPLACE.side, 1);
  main->resize(500, 0, 1274, 1001);
  EXPECT_EQ(DLGPLACE.x[0], 500 + 1274 - 198) << "the next rebase uses the right-hand base";
  MAINWIN = nullptr;
  graphics_view = nullptr;
  delete main;
  init_dialog_placement();
  PANELSIDE = 0;
}

// ---------------------------------------------------------------------------
// DialogWindow and the page classes, without showing anything

TEST(DialogWindowTest, RestoresExactlyTheChildrenThatWereActive) {
  DialogWindow* win = new DialogWindow(0, 0, 400, 400, "Many");
  for (int i = 0; i < 120; ++i) new Fl_Box(0, 0, 2, 2);
  win->end();
  const int inactive[] = {3, 50, 99};
  for (int i : inactive) win->child(i)->deactivate();
  win->child(110)->deactivate();

  win->deactivate();
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(win->child(i)->active()) << i;
  EXPECT_TRUE(win->child(100)->active());  // beyond the first 100: untouched
  win->child(105)->deactivate();

  win->activate();
  for (int i = 0; i < 100; ++i) {
    const bool was_inactive = i == 3 || i == 50 || i == 99;
    EXPECT_EQ(win->child(i)->active() != 0, !was_inactive) << i;
  }
  EXPECT_FALSE(win->child(105)->active());  // not restored either
  EXPECT_FALSE(win->child(110)->active());
  EXPECT_TRUE(win->child(119)->active());

  // The close request does nothing.
  EXPECT_EQ(win->callback(), &ignore_close);
  EXPECT_EQ(win->type(), DLG_WINDOW_TYPE);
  delete win;
}

class RecordingPage : public ModalDlg {
 public:
  RecordingPage() : ModalDlg("Recorder") {}
  int on_create() override {
    log += "create;";
    return create_value;
  }
  void after_create() override { log += "after;"; }
  void on_close() override { log += "close;"; }
  void update_controls(int what, int, int) override { log += "update" + std::to_string(what) + ";"; }
  void on_command() override {
    log += "command" + std::to_string(last_command) + ";";
    if (last_command == CMD_CANCEL) modal_cancel();
  }
  void notify(void*) override { log += "notify;"; }
  void pressed() { log += "a;"; }
  void pressed_with(Fl_Widget* w) { log += std::string("b:") + (w->label() ? w->label() : "") + ";"; }

  int create_value = 1;
  std::string log;
};

TEST_F(DlgArchiveTest, PageCreatesBindsAndDestroys) {
  RecordingPage page;
  EXPECT_EQ(page.page_x(), 200);
  EXPECT_EQ(page.page_y(), 110);
  page.page_set_pos(-50, 30);
  EXPECT_EQ(page.page_x(), 50);
  EXPECT_EQ(page.page_y(), 30);
  EXPECT_EQ(page.page_set_dlg_name(nullptr), 0);
  EXPECT_EQ(page.page_find_control("ID_OK"), nullptr);  // no window yet
  int x = 1, y = 1, w = 1, h = 1;
  page.page_get_geometry(&x, &y, &w, &h);
  EXPECT_EQ(x + y + w + h, 0);

  // No description: nothing is created.
  EXPECT_EQ(page.page_set_dlg_name("missing.dlg"), 1);
  EXPECT_EQ(page.page_create_window(10, 10), 0);
  EXPECT_EQ(page.page_is_created(), 0);
  EXPECT_EQ(page.log, "");

  page.page_set_dlg_name("kvt_modal.dlg");
  EXPECT_EQ(page.page_create_window(10, 20), 1);
  EXPECT_EQ(page.log, "create;after;");
  EXPECT_EQ(page.page_create_window(10, 20), 1);  // exists already
  EXPECT_EQ(page.log, "create;after;");
  page.page_get_geometry(&x, &y, &w, &h);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 100);

  Fl_Widget* ok = page.page_find_control("ID_OK");
  Fl_Widget* cancel = page.page_find_control("ID_CANCEL");
  ASSERT_NE(ok, nullptr);
  page.page_bind_callback(ok, &RecordingPage::pressed);
  page.page_bind_callback(cancel, &RecordingPage::pressed_with);
  EXPECT_EQ(page.page_bind_callback(nullptr, &RecordingPage::pressed), nullptr);
  EXPECT_EQ(page.page_binding_count(), 2);
  ok->do_callback();
  cancel->do_callback();
  EXPECT_EQ(page.log, "create;after;a;b:Cancel;");

  page.log.clear();
  page.page_refresh();
  page.page_set_pos_move(-70, 80);
  EXPECT_EQ(page.page_window()->x(), 70);
  EXPECT_EQ(page.page_window()->w(), 200);
  notify_page_owner(&page, &page, nullptr);  // never the page itself
  notify_page_owner(nullptr, &page, nullptr);
  page.page_destroy_window();
  EXPECT_EQ(page.log, "update0;notify;close;");
  EXPECT_EQ(page.page_is_created(), 0);
  EXPECT_EQ(page.page_find_control("ID_OK"), nullptr);
}

TEST_F(DlgArchiveTest, EmbeddedPageLandsInTheCurrentGroup) {
  Fl_Double_Window host(400, 300);
  RecordingPage page;
  page.page_set_dlg_name("kvt_modal.dlg");
  page.create_value = 7;
  EXPECT_EQ(page.page_create_embedded(0, 0), 7);  // the on-create value
  host.end();
  Fl_Group* g = page.page_window();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->as_window(), nullptr);
  EXPECT_EQ(g->parent(), &host);
  EXPECT_EQ(page.page_find_control("ID_OK")->parent(), g);
  page.page_move(0, 24);  // below the tab headers: the children move along
  EXPECT_EQ(page.page_find_control("ID_OK")->y(), 65 + 24);
  page.page_destroy_window();
  EXPECT_EQ(host.children(), 0);
  EXPECT_EQ(page.log, "create;after;close;");
}

TEST_F(DlgArchiveTest, OnCreateZeroStopsCreation) {
  RecordingPage page;
  page.page_set_dlg_name("kvt_modal.dlg");
  page.create_value = 0;
  EXPECT_EQ(page.page_create_window(0, 0), 0);
  EXPECT_EQ(page.log, "create;");  // no after-create
  EXPECT_EQ(page.page_result(), 0);
  ASSERT_NE(page.page_window(), nullptr);
  EXPECT_FALSE(page.page_window()->visible());
  // modal_run on a fresh page refuses without running the loop or on-close.
  RecordingPage other;
  other.page_set_dlg_name("kvt_modal.dlg");
  other.create_value = 0;
  EXPECT_EQ(other.modal_run(1), 0);
  EXPECT_EQ(other.log, "create;");
  EXPECT_EQ(other.page_is_created(), 0);
}

TEST_F(DlgArchiveTest, CommandSlotsTitlesAndResults) {
  RecordingPage page;
  EXPECT_STREQ(page.title, "Recorder");
  EXPECT_EQ(page.running, 1);
  EXPECT_EQ(page.last_command, 0);
  for (const CommandSlot& s : page.slots) {
    EXPECT_EQ(s.dlg, &page);
    EXPECT_EQ(s.value, 0);
  }
  page.page_set_dlg_name("kvt_modal.dlg");
  page.modal_set_title("Ignored");  // no window yet
  EXPECT_STREQ(page.title, "Recorder");
  ASSERT_EQ(page.page_create_window(0, 0), 1);
  Fl_Group* win = page.page_window();

  page.modal_set_title("AB");
  EXPECT_STREQ(page.title, "AB");
  EXPECT_STREQ(win->label(), "Modal Test");  // two characters: label kept
  page.modal_set_title("ABC");
  EXPECT_STREQ(win->label(), "ABC");

  // (Command slots pressed through page_tab_callback: dialog_gui_test.)
  page.modal_cancel();
  EXPECT_EQ(page.running, 0);
  EXPECT_EQ(page.page_result(), 0);

  page.running = 1;
  page.modal_set_result2();
  EXPECT_EQ(page.running, 1);
  EXPECT_EQ(page.page_result(), 2);
  page.modal_ok();
  EXPECT_EQ(page.page_result(), 1);
  page.modal_close();
  EXPECT_EQ(page.page_result(), 0);
}

TEST_F(DlgArchiveTest, DeletingAPageWithItsWindowOpenDeletesTheWindow) {
  auto* page = new RecordingPage;
  page->page_set_dlg_name("kvt_modal.dlg");
  ASSERT_EQ(page->page_create_window(0, 0), 1);
  Fl_Widget* win = page->page_window();
  Fl_Widget* watched = win;
  Fl::watch_widget_pointer(watched);
  delete page;
  EXPECT_EQ(watched, nullptr);
  Fl::release_widget_pointer(watched);
}

}  // namespace
