#include <QDir>
#include <QLockFile>
#include <QScreen>
#include <QTest>
#include <map>

#include "common/store/login_file.h"
#include "pictureledger/screens/ledger_window.h"
#include "pictureledger/screens/photo_view.h"
#include "pictureledger/store/photo_folder.h"
#include "pictureledger/store/registered_ledgers.h"
#include "platform/db/schema.h"
#include "platform/db/transaction.h"
#include "platform/report/painting.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/programs.h"
#include "support/office.h"
#include "support/read_only_folder.h"
#include "support/sample_photos.h"

namespace {

using namespace ui::keys;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;
using Answer = test::Office::Answer;

QByteArray jpeg(int number) {
    return test::plain_photo(QColor::fromHsv(number * 11 % 360, 160, 220));
}

/// The first paint of the ledger's window, and each paint of its bar, in their order.
struct Paints : QObject {
    Paints() { qApp->installEventFilter(this); }

    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        if (receiver->objectName() == "ProgressBar1") seen << "bar";
        if (receiver->objectName() == "Form1" && !seen.contains("window")) seen << "window";
        return false;
    }

    QStringList seen;
};

struct Ledgers : testing::Test {
    Ledgers() {
        db::run_script(office.shared(), R"(
            insert into DAT_KOUJI (K_NO, K_NAME1) values ('2301', '山田邸');
            insert into DAT_KOUJI (K_NO, K_NAME1) values ('2302', '山田邸');
            insert into MAS_KOUSYU_02 (BL_KUBUN, BM_KUBUN, NAME01) values (12, 3, '左官');
            insert into MAS_K_KOUTEI (KU_KOUJI, KOUJI_NAME, CD1, CD2, E_KOUTEI_1) values (1, '在来工法', 1, 12, '配筋検査');
            insert into DAT_K_KOUTEI (K_NO, SUB_NO, CD1, CD2, E_KOUTEI_1, E_KOUTEI_2, S_DATE1)
                values ('2301', 1, 3, 2, '上棟', '金物', '2021-05-15');)");
    }

    void hand_over(const QStringList& lines = {"2301", "山田邸", "3", "木工事", "2"}) {
        sys::write_lines("..\\local\\koutei_syasin.TXT", lines);
        window = &office.start<pictureledger::LedgerWindow>();
    }

    void drop(const QByteArray& bytes, const QString& control = "Memo3", const QString& name = "photo.jpg") {
        sys::write_bytes(name, bytes);
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(sys::resolve(name))});
        const QPoint place = office.find(control).mapTo(window, QPoint{5, 5});
        QDragEnterEvent enter{place, Qt::CopyAction, &files, Qt::LeftButton, {}};
        QDropEvent drop{place, Qt::CopyAction, &files, Qt::LeftButton, {}};
        QCoreApplication::sendEvent(window->windowHandle(), &enter);
        QCoreApplication::sendEvent(window->windowHandle(), &drop);
        QCoreApplication::processEvents();
    }

    void photo_command(const QString& photo, const QString& item) {
        QTest::mouseClick(&office.find(photo), Qt::RightButton);
        office.find("PopupMenu2").hide();
        office.click(item);
    }

    void register_ledger() {
        office.expect_question("工事写真台帳に登録しますか？", Answer::yes);
        office.expect_message("登録しました。");
        office.press(F3);
    }

    QByteArray registered(const QString& name) {
        return sys::read_bytes("..\\SYASIN\\2301\\" + name).value_or(QByteArray{});
    }
    QStringList photo_rows() {
        return office.rows(
            "select K_NO, CD3, CD4, E_KOUTEI_2, E_KOUTEI_5 from DAT_SYASIN where CD4 > 0 order by K_NO, CD1, CD3");
    }

    test::Office office;
    pictureledger::LedgerWindow* window = nullptr;
};

TEST_F(Ledgers, ThirtyPhotosComeBackByteForByteEachWithItsOwnTexts) {
    hand_over();
    // In the middle of the screen, give or take the frame.
    EXPECT_LE((window->geometry().center() - window->screen()->availableGeometry().center()).manhattanLength(), 8);
    EXPECT_EQ(office.text("Memo1") + office.text("Memo2") + office.text("kaisi_y1"), "上棟金物開始予定2021年5月15日");
    EXPECT_FALSE(sys::file_exists("..\\local\\koutei_syasin.TXT"));
    for (int slot = 1; slot <= 30; ++slot) {
        drop(jpeg(slot));
        office.fill("Memo1", QString::number(slot));
        office.press(F7);
    }
    EXPECT_EQ(office.text("Memo1"), "28");
    register_ledger();
    EXPECT_EQ(photo_rows().value(6), R"(2301|7|2307|7|..\SYASIN\2301\3207.jpg)");
    // The copies of the photos being edited are this PC's own, beside those of any other PC editing the ledger.
    EXPECT_THAT(sys::file_names("..\\SYASIN\\2301", "work_*"),
                Contains("work_" + pictureledger::this_pc() + "_3207.jpg"));

    hand_over();
    office.screenshot("reloaded");
    for (int slot = 1; slot <= 30; ++slot) {
        EXPECT_EQ(office.text("Memo1"), QString::number(slot));
        EXPECT_EQ(sys::read_bytes(QString{"..\\LOCAL\\%1.jpg"}.arg(slot)), jpeg(slot));
        EXPECT_EQ(registered(QString{"%1.jpg"}.arg(3200 + slot)), jpeg(slot));
        office.press(F7);
    }
    office.press(F11);
    EXPECT_EQ(office.printer.last().pages.size(), 10);
    EXPECT_THAT(office.printer.last().pages[0].texts(), Contains("工事名称:2301:山田邸"));
}

