#include "pictureledger/screens/notes_panel.h"

#include "common/rules/date_entry.h"
#include "pictureledger/screens/slot_place.h"
#include "pictureledger/store/note_columns.h"
#include "platform/text/stored_text.h"
#include "platform/ui/layout.h"

namespace pictureledger {
namespace {

using namespace ui::layout;

void complete_year(common::DateField* date) {
    date->year->set_text(common::full_year(date->year->text()));
}

}  // namespace

NotesPanel::NotesPanel() : Panel{"Panel2"} {
    std::vector<Table::Line> lines{{"工 程 名", process_name}};
    for (int i = 0; i < std::ssize(dates_); ++i) {
        auto* date = dates_[i] = new common::DateField{
            "0" + QString::number(i + 1),
            {.limits = common::DateLimits::known_month_end,
             .hint = "ダブルクリックでカレンダーから日付をセットできます。Endキーを押すと本日日付がセットされます。"}};
        const auto take_date = [this, date, field = QString{date_captions[i]}.remove(' ')] {
            complete_year(date);
            // A date typed whole is judged at once, by the caption beside it, and its year as soon as it is there.
            text::read_at(date->year->objectName(), [&] { text::check_year(date->year->text(), field); });
            if (date->is_filled() && date->stored_date(field)) date->edits_to_date();
            on_edit();
        };
        for (ui::Edit* edit : date->edits()) edit->on_exit += take_date;
        date->on_pick += take_date;
        lines.push_back({date_captions[i], Aligned{Qt::AlignLeft, date}});
    }

    const std::array captions{"検査項目", "検査内容", "検査結果"};
    for (int i = 0; i < std::ssize(texts_); ++i) {
        texts_[i] = new ui::Memo{"Memo" + QString::number(i + 1), {.lines = i < 2 ? 2 : 4, .max_length = text_length}};
        texts_[i]->on_change += [this] {
            if (!showing_) on_edit();
        };
        lines.push_back({Aligned{Qt::AlignTop, captions[i]}, texts_[i]});
    }
    Table{lines}.fill(this, 0);
}

Notes NotesPanel::read() {
    Notes notes;
    for (int i = 0; i < std::ssize(texts_); ++i) notes.texts[i] = texts_[i]->text();
    for (int i = 0; i < std::ssize(dates_); ++i) {
        complete_year(dates_[i]);
        notes.dates[i] = dates_[i]->date();
    }
    return notes;
}

void NotesPanel::check_dates() {
    std::array<std::optional<QDate>, 4> dates;
    for (int i = 0; i < std::ssize(dates_); ++i) {
        complete_year(dates_[i]);
        dates[i] = dates_[i]->stored_date(QString{date_captions[i]}.remove(' '));
    }
    // The planned period and the period done each end no sooner than they start.
    for (const int end : {1, 3}) {
        if (!dates[end - 1] || !dates[end] || *dates[end] >= *dates[end - 1]) continue;
        const QString start_caption = QString{date_captions[end - 1]}.remove(' ');
        const QString end_caption = QString{date_captions[end]}.remove(' ');
        throw text::Refusal{
            Failure{"「" + end_caption + "」が「" + start_caption + "」より前になっています。\n" + end_caption +
                    "には" + start_caption + "と同じか、それより後の日付を入力してください。"},
            dates_[end]->year->objectName()};
    }
}

void NotesPanel::show_notes(const Notes& notes) {
    const auto quiet = showing_.hold();
    for (int i = 0; i < std::ssize(texts_); ++i) texts_[i]->set_text(notes.texts[i]);
    for (int i = 0; i < std::ssize(dates_); ++i) dates_[i]->set_date(notes.dates[i]);
}

}  // namespace pictureledger
