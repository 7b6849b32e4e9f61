// The auto-setup class library: run-time classes, exception texts, the
// shared string, the archive's byte forms and buffering, and message maps.
#include <gtest/gtest.h>

#include <string>

#include "autosetup/curves/curve_data.h"
#include "autosetup/framework/ce_archive.h"
#include "autosetup/framework/ce_object.h"
#include "autosetup/framework/cg_window.h"
#include "base/setup_windows.h"
#include "tests/autosetup/archive_helpers.h"

using archivetest::load_bytes;
using archivetest::stored_bytes;

namespace {

std::string message_of(CeException* e, int max = 200) {
  char buf[256];
  e->get_error_message(buf, max);
  return buf;
}

// The exception a call throws, as its text and archive cause.
template <class F>
std::string thrown(F f, int* cause = nullptr) {
  try {
    f();
  } catch (CeException* e) {
    if (auto* a = cast_to<CeArchiveException>(e); a && cause) *cause = a->cause;
    std::string text = message_of(e);
    delete_exception(e);
    return "thrown: " + text;
  }
  return "nothing thrown";
}

}  // namespace

TEST(SetupClasses, KindOfCastsAndCreationFollowTheClassRecords) {
  CsDtCrv curve;
  CgDialog dialog;
  EXPECT_EQ(cast_to_class(&CeObject::class_record, &curve), &curve);
  EXPECT_EQ(cast_to_class(&CsDtCrv::class_record, &curve), &curve);
  EXPECT_EQ(cast_to_class(&CsDtWeld::class_record, &curve), nullptr);
  EXPECT_EQ(cast_to_class(&CgWnd::class_record, &dialog), &dialog);
  EXPECT_EQ(cast_to_class(&CgDialog::class_record, nullptr), nullptr);
  EXPECT_EQ(is_kind_of(curve, nullptr), 0);
  EXPECT_EQ(create_object_of_class(&CgDialog::class_record), nullptr);
  CeObject* made = create_object_of_class(&CsDtWeld::class_record);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(cast_to<CsDtWeld>(made), nullptr);
  delete made;
}

TEST(SetupClasses, ExceptionTextsNameTheFileAndClampTheCause) {
  int cause = -1;
  EXPECT_EQ(thrown([] { throw_archive_exception(3, nullptr); }, &cause),
            "thrown: An attempt was made to access an unnamed file past its end.");
  EXPECT_EQ(cause, 3);
  EXPECT_EQ(thrown([] { throw_file_exception(20, "a.bin"); }),
            "thrown: An attempt was made to access a.bin past its end.");
  EXPECT_EQ(thrown([] { throw_file_exception(-1, "a.bin"); }), "thrown: No error occurred.");
  EXPECT_EQ(thrown([] { throw_file_exception(9, "x"); }), "thrown: Seek failed on x");
  try {
    throw_file_exception(2, "first");
  } catch (CeException* e) {
    char buf[16];
    EXPECT_EQ(e->get_error_message(buf, 10), 1);
    EXPECT_STREQ(buf, "first was ");
    try {
      throw_file_exception(5, "second");
    } catch (CeException* again) {
      EXPECT_EQ(again, e) << "one static object per class";
      EXPECT_EQ(static_cast<CeFileException*>(e)->cause, 5);
    }
  }
}

TEST(SetupClasses, StringCopiesShareUntilOneChanges) {
  CeString a("abc");
  CeString b = a;
  EXPECT_EQ(a.ref_count(), 2);
  EXPECT_EQ(a.c_str(), b.c_str());
  b += "d";
  EXPECT_STREQ(a.c_str(), "abc");
  EXPECT_STREQ(b.c_str(), "abcd");
  EXPECT_EQ(a.ref_count(), 1);
  CeString empty1, empty2;
  EXPECT_EQ(empty1.c_str(), empty2.c_str());
  EXPECT_EQ(empty1.ref_count(), -1);
  a = "";
  EXPECT_EQ(a.ref_count(), 1) << "an unshared buffer is kept, empty";
  EXPECT_EQ(a.length(), 0);
  a = a.c_str();
  EXPECT_STREQ(format_str(5, "%d", 1234567).c_str(), "12345");
}