// The copies kept in the job folder while a ledger is edited go when it is closed, also when the program ended first,
// with those that the program's earlier version left; another PC's stay.
TEST_F(Ledgers, TheCopiesOfPhotosBeingEditedGoWhenTheLedgerIsClosed) {
    hand_over();
    drop(jpeg(1), "Image1");
    const QString own = "work_" + pictureledger::this_pc() + "_3201.jpg";
    const QString others = "work_PC2-0123abcd_3201.jpg";
    ASSERT_THAT(sys::file_names("..\\SYASIN\\2301", "work_*"), ElementsAre(own));
    for (const QString& name : {QString{"work_3202.jpg"}, others, QString{"work_1201.jpg"}})
        sys::write_bytes("..\\SYASIN\\2301\\" + name, jpeg(2));

    hand_over();
    EXPECT_THAT(sys::file_names("..\\SYASIN\\2301", "work_*"), testing::UnorderedElementsAre(others, "work_1201.jpg"));
}

// The copies of a large ledger take their time: the window is on screen first, then its bar counts them. A key that
// comes sooner acts on the ledger handed over.
TEST_F(Ledgers, AHandedOverLedgerIsTakenOverOnTheWindowUnderItsBarBeforeAnyKey) {
    sys::make_folder_path("..\\SYASIN\\2301");
    const QStringList texts{"一", "二", "三", "四"};
    for (int slot = 1; slot <= 4; ++slot) {
        const QString photo = QString{"..\\SYASIN\\2301\\%1.jpg"}.arg(3200 + slot);
        sys::write_bytes(photo, jpeg(slot));
        office.shared().run(R"(insert into DAT_SYASIN (K_NO, CD1, CD2, CD3, CD4, E_KOUTEI_2, E_KOUTEI_5)
                               values ('2301', 3, 2, :CD3, :CD4, :TEXT, :PHOTO))",
                            {{"CD3", slot}, {"CD4", 2300 + slot}, {"TEXT", texts[slot - 1]}, {"PHOTO", photo}});
    }
    {
        const Paints paints;
        hand_over();
        EXPECT_EQ(paints.seen.value(0), "window");
        EXPECT_THAT(paints.seen, Contains("bar"));
        EXPECT_EQ(office.text("Memo1"), "一");
    }
    office.quit();

    sys::write_lines("..\\local\\koutei_syasin.TXT", {"2301", "山田邸", "3", "木工事", "2"});
    {
        pictureledger::LedgerWindow early;
        early.open();
        // From the window system, at once: it goes to the control focused when it arrives.
        QTest::keyClick(early.windowHandle(), Qt::Key_F8);
        QCoreApplication::processEvents();
        EXPECT_EQ(office.text("Memo1"), "四");
    }
}

TEST_F(Ledgers, NoFailureOfARegistrationTouchesTheRegisteredLedger) {
    hand_over();
    drop(jpeg(1), "Image1");
    drop(jpeg(2), "Image2");
    register_ledger();
    const QStringList before = photo_rows();
    const auto expect_whole = [&] {
        EXPECT_EQ(photo_rows(), before);
        EXPECT_EQ(registered("3201.jpg"), jpeg(1));
        EXPECT_EQ(registered("3202.jpg"), jpeg(2));
    };

    photo_command("Image1", "N2");
    photo_command("Image2", "N3");
    drop(jpeg(3), "Image3");
    expect_whole();

    const QString obstacle = pictureledger::waiting_photo("..\\SYASIN\\2301\\3203.jpg");
    sys::make_folder_path(obstacle);
    office.expect_question("登録しますか？", Answer::yes);
    // By the photo that the user registers, not by the file that it waits in.
    office.expect_error("ファイルに書き込めません。\n" + sys::resolve("..\\SYASIN\\2301\\3203.jpg") +
                        "\n同じ名前のフォルダーがあります。");
    office.press(F3);
    expect_whole();
    QDir{}.rmdir(sys::resolve(obstacle));

    office.fail_each_write(
        window->shared(), [&] { register_ledger(); }, expect_whole);
    EXPECT_EQ(registered("3201.jpg"), "");
    EXPECT_EQ(registered("3202.jpg"), jpeg(1));
    EXPECT_FALSE(office.find<QAction>("N3").isEnabled());
}

// A photo that is taken is kept in its job's folder at once, under a name of the program's own: one that cannot be
// written there is refused by the folder, which the user knows, and why.
TEST_F(Ledgers, APhotoThatCannotBeKeptInItsJobsFolderIsRefusedByTheFolder) {
    hand_over();
    const QString folder = "..\\SYASIN\\2301";
    sys::make_folder_path(folder + "\\work_" + pictureledger::this_pc() + "_3201.jpg");
    office.expect_error("フォルダーに書き込めません。\n" + sys::resolve(folder) + "\n同じ名前のフォルダーがあります。");
    drop(jpeg(1), "Image1");
}

