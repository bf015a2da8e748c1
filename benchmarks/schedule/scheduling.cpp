#include "harness.h"
#include "platform/system/files.h"
#include "schedule/screens/schedule_window.h"
#include "support/office.h"

namespace {

using namespace ui::keys;

/// A job that has been scheduled from the 72 steps of the template, and registered.
class ScheduledJob {
public:
    ScheduledJob() {
        office.shared().run("delete from MAS_K_KOUTEI");
        load();
        schedule();
        office.expect_message("登録しました。");
        office.press(F3);
        note_results();
    }

    void load() {
        office.fill("E_KOUJI_NO", "1008");
        office.type("\n");
    }

    void pick_method(test::Office::Answer answer) {
        office.expect_dialog("Form3", [&] { office.click("BitBtn1"); });
        office.expect_question("自動工程", answer);
        office.press(F2);
    }

    void schedule() { pick_method(test::Office::Answer::yes); }

    /// Reads what the command reads, and writes the rows and files that it has left.
    void move_the_same_rows(const QString& source) {
        window.shared().rows(source);
        window.shared().rows("select E_DATE01, K_OFF from LOOK_CALENDER order by E_DATE01");
        db::Transaction tx{window.local()};
        for (const auto& [table, rows] : tables_) {
            tx.run("delete from " + table);
            for (const db::Values& row : rows) tx.insert(table, row);
        }
        tx.commit();
        for (const auto& [file, bytes] : files_) sys::write_bytes(file, bytes);
        window.repaint();
    }

    /// Takes the rows and files that the window holds now as those that the floor writes.
    void note_results() {
        tables_.clear();
        files_.clear();
        QStringList tables{"LOOK_CALENDER", "LOOK_CALENDER2", "K_KOUTEI_9"};
        for (const int section : schedule::building_sections) {
            tables << QString{"K_KOUTEI_%1"}.arg(section) << QString{"K_HYOU_%1"}.arg(section);
            const QString file = QString{"DbgridA%1.frm"}.arg(section);
            files_[file] = sys::read_bytes(file).value();
        }
        for (const QString& table : tables) {
            for (const db::Row& row : window.local().rows("select * from " + table)) {
                tables_[table].push_back(row.values());
            }
        }
    }

    test::Office office{test::Office::Contents::sample};
    schedule::ScheduleWindow& window = office.start<schedule::ScheduleWindow>();

private:
    std::map<QString, std::vector<db::Values>> tables_;
    std::map<QString, QByteArray> files_;
};

void time_scheduling(bench::Comparison& comparison) {
    ScheduledJob job;
    const auto floor = [&] {
        job.pick_method(test::Office::Answer::no);  // the two dialogs alone
        job.move_the_same_rows("select * from MAS_K_KOUTEI where KU_KOUJI = 0");
    };
    comparison.run({.measured = [&] { job.schedule(); }, .floor = floor});
}

void time_loading(bench::Comparison& comparison) {
    ScheduledJob job;
    // The floor leaves what a call-up leaves, which is the schedule as registered: the rows that scheduling left
    // differ from those read back, and would stand as a change not registered that the next call-up asks about.
    job.load();
    job.note_results();
    comparison.run({.measured = [&] { job.load(); },
                    .floor = [&] { job.move_the_same_rows("select * from DAT_K_KOUTEI where K_NO = '1008'"); }});
}

const bench::Case schedule_auto{"schedule_auto", 3.0, time_scheduling};
const bench::Case schedule_load{"schedule_load", 3.0, time_loading};

}  // namespace