TEST(SetupArchive, StringsAndObjectsHaveTheirByteForms) {
  const struct {
    int length;
    std::string head;
  } cases[] = {{3, "\x03"},
               {254, "\xFE"},
               {255, std::string("\xFF\xFF\x00", 3)},
               {300, std::string("\xFF\x2C\x01", 3)},
               {65533, std::string("\xFF\xFD\xFF", 3)},
               {65534, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)}};
  for (const auto& c : cases) {
    const CeString text(std::string(static_cast<size_t>(c.length), 'q').c_str());
    const std::string bytes = stored_bytes([&](CeArchive& ar) { write_archive_str(ar, text); });
    EXPECT_EQ(bytes.size(), c.head.size() + static_cast<size_t>(c.length)) << c.length;
    EXPECT_EQ(bytes.substr(0, c.head.size()), c.head) << c.length;
    CeString back;
    load_bytes(bytes, [&](CeArchive& ar) { read_archive_str(ar, back); });
    EXPECT_EQ(back.length(), c.length);
  }
  EXPECT_EQ(stored_bytes([](CeArchive& ar) { write_archive_str(ar, CeString("abc")); }), "\x03" "abc");
  EXPECT_EQ(stored_bytes([](CeArchive& ar) { write_archive_object(ar, nullptr); }), std::string("\0\0", 2));
  register_setup_classes();
  CsDtCrv curve;
  const std::string obj = stored_bytes([&](CeArchive& ar) { write_archive_object(ar, &curve); });
  EXPECT_EQ(obj.substr(0, 6), std::string("\x00\x80\x00\x00\x07\x00", 6));
  EXPECT_EQ(obj.size(), 6u + 7u + 8u);
  CgDialog dialog;
  EXPECT_EQ(thrown([&] { stored_bytes([&](CeArchive& ar) { write_archive_object(ar, &dialog); }); }), "thrown: ");
}

TEST(SetupArchive, ClassEntriesAreCheckedAgainstSchemaBaseAndRegistry) {
  register_setup_classes();
  CsDtCrv curve;
  std::string entry = stored_bytes([&](CeArchive& ar) { write_archive_object(ar, &curve); });
  // Stored schema 1 for a class of schema 0.
  std::string newer = entry;
  newer[2] = 1;
  int cause = 0;
  thrown([&] { load_bytes(newer, [](CeArchive& ar) { delete read_archive_object(ar, nullptr); }); }, &cause);
  EXPECT_EQ(cause, CE_ARCHIVE_BAD_SCHEMA);
  // A demanded base the class does not derive from.
  cause = 0;
  thrown([&] { load_bytes(entry, [](CeArchive& ar) { read_archive_object(ar, &CsDtWeld::class_record); }); }, &cause);
  EXPECT_EQ(cause, CE_ARCHIVE_BAD_CLASS);
  // A name that is not registered (one scrambled byte changed).
  std::string unknown = entry;
  unknown[6] = static_cast<char>(unknown[6] ^ 1);
  cause = 0;
  thrown([&] { load_bytes(unknown, [](CeArchive& ar) { read_archive_object(ar, nullptr); }); }, &cause);
  EXPECT_EQ(cause, CE_ARCHIVE_BAD_CLASS);
  // A tag that is neither null nor new object.
  cause = 0;
  thrown([&] { load_bytes(std::string("\x01\x80", 2), [](CeArchive& ar) { read_archive_object(ar, nullptr); }); },
         &cause);
  EXPECT_EQ(cause, CE_ARCHIVE_BAD_CLASS);
  // A file ending inside a double.
  EXPECT_EQ(thrown([] { load_bytes("abc", [](CeArchive& ar) { read_archive_f64(ar); }); }),
            "thrown: An attempt was made to access an unnamed file past its end.");
  // The pending schema is handed out once.
  load_bytes(std::string("\x01\x00", 2), [](CeArchive& ar) {
    read_object_schema(ar);
    EXPECT_EQ(get_object_schema(ar), 1);
    EXPECT_EQ(get_object_schema(ar), 0xFFFF);
  });
}