TEST_F(Ledgers, PhotosThatCouldNotBePutInPlaceAfterTheCommitArePutThereAtTheNextStart) {
    hand_over();
    drop(jpeg(1), "Image1");
    register_ledger();
    drop(jpeg(2), "Image1");
    drop(jpeg(3), "Image2");
    office.fill("Memo1", "新");
    const QString obstacle = "..\\SYASIN\\2301\\3202.jpg";
    sys::make_folder_path(obstacle);
    office.expect_question("登録しますか？", Answer::yes);
    office.expect_error("登録しましたが");
    office.press(F3);
    QDir{}.rmdir(sys::resolve(obstacle));

    hand_over();
    EXPECT_EQ(registered("3201.jpg"), jpeg(2));
    EXPECT_EQ(registered("3202.jpg"), jpeg(3));
    EXPECT_THAT(photo_rows(), ElementsAre(R"(2301|1|2301|上棟|..\SYASIN\2301\3201.jpg)",
                                          R"(2301|2|2302|新|..\SYASIN\2301\3202.jpg)"));
    EXPECT_EQ(sys::read_bytes("..\\LOCAL\\2.jpg"), jpeg(3));
    EXPECT_THAT(QDir{sys::resolve("..\\SYASIN\\2301")}.entryList({"*.new"}), ElementsAre());
}

TEST_F(Ledgers, ARegistrationLeftUnfinishedByTheProgramsPreviousVersionIsFinishedAtTheStart) {
    // That version kept its note among this PC's work files, and named its new photos after the computer alone.
    sys::make_folder_path("..\\SYASIN\\2301");
    const QString photo = "..\\SYASIN\\2301\\3201.jpg";
    sys::write_bytes(photo, jpeg(1));
    sys::write_bytes(photo + '.' + sys::computer_name() + ".new", jpeg(2));
    db::Transaction tx{office.shared()};
    tx.run(R"(insert into DAT_SYASIN (K_NO, CD1, CD2, CD3, CD4, E_KOUTEI_2, E_KOUTEI_5)
              values ('2301', 3, 2, 1, 2301, '新', '..\SYASIN\2301\3201.jpg'))");
    const qint64 version = office.shared().value("select current_transaction from rdb$database").big_integer();
    tx.commit();
    sys::write_lines("..\\LOCAL\\pictureledger_registration.txt",
                     {QString::number(version), "2301", "3", "2", "+" + photo});

    hand_over();
    EXPECT_EQ(sys::read_bytes("..\\LOCAL\\1.jpg"), jpeg(2));
    EXPECT_EQ(registered("3201.jpg"), jpeg(2));
    EXPECT_THAT(sys::file_names("..\\SYASIN\\2301", "*.new"), ElementsAre());
    EXPECT_FALSE(sys::file_exists("..\\LOCAL\\pictureledger_registration.txt"));
}

TEST_F(Ledgers, PhotosThatCouldNotBePutInPlaceAreThereBeforeTheLedgerIsReadAgain) {
    hand_over();
    drop(jpeg(1), "Image1");
    drop(jpeg(2), "Image2");
    register_ledger();
    drop(jpeg(3), "Image1");
    drop(jpeg(4), "Image2");
    // The first rename fails, so the second photo stays the old one under the new rows.
    const QString obstacle = "..\\SYASIN\\2301\\3201.jpg";
    sys::remove_file(obstacle);
    sys::make_folder_path(obstacle);
    office.expect_question("登録しますか？", Answer::yes);
    office.expect_error("登録しましたが");
    office.press(F3);
    QDir{}.rmdir(sys::resolve(obstacle));

    // Without a new start: another job, and back.
    office.fill("E_K_NO", "2302\n");
    office.fill("E_K_NO", "2301\n");
    EXPECT_EQ(sys::read_bytes("..\\LOCAL\\1.jpg"), jpeg(3));
    EXPECT_EQ(sys::read_bytes("..\\LOCAL\\2.jpg"), jpeg(4));
    register_ledger();
    EXPECT_EQ(registered("3201.jpg"), jpeg(3));
    EXPECT_EQ(registered("3202.jpg"), jpeg(4));
    EXPECT_THAT(QDir{sys::resolve("..\\SYASIN\\2301")}.entryList({"*.new"}), ElementsAre());
}

TEST_F(Ledgers, ASlotAddedAfterAGapKeepsItsOwnPhotoAndAnUnreadableOneIsNotDeleted) {
    sys::make_folder_path("..\\SYASIN\\2301");
    sys::write_bytes("..\\SYASIN\\2301\\3201.jpg", "broken");
    office.shared().run(R"(insert into DAT_SYASIN (K_NO, CD1, CD2, CD3, CD4, E_KOUTEI_2, E_KOUTEI_5)
                           values ('2301', 3, 2, 1, 2301, '旧', '..\SYASIN\2301\3201.jpg'))");
    office.expect_error("写真1　..\\SYASIN\\2301\\3201.jpg");
    hand_over();
    EXPECT_EQ(office.text("Memo1"), "旧");
    office.press(F8);
    drop(jpeg(6), "Image3");
    register_ledger();
    EXPECT_EQ(registered("3202.jpg"), jpeg(6));
    EXPECT_EQ(registered("3201.jpg"), "broken");

    office.expect_error("写真1");
    hand_over();
    register_ledger();
    EXPECT_EQ(registered("3201.jpg"), "broken");
}

