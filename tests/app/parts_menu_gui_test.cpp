// The Parts menu commands driven under Xvfb on a small model: Create, Edit
// with Apply and Delete, Turn On/Off, and the refusal while a part dialog
// is open. Each command's model afterwards, its messages, and undo back to
// the model before it.
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>

#include <filesystem>

#include "kvtest.h"
#include "app/utilities/palette.h"
#include "app/command_table.h"
#include "app/graphics_view.h"
#include "app/menu_state.h"
#include "app/questions.h"
#include "app/part_create.h"
#include "app/part_edit.h"
#include "app/part_onoff.h"
#include "model/part_ops.h"
#include "model/parts.h"
#include "app/parts_menu.h"
#include "parts_menu_fixture.h"

using namespace partstest;

namespace {

class PartsMenu : public PartsModel {};

Fl_Input* input(DialogForm* d, const char* id) {
  return dynamic_cast<Fl_Input*>(find_form_control(d, id));
}

void type(DialogForm* d, const char* id, const char* text) {
  Fl_Input* in = input(d, id);
  EXPECT_NE(in, nullptr) << id;
  if (in) in->value(text);
}

std::string value(DialogForm* d, const char* id) {
  Fl_Input* in = input(d, id);
  return in && in->value() ? in->value() : "<none>";
}

bool said_prefix(const std::string& head) {
  for (const std::string& l : messages())
    if (l.compare(0, head.size(), head) == 0) return true;
  return false;
}

// Conditions for the steps that drive the dialogs: a dialog of type T is
// open with no question box over it; a question box is open.
template <class T>
bool up() {
  return open_window<T>() != nullptr && open_question_layout() == nullptr;
}
bool asking() { return open_question_layout() != nullptr; }

}  // namespace

TEST_F(PartsMenu, CreateTakesNamesIdsAndColoursAndRefusesBadFields) {
  build();
  const std::uint64_t before = model_state();
  bool ran = false;
  kvtest::when(up<CreatePartDlg>, [&] {
    auto* d = open_window<CreatePartDlg>();
    ASSERT_NE(d, nullptr);
    ran = true;
    EXPECT_EQ(d->w(), 196);
    EXPECT_EQ(d->h(), 128);
    EXPECT_EQ(value(d, "ID_INPUT_ID"), "4") << "MAXPID + 1";
    int c = 0;
    NEWPARTCOL(c, NPART);
    EXPECT_EQ(d->colour_button->color(), get_palette_color(c - 1));

    // "abc" with the ID text "12a".
    type(d, "ID_INPUT_NAME", "abc");
    type(d, "ID_INPUT_ID", "12a");
    d->apply();
    ASSERT_EQ(NPART, 4);
    EXPECT_EQ(name_of(4), "ABC     ");
    EXPECT_EQ(PARTID[4], 12);
    EXPECT_EQ(CURPART, 4);
    EXPECT_EQ(PARTROWSEL, 3);
    EXPECT_TRUE(said("PART ABC CREATED"));
    EXPECT_EQ(value(d, "ID_INPUT_NAME"), "") << "ready for the next part";
    EXPECT_EQ(value(d, "ID_INPUT_ID"), "13");

    struct Refusal {
      const char* name;
      const char* id;
      const char* message;
    } refusals[] = {
        {"x", "0", "A PART ID IS A NUMBER FROM 1 TO 1000"},
        {"x", "1001", "A PART ID IS A NUMBER FROM 1 TO 1000"},
        {"x", "", "A PART ID IS A NUMBER FROM 1 TO 1000"},
        {"", "20", "ENTER A PART NAME"},
        {"   ", "20", "ENTER A PART NAME"},
        {"ninechars", "20", "A PART NAME HAS 1 TO 8 CHARACTERS"},
        {"blank", "20", "PART NAME BLANK"},
        {"new", "12", "PART ID 12 IS IN USE"},
        {"die", "2", "PART NAME DIE"},
    };
    for (const Refusal& r : refusals) {
      type(d, "ID_INPUT_NAME", r.name);
      type(d, "ID_INPUT_ID", r.id);
      d->apply();
      EXPECT_EQ(NPART, 4) << r.name << "/" << r.id;
      EXPECT_TRUE(said_prefix(r.message)) << r.message;
    }
    EXPECT_TRUE(said_prefix("PART NAME DIE") && said_prefix("PART NAME BLANK"));

    // 1000 is the largest ID; a colour outside the palette gives index 14.
    type(d, "ID_INPUT_NAME", "top");
    type(d, "ID_INPUT_ID", "1000");
    d->colour_button->color(fl_rgb_color(1, 2, 3));
    d->apply();
    ASSERT_EQ(NPART, 5);
    EXPECT_EQ(PARTID[5], 1000);
    EXPECT_EQ(GATTR[5], 14);
    EXPECT_EQ(value(d, "ID_INPUT_ID"), "1001");

    // OK creates the last part and leaves the fields as they were.
    type(d, "ID_INPUT_NAME", "last");
    type(d, "ID_INPUT_ID", "77");
    press(d->ok_button);
  });
  parts_create();
  ASSERT_TRUE(ran);
  ASSERT_EQ(NPART, 6);
  EXPECT_EQ(name_of(6), "LAST    ");
  EXPECT_EQ(PARTID[6], 77);
  EXPECT_TRUE(said("READY."));
  EXPECT_EQ(open_window<CreatePartDlg>(), nullptr);
  EXPECT_EQ(HELPCTX, 0);
  EXPECT_EQ(check_idle(), 1);
  EXPECT_EQ(menu_lock_level(), 0);
  EXPECT_EQ(MODSTATE, 0);
  EXPECT_EQ(DLGPLACE.depth, 0);

  undo_last();
  EXPECT_EQ(NPART, 3);
  EXPECT_EQ(model_state(), before) << "undo takes every created part away";
}