TEST(SetupArchive, BufferingWritesWholeBlocksAndGivesBackWhatWasReadAhead) {
  // 5000 bytes into a 4096-byte buffer holding 100: 3996 fill it, it goes
  // to the file, 1004 stay buffered.
  const std::string p = archivetest::path("blocks.bin");
  CeFile f;
  ASSERT_EQ(open_ce_file(f, p.c_str(), "w+", nullptr), 1);
  CeArchive ar(f, CE_ARCHIVE_STORE, 4096);
  std::string hundred(100, 'a'), many(5000, 'b');
  write_archive_bytes(ar, hundred.data(), 100);
  write_archive_bytes(ar, many.data(), 5000);
  EXPECT_EQ(get_ce_file_length(f), 4096);
  EXPECT_EQ(ar.cursor - ar.buffer, 1004);
  close_archive(ar);
  EXPECT_EQ(get_ce_file_length(f), 5100);
  // Loading 10 bytes reads a buffer ahead; closing gives the rest back.
  seek_ce_file(f, 0, 0);
  {
    CeArchive in(f, CE_ARCHIVE_LOAD, 300);
    char ten[10];
    EXPECT_EQ(read_archive_bytes(in, ten, 10), 10);
    EXPECT_EQ(seek_ce_file(f, 0, 1), 300);
    close_archive(in);
    EXPECT_EQ(seek_ce_file(f, 0, 1), 10);
  }
  close_ce_file(f);
}

namespace {

struct Probe : CgWnd {
  int plain = 0, control = 0;
  const CgMsgMap* get_message_map() const override;
};

struct Derived : Probe {
  const CgMsgMap* get_message_map() const override;
};

void plain_base(CgWnd& w) { static_cast<Probe&>(w).plain = 1; }
void plain_derived(CgWnd& w) { static_cast<Probe&>(w).plain = 2; }
void control(CgWnd& w, void* widget) { static_cast<Probe&>(w).control = widget ? 2 : 1; }
std::int64_t twice(CgWnd&, std::int64_t a) { return a == 7 ? CG_NOT_HANDLED : 2 * a; }
void own(CgWnd& w) { static_cast<Probe&>(w).plain = 9; }

const CgMsgMapEntry BASE[] = {cg_on("A", plain_base), cg_on_ctrl("B", control), cg_on_cmd("C", twice),
                              {"D", 4, plain_base, nullptr, nullptr}, cg_on(nullptr, own), cg_end()};
const CgMsgMapEntry DERIVED[] = {cg_on("A", plain_derived), cg_end()};
const CgMsgMap BASE_MAP{&CgWnd::message_map, BASE};
const CgMsgMap DERIVED_MAP{&BASE_MAP, DERIVED};

const CgMsgMap* Probe::get_message_map() const { return &BASE_MAP; }
const CgMsgMap* Derived::get_message_map() const { return &DERIVED_MAP; }

}  // namespace

TEST(SetupWindows, DispatchFollowsTheMapChain) {
  Derived w;
  EXPECT_EQ(dispatch_wnd_cmd(nullptr, "A", 0), CG_NOT_HANDLED);
  EXPECT_EQ(dispatch_wnd_cmd(&w, "nothing", 0), CG_NOT_HANDLED);
  EXPECT_EQ(dispatch_wnd_cmd(&w, "D", 0), CG_NOT_HANDLED) << "kind 4";
  EXPECT_EQ(dispatch_wnd_cmd(&w, "A", 0), 0);
  EXPECT_EQ(w.plain, 2) << "the derived map wins";
  EXPECT_EQ(dispatch_wnd_cmd(&w, "B", 0), 0);
  EXPECT_EQ(w.control, 1) << "no widget when dispatched by name";
  EXPECT_EQ(dispatch_wnd_cmd(&w, "C", 21), 42);
  EXPECT_EQ(dispatch_wnd_cmd(&w, "C", 7), CG_NOT_HANDLED);
  EXPECT_EQ(dispatch_wnd_cmd(&w, nullptr, 0), 0);
  EXPECT_EQ(w.plain, 9) << "the window's own entry";
  EXPECT_EQ(find_msg_entry(w, "x"), nullptr);
}

TEST(SetupWindows, WithoutAFrameADialogRunEndsAtOnceWithZero) {
  reset_setup_window_service();
  CgDialog d;
  set_dlg_template(d, "PROC_NEW_SML", 1);
  EXPECT_EQ(run_dialog_modal(d), 0);
  EXPECT_EQ(d.widget, nullptr);
  EXPECT_STREQ(format_real_str(1.0).c_str(), "1.0");
  EXPECT_STREQ(format_real_str(2.5).c_str(), "2.5");
  EXPECT_STREQ(format_real_str(1e-7).c_str(), "1e-07");
}