TEST_F(Ledgers, DamagedPhotosAreNamedAtTheOpeningAndStayTheirSlotsUntilReplacedOrRemoved) {
    hand_over();
    for (int slot = 1; slot <= 10; ++slot) {
        drop(jpeg(slot));
        office.press(F7);
    }
    register_ledger();
    const QByteArray photo = jpeg(5);
    const std::map<int, QByteArray> damaged{{1, photo.left(photo.size() / 2)},
                                            {3, "broken"},
                                            {5, QByteArray(photo.size(), '\0')},
                                            {7, photo.chopped(2)},
                                            {8, photo.left(20)},
                                            {10, QByteArray{}}};
    for (const auto& [slot, bytes] : damaged)
        sys::write_bytes(QString{"..\\SYASIN\\2301\\%1.jpg"}.arg(3200 + slot), bytes);

    // One message, which names each slot and its file.
    QString named;
    for (const auto& [slot, bytes] : damaged)
        named += QString{"写真%1　..\\SYASIN\\2301\\%2.jpg\n"}.arg(slot).arg(3200 + slot);
    office.expect_error(named.chopped(1));
    hand_over();
    register_ledger();
    const auto slot_files = [&] {
        return office.rows("select CD3, E_KOUTEI_5 from DAT_SYASIN where K_NO = '2301' and CD4 > 0 order by CD3");
    };
    EXPECT_EQ(slot_files().size(), 10);
    for (const auto& [slot, bytes] : damaged) EXPECT_EQ(registered(QString{"%1.jpg"}.arg(3200 + slot)), bytes) << slot;

    // Replaced or removed, they are gone; the others stay as they are.
    office.expect_error("写真1");
    hand_over();
    photo_command("Image1", "MenuItem1");
    drop(jpeg(30), "Image3");
    register_ledger();
    EXPECT_THAT(slot_files(), Not(Contains(R"(1|..\SYASIN\2301\3201.jpg)")));
    EXPECT_EQ(slot_files().size(), 9);
    EXPECT_FALSE(sys::file_exists("..\\SYASIN\\2301\\3201.jpg"));
    EXPECT_EQ(registered("3203.jpg"), jpeg(30));
    EXPECT_EQ(registered("3205.jpg"), damaged.at(5));
}

TEST_F(Ledgers, NotesStayWithTheirSlotWhateverChangesTheSlot) {
    hand_over({"2302", "山田邸", "abc", "基礎", "1", "", "", "既定", "", "'6/1/2021'"});
    office.press(F8);
    office.fill("Memo1", "四");
    office.fill("NEN01", "H30\n2\n31");
    office.press(F5);
    EXPECT_EQ(office.text("Memo1") + office.text("NEN01") + office.text("Memo2") + office.text("HI02"), "既定1");
    office.fill("Memo1", "一");
    photo_command("Image2", "N4");
    // A date typed in part is refused at its field, when it is registered as when its slot is left.
    const std::pair<const char*, const char*> half_dates[] = {{"2020\n5\n\n", "HI01"}, {"\n5\n1", "NEN01"}};
    for (const auto& [typed, field] : half_dates) {
        office.fill("NEN01", typed);
        office.expect_error("「開始予定」は年・月・日をすべて入力してください。");
        office.press(F3);
        EXPECT_EQ(office.focused(), field);
        office.expect_error("「開始予定」は年・月・日をすべて入力してください。");
        office.press(F5);
        EXPECT_EQ(office.focused(), field);
    }
    EXPECT_THAT(office.rows("select count(*) from DAT_SYASIN where K_NO = '2302'"), ElementsAre("0"));
    for (const char* part : {"NEN01", "TUKI01", "HI01"}) office.fill(part, "");
    register_ledger();
    EXPECT_THAT(office.rows("select CD1, CD3, E_KOUTEI_2, S_DATE1 from DAT_SYASIN where CD3 in (1, 2, 4) order by CD3"),
                ElementsAre("0|1|一|NULL", "0|2|NULL|NULL", "0|4|四|2018/02/28"));
}

TEST_F(Ledgers, ADateOfFullWidthDigitsIsTheDateTheySpellAndAYearOfLettersIsRefusedByItsCaption) {
    hand_over();
    const struct {
        QString date;
        QString typed;
        QString shown;
    } years[] = {
        {"01", "Ｈ３０\n5\n1\n", "2018/5/1"},
        {"02", "２０２１\n１２\n３１\n", "2021/12/31"},
        {"03", "２５\n２\n３１\n", "2025/2/28"},
    };
    for (const auto& [date, typed, shown] : years) {
        SCOPED_TRACE(typed.toStdString());
        office.fill("NEN" + date, typed);
        EXPECT_EQ(office.text("NEN" + date) + '/' + office.text("TUKI" + date) + '/' + office.text("HI" + date), shown);
    }
    // At once when the date is whole, and again when its slot is left.
    office.expect_error("「完了日」の日付が不正です。");
    office.fill("NEN04", "abc\n5\n1\n");
    EXPECT_EQ(office.text("NEN04"), "abc");
    EXPECT_EQ(office.focused(), "NEN04");
    office.expect_error("「完了日」の日付が不正です。");
    office.press(F7);
    EXPECT_EQ(office.focused(), "NEN04");
    office.fill("NEN04", "");
    office.fill("TUKI04", "");
    office.fill("HI04", "");
    register_ledger();
    EXPECT_THAT(office.rows("select S_DATE1, E_DATE1, S_DATE2, E_DATE2 from DAT_SYASIN where CD3 = 1"),
                ElementsAre("2018/05/01|2021/12/31|2025/02/28|NULL"));
}

TEST_F(Ledgers, TheLedgerFollowsTheJobThatWasTakenNotTheNumberTyped) {
    hand_over();
    drop(jpeg(1));
    office.fill("E_K_NO", "2302");
    register_ledger();
    EXPECT_THAT(photo_rows(), ElementsAre(R"(2301|1|2301|上棟|..\SYASIN\2301\3201.jpg)"));

    office.fill("E_K_NO", "2302\n");
    EXPECT_EQ(office.text("Memo1"), "");
    office.press(F9);
    EXPECT_THAT(office.printer.last().pages.at(0).texts(), Not(Contains("上棟")));
}