TEST_F(PartsMenu, CreateCancelAndCloseBoxCreateNothing) {
  build();
  for (int way = 0; way < 2; ++way) {
    kvtest::when(up<CreatePartDlg>, [&] {
      auto* d = open_window<CreatePartDlg>();
      ASSERT_NE(d, nullptr);
      type(d, "ID_INPUT_NAME", "gone");
      if (way == 0)
        press(d->cancel_button);
      else
        d->do_callback();  // the close box
    });
    parts_create();
    EXPECT_EQ(NPART, 3) << way;
  }
}

TEST_F(PartsMenu, AFullTableIsReportedOnceAndNotAsAnIdInUse) {
  for (int i = 0; i < 1000; ++i) ASSERT_GT(add_part(("P" + std::to_string(i)).c_str()), 0);
  PARTID[1000] = 5000;  // ID 1000 is free
  kvtest::when(up<CreatePartDlg>, [&] {
    auto* d = open_window<CreatePartDlg>();
    ASSERT_NE(d, nullptr);
    type(d, "ID_INPUT_NAME", "more");
    type(d, "ID_INPUT_ID", "1000");
    d->apply();
    press(d->cancel_button);
  });
  parts_create();
  EXPECT_EQ(NPART, 1000);
  EXPECT_EQ(STOREMSG, 101265);
  EXPECT_TRUE(said_prefix("The part table is full"));
  EXPECT_FALSE(said_prefix("PART ID 1000 IS IN USE"));
}

TEST_F(PartsMenu, AutomaticIdSkipsIdsInUse) {
  ASSERT_EQ(add_part("A"), 1);
  ASSERT_EQ(add_part("B"), 2);
  PARTID[1] = 5;
  PARTID[2] = 6;
  MAXPID = 4;
  MAXPRID = 0;
  int status = 0;
  ADDNAMEDPART2("C       ", 0, 3, status, 8);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(PARTID[3], 7);
}

