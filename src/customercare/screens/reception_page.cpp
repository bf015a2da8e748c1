#include "customercare/screens/reception_page.h"

#include <QLineEdit>

#include "common/screens/pickers/code_picker.h"
#include "customercare/reports/response_sheet.h"
#include "customercare/store/contact_log.h"
#include "platform/db/error.h"
#include "platform/report/output.h"
#include "platform/text/number.h"
#include "platform/ui/messages.h"

namespace customercare {

ReceptionPage::ReceptionPage(Desk& desk) : EntryPage{desk, 1, "　受　付　", "受付内容"} {
    lay_out("受付日", ui::layout::Row{"受付担当", received_by_, "→　担当", passed_to_}, category_);
    // The form gives these fields no captions: each says in itself what it is for while it is empty.
    category_->code_edit->setPlaceholderText("種別");
    category_->name_combo->lineEdit()->setPlaceholderText("受付種別");
    contents_->setPlaceholderText("受付内容");
    memo_->setPlaceholderText("受付メモ");
}

common::CodeOptions ReceptionPage::category_options() {
    const auto pick = [this] {
        db::Rows categories = desk_.categories.seed_and_read();
        desk_.pickers.reference().place_at(host()->at(100, 200));
        return desk_.pickers.reference().pick(std::move(categories), 400);
    };
    const auto names = [this] {
        category_->name_combo->setMaxVisibleItems(static_cast<int>(desk_.categories.seed_and_read().size()));
        return desk_.categories.names();
    };
    return {.code_width = 44,
            .name_width = 150,
            .name_of = [this](int code) { return desk_.categories.name_of(code); },
            .pick = pick,
            .pick_on_enter = pick,
            .delete_clears = true,
            .names = names,
            .code_of = [this](const QString& name) { return desk_.categories.code_of(name); }};
}

void ReceptionPage::clear_own_fields() {
    filed_ = {};
    category_->clear();
    received_by_->clear();
    passed_to_->clear();
}

void ReceptionPage::load(const db::Row& contact) {
    date_->set_date(contact["S_DATE1"].date());
    filed_ = {contact["T_NO"].integer(), contact["U_CD"].optional_integer()};
    category_->set_code(filed_.category);
    received_by_->load(contact["U_TANTOU"]);
    passed_to_->load(contact["S_TANTOU"]);
    contents_->set_text(contact["BIKOU1"].text());
    memo_->set_text(contact["MEMO1"].text());
}

bool ReceptionPage::names_customer() {
    // Digits that were typed without a pick are a telephone number as likely as a customer's code. A contact of a
    // customer who has since been deleted keeps the code that it was filed under.
    const bool is_filed = called_up_.number != 0 && text::int_or(customer_->key()) != 0;
    if (customer_->code() == 0 && !is_filed) {
        ui::inform("お客様が選択されていません。\n検索キーでお客様を検索して選んでください。");
        return false;
    }
    return true;
}

std::optional<int> ReceptionPage::stored_category() {
    // As for the staff: a code that was typed without a pick, and that names no category, files the contact nowhere.
    const auto code = category_->code_edit->stored_integer("受付種別", text::small_code_column);
    const auto category = code ? std::optional{int(*code)} : std::nullopt;
    const bool is_filed = called_up_.number == filed_.number && category == filed_.category;
    const bool is_named = !category_->name().isEmpty();
    const auto refuse_at = [](const QWidget* field) {
        return text::Refusal{Failure{"受付種別が選択されていません。\n受付種別を一覧から選んでください。"},
                             field->objectName()};
    };
    if (!category) {
        // Nor does a name typed that is no category's.
        if (is_named) throw refuse_at(category_->name_combo);
        return category;
    }
    if (is_named || is_filed) return category;
    throw refuse_at(category_->code_edit);
}

void ReceptionPage::store() {
    // Each value is read, and refused at its field, before anything is written.
    Reception reception{.date = entered_date()};
    reception.received_by = received_by_->stored_code("受付担当");
    reception.passed_to = passed_to_->stored_code("→　担当");
    reception.category = stored_category();
    reception.contents = contents_->text();
    reception.memo = memo_->text();
    customer_->restore_key();
    reception.customer = customer_->key();
    try {
        registered(register_reception(desk_.shared, reception, called_up_));
    } catch (const db::Error& error) {
        if (error.kind() == db::Error::Kind::unsettled && called_up_.number == 0) called_up_.answer_lost = true;
        throw;
    }
}

QStringList ReceptionPage::entered() const {
    return EntryPage::entered() +
           QStringList{received_by_->code_edit->text(), passed_to_->code_edit->text(), category_->code_edit->text()};
}

std::vector<ui::PageKey> ReceptionPage::keys() {
    std::vector<ui::PageKey> keys = EntryPage::keys();
    keys.push_back({ui::keys::F11, "印　刷", [this] { print(); }});
    return keys;
}

void ReceptionPage::register_entry() {
    if (!names_customer()) return;
    store();
    reload_customer();
    ui::inform("登録しました。");
}

void ReceptionPage::print() {
    const int chosen_job = jobs_.record_number();
    if (!names_customer()) return;
    store();
    reload_customer();
    jobs_.go_to(chosen_job);

    report::use_default_printer();
    if (!report::choose_printer()) return;
    report::open_preview(
        response_sheet({.received = date_->texts(),
                        .received_by = received_by_->name(),
                        .passed_to = passed_to_->name(),
                        .customer = customer_->customer(),
                        .other_contacts = customer_->other(),
                        .job = jobs_.row(),
                        .contact = find_contact(desk_.shared, text::int_or(customer_->key()), called_up_.number)}));
}

}  // namespace customercare