TEST_F(Ledgers, ALedgerWithoutPhotosPrintsAPageOfEmptyFramesUnderItsHead) {
    hand_over();
    office.press(F9);
    const report::Page without_photos = office.printer.last().pages.at(0);
    drop(jpeg(1), "Image1");
    office.press(F9);
    const report::Page with_photo = office.printer.last().pages.at(0);

    EXPECT_EQ(without_photos.all<report::Box>().size(), 3);
    for (const char* head : {"工事名称:2301:山田邸", "木工事", "開始予定", "完了日付", "検査結果"}) {
        EXPECT_EQ(without_photos.texts().count(head), 3) << head;
        EXPECT_EQ(with_photo.texts().count(head), 1) << head;
    }
    // Neither the notes nor the number of a slot without a photo.
    EXPECT_THAT(without_photos.texts(), Not(Contains("上棟")));
    EXPECT_THAT(without_photos.texts(), Not(Contains("1")));
    EXPECT_THAT(with_photo.texts(), Contains("上棟"));
}

TEST_F(Ledgers, AProcessIsPickedAfterItsJobAndCancelOrPrintingAllLosesNothing) {
    window = &office.start<pictureledger::LedgerWindow>();
    office.expect_message("工事を選択してください。");
    office.expect_dialog("work_sel", [&] {
        office.fill("S_K_NO", "2301\n");
        office.click("BitBtn2");
    });
    office.expect_dialog("Form4", [&] { office.double_click("DBGrid1"); });
    office.double_click("Image1");
    EXPECT_EQ(office.text("E_KOUTEI_NAME") + office.text("Memo1"), "在来工法配筋検査");

    sys::write_bytes("new.JPG", jpeg(1));
    office.expect_file_dialog(sys::resolve("new.JPG"));
    office.click("Image4");
    register_ledger();
    EXPECT_EQ(registered("1-12-1.jpg"), jpeg(1));

    drop(jpeg(2), "Image2");
    office.expect_dialog("Form4", [&] { office.press(Qt::Key_Escape); });
    office.press(F4);
    office.click("CheckBox1");
    office.press(F10);
    EXPECT_EQ(office.printer.jobs.back().route, report::Route::pdf);
    EXPECT_THAT(office.printer.last().pages.at(0).texts(), Contains("検査結果").Times(1));
    office.press(F9);
    EXPECT_THAT(office.printer.last().pages.at(0).texts(), Contains("検査結果").Times(2));
}

// Another PC may register the job's ledger again while the printer or file dialog of a print of all photos is open:
// the paper prints the photos beside which its texts were read, not the new ones, nor fails for one removed.
TEST_F(Ledgers, PrintingAllPhotosPrintsThemAsTheyWereWhenItsPaperWasMade) {
    hand_over();
    for (int slot = 1; slot <= 3; ++slot) drop(jpeg(slot), QString{"Image%1"}.arg(slot));
    register_ledger();
    office.press(F10);
    const report::Document& printed = office.printer.last();
    const QImage as_made = report::page_image(printed, 0, 0.5);

    sys::write_bytes("..\\SYASIN\\2301\\3201.jpg", jpeg(7));
    sys::remove_file("..\\SYASIN\\2301\\3202.jpg");
    sys::write_bytes("..\\SYASIN\\2301\\3203.jpg", {});
    EXPECT_EQ(report::page_image(printed, 0, 0.5), as_made);
}

// A photo that its slot keeps but that cannot be read, damaged or of more pixels than the reader holds, is named by
// its slot and file at the opening and left out of every paper, which prints the others and says which it left out.
TEST_F(Ledgers, EveryPaperPrintsThePhotosThatCanBeReadAndNamesThoseLeftOut) {
    hand_over();
    for (int slot = 1; slot <= 4; ++slot) drop(jpeg(slot), QString{"Image%1"}.arg((slot - 1) % 3 + 1));
    office.press(F8);
    drop(jpeg(4), "Image1");
    register_ledger();
    const QByteArray photo = test::camera_photo({320, 240});
    sys::write_bytes("..\\SYASIN\\2301\\3202.jpg", test::photo_claiming({65500, 65500}));
    sys::write_bytes("..\\SYASIN\\2301\\3203.jpg", photo.left(photo.size() / 2));
    sys::write_bytes("..\\SYASIN\\2301\\3204.jpg", "broken");
    const QString left_out =
        "写真2　..\\SYASIN\\2301\\3202.jpg\n写真3　..\\SYASIN\\2301\\3203.jpg\n"
        "写真4　..\\SYASIN\\2301\\3204.jpg";

    office.expect_error(left_out);
    hand_over();
    const auto expect_printed_alone = [&](const QString& said, ui::FunctionKey key) {
        office.expect_error(said);
        office.printer.jobs.clear();
        office.press(key);
        ASSERT_EQ(office.printer.jobs.size(), 1U);
        const report::Document& printed = office.printer.last();
        EXPECT_EQ(printed.pages.at(0).all<report::Picture>().size(), 1U);
        EXPECT_NO_THROW(report::page_image(printed, 0, 0.5));
    };
    expect_printed_alone(left_out, F11);
    expect_printed_alone(QString{left_out}.replace("写真", "木工事　写真"), F10);
}