TEST_F(PartsMenu, EditAppliesNameIdAndColourAndDeletesWithRenumbering) {
  build();
  CURPART = 2;
  const std::uint64_t before = model_state();
  const auto e0 = dbtest::elems_digest(), l0 = dbtest::lines_digest(), p0 = dbtest::parts_digest();
  bool ran = false;
  std::string question;
  kvtest::script({{up<EditPartDlg>, [&] {
    auto* d = open_window<EditPartDlg>();
    ASSERT_NE(d, nullptr);
    ran = true;
    const int L = 75;
    EXPECT_EQ(d->h(), L + 186);
    EXPECT_EQ(d->apply_button->y(), L + 121);
    EXPECT_EQ(d->close_button->y(), L + 157);
    EXPECT_EQ(PARTLIST->y(), 116);
    EXPECT_EQ(value(d, "ID_INPUT1"), "DIE     ") << "the current part is chosen";
    EXPECT_EQ(value(d, "ID_INPUT2"), "2");
    EXPECT_EQ(PARTROWSEL, 1);

    type(d, "ID_INPUT1", "die2");
    type(d, "ID_INPUT2", "7");
    press(d->apply_button);
  }}, {up<EditPartDlg>, [&] {
    auto* d = open_window<EditPartDlg>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(name_of(2), "DIE2    ");
    EXPECT_EQ(PARTID[2], 7);
    EXPECT_GE(MAXPID, 7);
    EXPECT_EQ(value(d, "ID_INPUT1"), "DIE2");
    EXPECT_STREQ(button_list_item_at(PARTLIST, 1)->label, "DIE2       7   ");

    // Another part's ID: nothing changes.
    type(d, "ID_INPUT2", "1");
    apply_part_edit(d);
    EXPECT_TRUE(said("ANOTHER PART HAS THIS ID"));
    EXPECT_EQ(PARTID[2], 7);

    // A new colour (palette entry 14) with a name in use: colour and ID
    // stay changed, the name does not.
    type(d, "ID_INPUT2", "8");
    type(d, "ID_INPUT1", "punch");
    d->colour_button->color(get_palette_color(14));
    apply_part_edit(d);
    EXPECT_TRUE(said("ANOTHER PART HAS THIS NAME"));
    EXPECT_EQ(GATTR[2], 15);
    EXPECT_EQ(PARTID[2], 8);
    EXPECT_EQ(name_of(2), "DIE2    ");

    press(d->delete_button);
  }}, {asking, [&] {
    DialogLayout* q = open_question_layout();
    ASSERT_NE(q, nullptr);
    question = find_layout_control(q, "ID_LABEL1")->label();
    press(find_layout_control(q, "ID_YES"));
  }}, {up<EditPartDlg>, [&] {
    auto* d = open_window<EditPartDlg>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(button_list_count(PARTLIST), 2);
    EXPECT_EQ(PARTROWSEL, 0) << "the row above the deleted one";
    EXPECT_EQ(value(d, "ID_INPUT1"), "BLANK   ");
    press(d->close_button);
  }}});
  parts_edit();
  ASSERT_TRUE(ran);
  EXPECT_EQ(question,
            "Do you really want to delete part DIE2 ( in white ) ?\n"
            "It has 2 lines, 1 surface and 2 elements.\n"
            "It is current part !");
  ASSERT_EQ(NPART, 2);
  EXPECT_EQ(name_of(1), "BLANK   ");
  EXPECT_EQ(name_of(2), "PUNCH   ");
  EXPECT_EQ(NLINE, 1);
  EXPECT_EQ(NSURF, 0);
  // BLANK's four shells, then PUNCH's shell and rigid body, renumbered.
  ASSERT_EQ(NELEM, 7);
  for (int e = 1; e <= 4; ++e) EXPECT_EQ(ELPART(ELCODE[e]), 1) << e;
  EXPECT_EQ(ELPART(ELCODE[5]), 2);
  for (int seq = 0; seq < 2; ++seq) {
    const int e = 6 + seq;
    EXPECT_EQ(ELTYPE(ELCODE[e]), ELT_NODALRB) << e;
    EXPECT_EQ(ELPART(ELCODE[e]), 2) << e;
    EXPECT_EQ(ELBYTE4(ELCODE[e]), seq) << "the slots stay together and in order";
  }
  EXPECT_EQ(IMOD1000(LINEPK[1]), 1);
  EXPECT_TRUE(said("READY."));
  EXPECT_EQ(DLGPLACE.depth, 0);
  EXPECT_EQ(PARTLIST, nullptr);

  undo_last();
  EXPECT_EQ(NPART, 3);
  EXPECT_EQ(name_of(2), "DIE     ");
  EXPECT_EQ(PARTID[2], 2);
  EXPECT_EQ(GATTR[2], 5);
  EXPECT_EQ(NLINE, 3);
  EXPECT_EQ(NELEM, 9);
  EXPECT_EQ(ELPART(ELCODE[9]), 3);
  EXPECT_EQ(dbtest::elems_digest(), e0);
  EXPECT_EQ(dbtest::lines_digest(), l0);
  EXPECT_EQ(dbtest::parts_digest(), p0);
  EXPECT_EQ(model_state(), before);
  EXPECT_EQ(NSURF, 1);
}

