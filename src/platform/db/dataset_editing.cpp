#include "platform/db/dataset.h"
#include "platform/db/dataset_view.h"
#include "platform/db/field_text.h"

namespace db {

using Change = DatasetChange::Kind;

void Dataset::edit() {
    take_typing();
    start_editing();
}

void Dataset::set(QAnyStringView field, Value value) {
    edit();
    const Column* column = editable_column(field);
    if (!column || !is_editing()) throw Error{Error::Kind::other, field.toString() + " は変更できません。"};
    const int position = columns_->find(field);
    draft_.set_at(position, convert_value(std::move(value), *column));
    changed_columns_.insert(position);
    entered_ = true;
    notify({Change::values});
}

void Dataset::post() {
    take_typing();
    if (is_editing()) raise(before_post);
    if (!is_editing()) return;
    write_draft();
    raise(after_post);
}

void Dataset::finish_editing() {
    take_typing();
    const bool row_vanishes = is_blank_new_row();
    leave_row();
    if (row_vanishes) raise(after_scroll);
}

void Dataset::read_back() {
    if (state_ != State::edit) return;
    StoredRow& stored = rows_[position_ - 1];
    if (source_.table) stored = source_.table->read(stored);
    stop_editing();
    notify({Change::values});
}

void Dataset::cancel() {
    const bool row_vanishes = state_ == State::insert;
    drop_draft();
    if (row_vanishes) raise(after_scroll);
}

void Dataset::insert() {
    start_row(false);
}

void Dataset::append() {
    start_row(true);
}

void Dataset::remove() {
    require_editable();
    if (state_ == State::insert) return cancel();
    if (is_empty()) return;
    raise(before_delete);
    if (is_empty()) return;
    if (source_.table) source_.table->remove(rows_[position_ - 1]);
    stop_editing();
    erase_current_row();
    raise(after_delete);
    raise(after_scroll);
}

void Dataset::reload_row() {
    if (!source_.table) return reload();
    if (is_empty() || state_ == State::insert) return;
    StoredRow& stored = rows_[position_ - 1];
    stored = source_.table->read(stored);
    if (is_editing()) {
        Row draft = stored.row;
        for (const int position : changed_columns_) draft.set_at(position, draft_.at(position));
        draft_ = std::move(draft);
    }
    notify({Change::values});
}

void Dataset::require_editable() const {
    if (!is_editable()) throw Error{Error::Kind::other, "この一覧は変更できません。"};
}

void Dataset::start_editing() {
    require_editable();
    if (is_empty()) append();
    // The handler of a new row may have stored it, or closed the dataset.
    if (is_editing() || is_empty()) return;
    draft_ = rows_[position_ - 1].row;
    state_ = State::edit;
    notify({Change::values});
}

void Dataset::start_row(bool at_end) {
    require_editable();
    leave_row();
    raise(before_insert);
    raise(before_scroll);
    leave_row();
    require_editable();

    at_begin_ = false;
    at_end_ = at_end || is_empty();
    position_ = at_end_ ? count() + 1 : position_;
    draft_ = Row{columns_, std::vector<Value>(columns_->all().size())};
    rows_.insert(rows_.begin() + (position_ - 1), StoredRow{draft_});
    state_ = State::insert;
    notify({Change::inserted, position_});
    raise(on_new_row);
    if (state_ == State::insert) entered_ = false;
    raise(after_scroll);
}

void Dataset::write_draft() {
    Values changes;
    for (const int position : changed_columns_) {
        changes.push_back({columns_->all()[position].name, draft_.at(position)});
    }
    StoredRow& stored = rows_[position_ - 1];
    if (!source_.table) {
        stored.row = draft_;
    } else if (state_ == State::insert) {
        stored = source_.table->insert(changes);
    } else if (!changes.empty()) {
        stored = source_.table->update(stored, changes);
    }
    stop_editing();
    notify({Change::values});
}

void Dataset::leave_row() {
    take_typing();
    if (entered_) post();
    if (entered_) write_draft();  // What a handler of after_post has set.
    drop_draft();
}

void Dataset::drop_draft() {
    if (!is_editing()) return;
    const bool was_new = state_ == State::insert;
    stop_editing();
    if (was_new) {
        erase_current_row();
    } else {
        notify({Change::cancelled});
    }
}

void Dataset::stop_editing() {
    state_ = State::browse;
    draft_ = {};
    changed_columns_.clear();
    entered_ = false;
}

void Dataset::erase_current_row() {
    const int number = position_;
    rows_.erase(rows_.begin() + (number - 1));
    position_ = std::min(number, count());
    at_end_ = false;
    notify({Change::removed, number});
}

void Dataset::take_typing() {
    for (std::size_t i = 0; i < views_.size(); ++i) views_[i]->hand_over_typing();
}

}  // namespace db