// A photo whose head reads well but whose image does not decode is met only as its page is painted: its frame stays
// empty, the paper goes on with the other photos, and the ledger names it by slot and file with those left out before.
TEST_F(Ledgers, APhotoThatDoesNotDecodeIsLeftOutAsItIsPaintedAndNamedWithTheOthers) {
    hand_over();
    for (int slot = 1; slot <= 3; ++slot) drop(jpeg(slot), QString{"Image%1"}.arg(slot));
    office.press(F8);
    drop(jpeg(4), "Image1");
    register_ledger();
    const QByteArray undecodable = test::undecodable_photo();
    ASSERT_NO_THROW(pictureledger::check_photo(undecodable));
    sys::write_bytes("..\\SYASIN\\2301\\3202.jpg", undecodable);
    sys::write_bytes("..\\SYASIN\\2301\\3203.jpg", "broken");
    const QString left_out = "写真2　..\\SYASIN\\2301\\3202.jpg\n写真3　..\\SYASIN\\2301\\3203.jpg";

    // Its page is decoded to be shown.
    office.expect_error("写真2　写真を読み込めません。");
    office.expect_error("写真3　..\\SYASIN\\2301\\3203.jpg");
    hand_over();
    office.printer.paints = true;
    // Whether each picture of the paper shows, in their order, as a printer or a file would paint them.
    const auto shown = [](const report::Document& printed) {
        const report::UnpaintedPictures unpainted;
        std::vector<bool> shown;
        for (int page = 0; page < std::ssize(printed.pages); ++page) {
            const QImage image = report::page_image(printed, page, 0.5);
            for (const report::Picture& picture : printed.pages.at(page).all<report::Picture>())
                shown.push_back(image.pixel((picture.box.center() * 0.5).toPoint()) != qRgb(255, 255, 255));
        }
        return shown;
    };
    for (const auto& [key, said] :
         {std::pair{F11, left_out}, {F10, QString{left_out}.replace("写真", "木工事　写真")}}) {
        SCOPED_TRACE(said.toStdString());
        office.expect_error(said);
        office.printer.jobs.clear();
        office.press(key);
        ASSERT_EQ(office.printer.jobs.size(), 1U);
        EXPECT_THAT(shown(office.printer.last()), ElementsAre(true, false, true));
    }
}

// A photo folder that this PC may only read, as a share mounted read-only, shows its ledgers, where a PC has registered
// the job before and where none has, and prints them; only registering is refused, with the folder and what it needs,
// before the user is asked to register.
TEST_F(Ledgers, APhotoFolderThatMayOnlyBeReadShowsItsLedgersAndRefusesOnlyRegistering) {
    hand_over();
    drop(jpeg(1), "Image1");
    office.fill("Memo1", "配筋");
    register_ledger();
    for (const bool ever_locked : {true, false}) {
        SCOPED_TRACE(ever_locked ? "registered by this version" : "without a lock file");
        if (!ever_locked) sys::remove_file("..\\SYASIN\\2301\\registration.lock");
        const test::ReadOnlyFolder read_only{sys::resolve("..\\SYASIN")};
        if (!read_only.works()) GTEST_SKIP() << "no folder can be made read-only here";

        hand_over();
        EXPECT_EQ(office.text("Memo1"), "配筋");
        EXPECT_EQ(sys::read_bytes("..\\LOCAL\\1.jpg"), jpeg(1));
        drop(jpeg(2), "Image2");
        office.expect_error("フォルダーに書き込めません。\n" + sys::resolve("..\\SYASIN\\2301"));
        office.press(F3);
        office.printer.jobs.clear();
        office.press(F10);
        ASSERT_EQ(office.printer.jobs.size(), 1U);
        EXPECT_EQ(office.printer.last().pages.at(0).all<report::Picture>().size(), 1U);
    }
    EXPECT_EQ(registered("3201.jpg"), jpeg(1));
    EXPECT_EQ(photo_rows(), QStringList{R"(2301|1|2301|配筋|..\SYASIN\2301\3201.jpg)"});
}

// Each program keeps its copies in a folder of its own under a lock: another photo ledger open on the PC keeps its
// copies while its preview shows them, and those of a program that ended without removing them go.
TEST_F(Ledgers, APrintOfAllPhotosLeavesAnotherProgramsCopiesAndRemovesThoseLeftBehind) {
    const QString copies = sys::resolve("..\\LOCAL\\pictureledger_print");
    QDir{}.mkpath(copies + "/1/");
    QDir{}.mkpath(copies + "/2/");
    sys::write_bytes(copies + "/1/1.jpg", jpeg(1));
    sys::write_bytes(copies + "/2/1.jpg", jpeg(2));
    QLockFile running{copies + "/1.lock"};
    ASSERT_TRUE(running.tryLock(0));

    hand_over();
    drop(jpeg(3), "Image1");
    register_ledger();
    office.press(F10);
    EXPECT_TRUE(QFile::exists(copies + "/1/1.jpg"));
    EXPECT_FALSE(QFile::exists(copies + "/2"));
    EXPECT_EQ(office.printer.last().pages.at(0).all<report::Picture>().size(), 1U);
}

// The copies that a print of all photos makes are the program's own: where they cannot be made, the failure names the
// folder that the user knows, and why.
TEST_F(Ledgers, APrintOfAllPhotosWhoseCopiesCannotBeMadeNamesTheWorkFolder) {
    hand_over();
    drop(jpeg(1), "Image1");
    register_ledger();
    sys::make_folder_path("..\\LOCAL\\pictureledger_print");
    const test::ReadOnlyFolder read_only{sys::resolve("..\\LOCAL\\pictureledger_print")};
    if (!read_only.works()) GTEST_SKIP() << "no folder can be made read-only here";
    office.expect_error("フォルダーに書き込めません。\n" + sys::resolve("..\\LOCAL") +
                        "\n読み取り専用のフォルダーです。");
    office.press(F10);
}