TEST_F(PartsMenu, DeletingTheOnlyPartEmptiesTheDialog) {
  ASSERT_EQ(add_part("ONLY"), 1);
  GATTR[1] = 3;
  CURPART = 1;
  bool checked = false;
  kvtest::script({{up<EditPartDlg>, [&] { press(open_window<EditPartDlg>()->delete_button); }},
                  {asking, [&] { press(find_layout_control(open_question_layout(), "ID_YES")); }},
                  {up<EditPartDlg>, [&] {
    auto* d = open_window<EditPartDlg>();
    ASSERT_NE(d, nullptr);
    checked = true;
    EXPECT_EQ(button_list_count(PARTLIST), 0);
    EXPECT_EQ(value(d, "ID_INPUT1"), "");
    EXPECT_EQ(value(d, "ID_INPUT2"), "");
    EXPECT_EQ(d->colour_button->color(), FL_BACKGROUND_COLOR);
    EXPECT_FALSE(d->apply_button->active());
    EXPECT_FALSE(d->delete_button->active());
    // Nothing left to delete.
    delete_listed_part(d);
    EXPECT_TRUE(said("SELECT THE PART TO DELETE FIRST"));
    press(d->close_button);
  }}});
  parts_edit();
  EXPECT_TRUE(checked);
  EXPECT_EQ(NPART, 0);
}

TEST_F(PartsMenu, DeleteAnsweredNoKeepsThePartAndIsRefusedInPostprocessing) {
  build();
  CURPART = 1;
  std::string question;
  kvtest::script({{up<EditPartDlg>, [&] {
                    click_row(2);
                    EXPECT_EQ(value(open_window<EditPartDlg>(), "ID_INPUT1"), "PUNCH   ");
                    press(open_window<EditPartDlg>()->delete_button);
                  }},
                  {asking, [&] {
                    question = find_layout_control(open_question_layout(), "ID_LABEL1")->label();
                    press(find_layout_control(open_question_layout(), "ID_NO"));
                  }},
                  {up<EditPartDlg>, [&] {
                    auto* d = open_window<EditPartDlg>();
                    CMDMODE = 1;
                    delete_listed_part(d);
                    CMDMODE = 0;
                    EXPECT_TRUE(said("PARTS CANNOT BE DELETED IN POSTPROCESSING"));
                    press(d->close_button);
                  }}});
  parts_edit();
  EXPECT_EQ(question, "Do you really want to delete part PUNCH ( in white ) ?\nIt has 2 elements.");
  EXPECT_EQ(NPART, 3);
}