// Every edit of a slot is kept for the ledger at once, yet only registering keeps it past the end of the program:
// closing before names the ledger's change and that it will be lost, and No goes back to it.
TEST_F(Ledgers, ClosingWithAChangeNotRegisteredSaysSoAndNoGoesBackToIt) {
    const QString pending =
        "工事写真台帳の変更が登録されていません。\n終了すると、この変更は失われます。\n\n終了しますか？";
    hand_over();
    office.expect_question("終了しますか？", Answer::no);
    office.press(F12);
    const std::function<void()> changes[] = {
        [&] { office.fill("Memo2", "金物検査"); },
        [&] { drop(jpeg(1), "Image1"); },
        // A date still being typed counts as well.
        [&] {
            office.fill("NEN04", "2021");
            office.fill("TUKI04", "5");
            office.find("HI04").setFocus();
            office.type("15");
        },
    };
    for (const auto& change : changes) {
        change();
        office.expect_question(pending, Answer::no);
        office.press(F12);
        EXPECT_TRUE(window->isVisible());
        register_ledger();
        office.expect_question("終了しますか？", Answer::no);
        office.press(F12);
    }
    EXPECT_EQ(office.rows("select E_KOUTEI_3, E_DATE2 from DAT_SYASIN where CD3 = 1"),
              QStringList{"金物検査|2021/05/15"});
    office.fill("Memo3", "良好");
    office.expect_question(pending, Answer::yes);
    office.press(F12);
    EXPECT_FALSE(window->isVisible());
}

// Another ledger called up over a change not registered would lose it: the question names the change and what loses
// it, No keeps the ledger as it is with what was chosen for it, and Yes calls up the other.
TEST_F(Ledgers, AnotherLedgerCalledUpOverAChangeNotRegisteredAsksFirst) {
    /// Each is given the answer, and the expectation of the question to place among its dialogs.
    using CallUp = std::function<void(Answer, const std::function<void()>&)>;
    const struct {
        QString by;
        CallUp call_up;
        QString job_then;  ///< With Yes.
    } ways[] = {
        {"工事 2302 を呼び出すと",
         [&](Answer, const auto& asked) {
             asked();
             office.fill("E_K_NO", "2302\n");
         },
         "2302"},
        {"工事 2302 を呼び出すと",
         [&](Answer answer, const auto& asked) {
             office.expect_dialog("work_sel", [&] {
                 office.fill("S_K_NO", "2302\n");
                 office.click("BitBtn2");
             });
             asked();
             if (answer == Answer::yes) office.expect_dialog("Form4", [&] { office.press(Qt::Key_Escape); });
             office.press(F2);
         },
         "2302"},
        {"工種「左官」の台帳を呼び出すと",
         [&](Answer, const auto& asked) {
             office.expect_dialog("Form4", [&] {
                 office.choose("RadioGroup1", "工種連動");
                 office.double_click("DBGrid1");
             });
             asked();
             office.press(F4);
         },
         "2301"},
        {"工事番号を消すと",
         [&](Answer, const auto& asked) {
             asked();
             office.focus("E_K_NO");
             office.press(Qt::Key_Delete);
         },
         ""},
    };
    for (const auto& [by, call_up, job_then] : ways) {
        SCOPED_TRACE(by.toStdString());
        hand_over();
        drop(jpeg(1), "Image1");
        const QString question = "工事写真台帳の変更が登録されていません。\n" + by + "、この変更は失われます。\n\n" +
                                 (job_then.isEmpty() ? "消しますか？" : "呼び出しますか？");
        for (const Answer answer : {Answer::no, Answer::yes}) {
            call_up(answer, [&] { office.expect_question(question, answer); });
            const bool kept = answer == Answer::no;
            EXPECT_EQ(office.text("E_K_NO"), kept ? "2301" : job_then);
            EXPECT_EQ(office.find<pictureledger::PhotoView>("Image1").image().isNull(), !kept);
            if (kept) {
                EXPECT_EQ(office.text("E_KOUTEI_NAME"), "木工事");
            }
        }
        // Nothing is left to lose.
        office.expect_question("終了しますか？", Answer::yes);
        office.press(F12);
    }
    EXPECT_THAT(photo_rows(), ElementsAre());
}

TEST_F(Ledgers, OkOnAnEmptyProcessListLeavesTheNewJobWithoutALedger) {
    hand_over();
    office.shared().run("delete from MAS_KOUSYU_02");
    office.expect_dialog("work_sel", [&] {
        office.fill("S_K_NO", "2302\n");
        office.click("BitBtn2");
    });
    office.expect_dialog("Form4", [&] { office.click("BitBtn2"); });
    office.press(F2);
    EXPECT_EQ(office.text("E_K_NO") + office.text("E_KOUTEI_NAME") + office.text("Memo1") + office.text("kaisi_y1"),
              "2302開始予定");
    office.expect_message("工種を選択してください。");
    office.press(F3);  // no ledger, so no question
    EXPECT_THAT(office.rows("select count(*) from DAT_SYASIN"), ElementsAre("0"));
}