TEST(PartsMenuQuestion, CountsAreListedInWords) {
  dbtest::fresh_model();
  ASSERT_EQ(add_part("TOOL"), 1);
  CURPART = 0;
  struct Case {
    int l, s, e;
    const char* tail;
  } cases[] = {
      {2, 1, 40, " ( in white ) ?\nIt has 2 lines, 1 surface and 40 elements."},
      {1, 0, 3, " ( in white ) ?\nIt has 1 line and 3 elements."},
      {1, 2, 0, " ( in white ) ?\nIt has 1 line and 2 surfaces."},
      {0, 0, 1, " ( in white ) ?\nIt has 1 element."},
      {0, 0, 0, " ?\nIt has nothing."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(delete_part_question(1, c.l, c.s, c.e),
              std::string("Do you really want to delete part TOOL") + c.tail);
  CURPART = 1;
  EXPECT_EQ(delete_part_question(1, 0, 0, 0),
            "Do you really want to delete part TOOL ?\nIt has nothing.\nIt is current part !");
}

TEST_F(PartsMenu, TurnOnOffTogglesUndoesAndShowsOnlyOnePart) {
  build();
  const int help = HELPCTX = 0x777;
  bool ran = false;
  kvtest::when(up<PartOnOffDlg>, [&] {
    auto* d = open_window<PartOnOffDlg>();
    ASSERT_NE(d, nullptr);
    ran = true;
    EXPECT_EQ(d->h(), 75 + 221);
    EXPECT_EQ(ONOFFPICK, 1);
    click_row(0);
    EXPECT_EQ(PARTON[1], 0);
    EXPECT_EQ(button_item_label_color(PARTLIST, 0), TOOLKIT_WHITE);
    click_row(0);
    EXPECT_EQ(PARTON[1], 1);
    click_row(1);
    EXPECT_EQ(PARTON[2], 0);
    press(d->undo_button);
    EXPECT_EQ(PARTON[2], 1) << "undo toggles the last row back";
    press(d->undo_button);
    EXPECT_EQ(PARTON[2], 0) << "and again";
    EXPECT_EQ(button_item_label_color(PARTLIST, 1), TOOLKIT_WHITE);

    press(d->sole_check);
    EXPECT_EQ(ONOFFSOLE, 1);
    click_row(2);
    EXPECT_EQ(PARTON[1], 0);
    EXPECT_EQ(PARTON[2], 0);
    EXPECT_EQ(PARTON[3], 1);
    press(d->undo_button);
    EXPECT_TRUE(said("NOTHING TO UNDO"));
    press(d->sole_check);

    press(d->off_button);
    press(d->off_button);
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(PARTON[p], 0);
    EXPECT_EQ(count_said("ALL PARTS TURNED OFF"), 2) << "also when all were off";
    press(d->on_button);
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(PARTON[p], 1);
    EXPECT_TRUE(said("ALL PARTS TURNED ON"));
    EXPECT_EQ(ONOFFLAST, -1);
    press(d->undo_button);
    EXPECT_EQ(count_said("NOTHING TO UNDO"), 2);
    click_row(2);
    // A middle click in the view ends the dialog like OK.
    VIEWBTN2 = 1;
  });
  parts_turn_on();
  ASSERT_TRUE(ran);
  EXPECT_EQ(PARTON[3], 0);
  EXPECT_EQ(ONOFFPICK, 0);
  EXPECT_EQ(ONOFFSOLE, 0);
  EXPECT_EQ(HELPCTX, help) << "the earlier help code comes back";
  EXPECT_EQ(get_undo_depth(), 0) << "turning parts on and off is not undone";
  EXPECT_EQ(PARTLIST, nullptr);
}

TEST_F(PartsMenu, HiddenPartsOpenWithWhiteRows) {
  build();
  PARTON[2] = 0;
  ONOFFSOLE = 1;
  bool ran = false;
  kvtest::when(up<PartOnOffDlg>, [&] {
    auto* d = open_window<PartOnOffDlg>();
    ASSERT_NE(d, nullptr);
    ran = true;
    EXPECT_EQ(button_item_label_color(PARTLIST, 1), TOOLKIT_WHITE);
    EXPECT_EQ(button_item_label_color(PARTLIST, 0), static_cast<int>(part_palette_color(1)));
    EXPECT_EQ(d->sole_check->value(), 1) << "show-only survives the dialog";
    d->do_callback();  // the close box
  });
  parts_turn_on();
  EXPECT_TRUE(ran);
}

TEST_F(PartsMenu, PartCommandsDoNotStartWhileAPartDialogIsOpen) {
  build();
  ASSERT_NE(build_part_list(0, 0, 100, 1, nullptr, nullptr), nullptr);
  parts_edit();
  parts_create();
  parts_turn_on();
  EXPECT_EQ(get_undo_depth(), 0);
  EXPECT_EQ(menu_lock_level(), 0);
  EXPECT_EQ(open_window<DialogForm>(), nullptr);
  free_part_list();
  EXPECT_EQ(PARTLIST, nullptr);

  // Nor while another command runs.
  push_undo(0x4, "another");
  parts_edit();
  EXPECT_EQ(get_undo_depth(), 1);
  end_command();
}

TEST_F(PartsMenu, NewPartNameDialogOfTheKernelsPartCreation) {
  build();
  PARTOPSSERVICES = PART_OPS_DEFAULTS;  // the real dialog
  struct Step {
    const char* name;
    const char* button;
  };
  // A blank name is asked again; then a name is taken.
  const Step script[] = {{"   ", "ID_OK"}, {"punch2", "ID_OK"}};
  std::vector<kvtest::Step> steps;
  for (const Step& s : script)
    steps.push_back({up<NewPartNameDlg>, [s] {
                       auto* d = open_window<NewPartNameDlg>();
                       ASSERT_NE(d, nullptr);
                       type(d, "ID_INPUT1", s.name);
                       press(find_form_control(d, s.button));
                     }});
  kvtest::script(std::move(steps));
  int result = 0;
  CREATEPARTDLG(result);
  EXPECT_EQ(result, 1);
  ASSERT_EQ(NPART, 4);
  EXPECT_EQ(name_of(4), "punch2  ");
  EXPECT_EQ(CURPART, 4);
  EXPECT_TRUE(said("ENTER A PART NAME"));
  EXPECT_EQ(DLGPLACE.depth, 0);

  // Back cancels; Cancel is the third button.
  struct End {
    const char* button;
    int result;
  } ends[] = {{"ID_BACK", -2}, {"ID_CANCEL", -3}};
  for (const End& e : ends) {
    kvtest::when(up<NewPartNameDlg>,
                 [e] { press(find_form_control(open_window<NewPartNameDlg>(), e.button)); });
    CREATEPARTDLG(result);
    EXPECT_EQ(result, e.result) << e.button;
    EXPECT_EQ(NPART, 4);
  }
}

TEST_F(PartsMenu, TurnOnOffPicksPartsInTheView) {
  build();
  // Screen axes along x and y; 10 pixels per model unit.
  std::memset(VIEWAXES, 0, sizeof VIEWAXES);
  VIEWAXES[0][0] = VIEWAXES[1][1] = VIEWAXES[2][2] = 1;
  WINPIXW[0] = 800;
  WINPIXW[1] = 300;
  auto pixel = [](float x, float y, int& px, int& py) {
    px = static_cast<int>((x - VIEWWIN[0]) * 10);
    py = 300 - static_cast<int>((y - VIEWWIN[2]) * 10);
  };
  bool ran = false;
  kvtest::when(up<PartOnOffDlg>, [&] {
    ran = true;
    PICKKIND1 = 2;  // by element
    int px, py;
    pixel(35, 5, px, py);  // DIE's shell
    VIEWLPRESS = 1;
    onoff_view_pick(1, px, py);
    EXPECT_EQ(PARTON[2], 0) << "the picked part is hidden";
    EXPECT_EQ(PARTON[1], 1);
    EXPECT_EQ(ONOFFLAST, 1);
    EXPECT_EQ(button_item_label_color(PARTLIST, 1), TOOLKIT_WHITE);
    EXPECT_EQ(VIEWLPRESS, 0) << "the pick state is reset";

    // No line under the cursor: nothing changes.
    PICKKIND1 = 1;
    pixel(60, 24, px, py);
    VIEWLPRESS = 1;
    onoff_view_pick(1, px, py);
    EXPECT_EQ(PARTON[1] + PARTON[2] + PARTON[3], 2);
    PICKKIND1 = 2;

    // Show-only: the picked part alone is shown.
    press(open_window<PartOnOffDlg>()->sole_check);
    pixel(65, 5, px, py);  // PUNCH's shell
    VIEWLPRESS = 1;
    onoff_view_pick(1, px, py);
    EXPECT_EQ(PARTON[1], 0);
    EXPECT_EQ(PARTON[2], 0);
    EXPECT_EQ(PARTON[3], 1);
    press(open_window<PartOnOffDlg>()->sole_check);
    press(open_window<PartOnOffDlg>()->ok_button);
  });
  parts_turn_on();
  EXPECT_TRUE(ran);
  EXPECT_EQ(onoff_view_pick(7, 10, 10), 7) << "no picks once the dialog is closed";
}

// An installation whose dialog archive lacks the Create and Edit dialogs:
// the commands say so and end orderly, the model and the menus as before.
TEST_F(PartsMenu, ACommandWhoseDialogIsMissingReportsItAndEnds) {
  build();
  const std::string dir = kvtest::private_install_copy();
  std::vector<std::string> args = {"dialogs", dir + "/English/kestrova.cdf"};
  for (const auto& entry :
       std::filesystem::directory_iterator(kvtest::source_dir() + "/resources/English/dlg")) {
    const std::string name = entry.path().filename().string();
    if (name != "parts_createpart.dlg" && name != "part_editpart.dlg" &&
        name != "preprocess_createpart.dlg")
      args.push_back(entry.path().string());
  }
  ASSERT_EQ(kvtest::run_kvpack(args), 0);
  const std::uint64_t before = model_state();
  parts_create();
  parts_edit();
  EXPECT_TRUE(said("The dialog parts_createpart.dlg cannot be built; the command was not started."));
  EXPECT_TRUE(said("The dialog part_editpart.dlg cannot be built; the command was not started."));
  EXPECT_EQ(model_state(), before);
  EXPECT_EQ(menu_lock_level(), 0);
  EXPECT_EQ(check_idle(), 1);
  EXPECT_EQ(PARTLIST, nullptr);
  EXPECT_EQ(DLGPLACE.depth, 0);

  // The kernel's interactive creation takes it as cancelled.
  PARTOPSSERVICES = PART_OPS_DEFAULTS;
  int result = 0;
  CREATEPARTDLG(result);
  EXPECT_EQ(result, -2);
  EXPECT_EQ(NPART, 3);
}

// The kernel keeps a draw-bead part while draw beads exist; its row stays in
// the list, which goes on matching the part table.
TEST_F(PartsMenu, ARefusedDeleteKeepsTheRow) {
  build();
  std::memcpy(PARTNAME[3], "DRAWBEAD", 8);
  PARTOPSSERVICES.count_drawbeads = [](int& c) { c = 1; };
  CURPART = 3;
  kvtest::script({{up<EditPartDlg>, [&] { press(open_window<EditPartDlg>()->delete_button); }},
                  {asking, [&] { press(find_layout_control(open_question_layout(), "ID_YES")); }},
                  {up<EditPartDlg>, [&] {
    auto* d = open_window<EditPartDlg>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(NPART, 3);
    EXPECT_EQ(button_list_count(PARTLIST), 3);
    EXPECT_EQ(PARTROWSEL, 2);
    EXPECT_EQ(value(d, "ID_INPUT1"), "DRAWBEAD");
    press(d->close_button);
  }}});
  parts_edit();
  EXPECT_EQ(STOREMSG, 104376);
  EXPECT_EQ(NPART, 3);
}