TEST_F(Ledgers, WithoutALedgerItsKeysSayWhatIsMissingAndPrintNothing) {
    window = &office.start<pictureledger::LedgerWindow>();
    const struct {
        QString job;
        std::vector<ui::FunctionKey> keys;
        QString said;
    } cases[] = {
        {"", {F3, F5, F6, F7, F8, F9, F10, F11}, "工事を選択してください。"},
        {"2302\n", {F3, F5, F6, F7, F8, F9, F11}, "工種を選択してください。"},
    };
    for (const auto& [job, keys, said] : cases) {
        if (!job.isEmpty()) office.fill("E_K_NO", job);
        for (const ui::FunctionKey key : keys) {
            SCOPED_TRACE(said.toStdString() + " F" + std::to_string(key.number));
            office.expect_message(said);
            office.press(key);
        }
    }
    office.expect_message("この工事の写真は登録されていません。");
    office.press(F10);
    EXPECT_EQ(office.printer.jobs.size(), 0) << "printed";
}

TEST_F(Ledgers, AJobLookedUpGoesOnToItsFirstSlotOnlyWhenItHasARegisteredLedger) {
    hand_over();
    register_ledger();
    const struct {
        QString typed;
        QString picked;
        QString job;
        QString focused;
    } cases[] = {
        {"2302\n", "", "2302", "E_K_NO"},
        {"2301\n", "", "2301", "Memo1_1"},
        {"23\n", "2302\n", "2302", "E_K_NO"},
        {"23\n", "2301\n", "2301", "E_K_NO"},  // the dialog has been shown: back in the job number
    };
    for (const auto& [typed, picked, job, focused] : cases) {
        SCOPED_TRACE(typed.toStdString());
        if (!picked.isEmpty()) {
            office.expect_dialog("work_sel", [&] {
                office.fill("S_K_NO", picked);
                office.click("BitBtn2");
            });
        }
        office.fill("E_K_NO", typed);
        EXPECT_EQ(office.text("E_K_NO"), job);
        EXPECT_EQ(office.focused(), focused);
    }
}

TEST_F(Ledgers, OnlyAWholeJpegIsTaken) {
    hand_over();
    const QByteArray photo = test::camera_photo({640, 480});
    drop(photo);
    register_ledger();
    for (const char* name : {"photo.Jpg", "text.jpg"}) {
        office.expect_message("JPGファイルの画像以外は取込出来ません。");
        drop("no picture", "Image1", name);
    }
    // Cut short anywhere, also after its whole thumbnail or just before its end.
    // Right after the thumbnail, the file ends in an end marker of a picture, but not of the photo's.
    const int thumbnail_end = 4 + (static_cast<unsigned char>(photo[4]) << 8 | static_cast<unsigned char>(photo[5]));
    ASSERT_TRUE(photo.left(thumbnail_end).endsWith("\xFF\xD9"));
    for (const QByteArray& damaged :
         {jpeg(2).left(20), photo.left(thumbnail_end), photo.left(photo.size() / 2), photo.chopped(2)}) {
        office.expect_error("写真を読み込めません。ファイルが壊れています。");
        drop(damaged, "Image1");
    }
    EXPECT_EQ(sys::read_bytes("..\\LOCAL\\1.jpg"), photo);
    register_ledger();
    EXPECT_EQ(registered("3201.jpg"), photo);

    // What some cameras write after the end of the picture is no damage.
    const QByteArray with_trailer = jpeg(3) + QByteArray(64, '\0');
    drop(with_trailer, "Image2");
    EXPECT_EQ(sys::read_bytes("..\\LOCAL\\2.jpg"), with_trailer);
}

TEST_F(Ledgers, AJobNumberCannotLeadOutOfThePhotoFolderNorAStrangerIn) {
    office.expect_error("使用できません");
    hand_over({"..\\exe", "x", "1", "y", "1"});
    EXPECT_EQ(office.text("E_K_NO"), "");

    common::write_login_file({.staff_code = 4711, .login_id = "nobody"});
    EXPECT_FALSE(office.start<pictureledger::LedgerWindow>().isVisible());
}

// The administrator writes the photo folder by hand, in whichever code the editor saves.
TEST_F(Ledgers, APhotoFolderWrittenInUtf8IsTheFolderItNames) {
    sys::make_folder_path("..\\工事写真");
    sys::write_bytes("SHASHIN_FOLDER.inf", QString{"..\\工事写真\n"}.toUtf8());
    hand_over();
    drop(jpeg(1));
    register_ledger();
    EXPECT_THAT(office.rows("select E_KOUTEI_5 from DAT_SYASIN where CD4 > 0"),
                ElementsAre(R"(..\工事写真\2301\3201.jpg)"));
    EXPECT_EQ(sys::read_bytes("..\\工事写真\\2301\\3201.jpg"), jpeg(1));
}

TEST_F(Ledgers, TheServersPhotoFolderLiesBesideItsPrograms) {
    hand_over();
    // The second is the line that docs/office.md has an office add for a share mounted on each PC.
    for (const auto& [programs, photos] : {std::pair{R"(\\EXESV\holventa\exe\)", R"(\\EXESV\holventa\SYASIN)"},
                                           std::pair{"/mnt/holventa/exe", "/mnt/holventa/SYASIN"}}) {
        sys::write_lines("NET.TXT", {"", "", programs});
        office.expect_dialog("Form5", [&] { office.click("BitBtn1"); });
        office.press(Shift + F1);
        EXPECT_THAT(*sys::read_lines("SHASHIN_FOLDER.inf"), ElementsAre(photos));
    }
}

}  // namespace
