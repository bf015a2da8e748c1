#include "customercare/screens/customer_fields.h"

#include "common/screens/pickers/customer_picker.h"
#include "platform/ui/layout.h"

namespace customercare {
namespace {

using namespace ui::layout;

/// "#" in the name stands for the page.
ui::Edit* detail(const QString& name, int page) {
    return new ui::Edit{QString{name}.replace(u'#', QString::number(page)), {.read_only = true}};
}

}  // namespace

CustomerFields::CustomerFields(Desk& desk, int page)
    : Panel{QString{"customer_%1"}.arg(page)},
      desk_{desk},
      key_{new ui::Edit{QString{"E_KEY_%1"}.arg(page),
                        {.width = 116,
                         .align = ui::Align::right,
                         .input = ui::InputMode::half_width_katakana,
                         .hint = "検索キーに電話番号(下４桁)・ﾌﾘｶﾞﾅ・お客様名の一部を入力し検索が可能です。"}}},
      name_{detail("E_NAME_#", page)},
      phone_{detail("E_TEL_#", page)},
      address_1_{detail("E_ADD_#_1", page)},
      address_2_{detail("E_ADD_#_2", page)},
      mobile_{detail("ED_#2", page)},
      mobile_mail_{detail("ED_#3", page)},
      mail_{detail("ED_#4", page)} {
    Table{
        {"検索キー", key_, "お客様名", Grow{name_, 3}, "携帯電話", Grow{mobile_, 2}},
        {"TEL", phone_, "住所", address_1_, "携帯ﾒｰﾙ", mobile_mail_},
        {none, none, none, address_2_, "E_mail", mail_},
    }
        .spacing(4)
        .fill(this, 0);
    phone_->setFixedWidth(116);

    key_->on_return += [this] { look_up(); };
    key_->on_double_click += [this] { choose(); };
    key_->on_key += [this](ui::Key& key) {
        if (!key.is(Qt::Key_Delete)) return;
        key.consume();
        clear();
    };
    key_->on_change += [this] {
        if (key_->is_empty()) clear();
    };
}

common::Customer CustomerFields::customer() const {
    return {.T_CD = code(),
            .T_NAME01 = name_->text(),
            .T_ADD_1 = address_1_->text(),
            .T_ADD_2 = address_2_->text(),
            .T_TEL = phone_->text()};
}

void CustomerFields::show_customer(const common::Customer& customer) {
    key_->set_integer(customer.T_CD);
    show_details(customer);
}

void CustomerFields::restore_key() {
    if (code() > 0) key_->set_integer(code());
}

void CustomerFields::clear() {
    if (!key_->is_empty()) return key_->clear();  // whose change leads here again
    key_->setReadOnly(false);
    show_details({});
    on_clear();
}

void CustomerFields::show_details(const common::Customer& customer) {
    shown_code_ = std::max(customer.T_CD, 0);
    name_->set_text(customer.T_NAME01);
    phone_->set_text(customer.T_TEL);
    address_1_->set_text(customer.T_ADD_1);
    address_2_->set_text(customer.T_ADD_2);
    const OtherContacts other = code() > 0 ? other_contacts(desk_.shared, code()) : OtherContacts{};
    mobile_->set_text(other.mobile);
    mobile_mail_->set_text(other.mobile_mail);
    mail_->set_text(other.mail);
    on_change();
}

void CustomerFields::look_up() {
    if (name_->is_empty() && phone_->is_empty()) {
        common::CustomerPicker& picker = desk_.pickers.customer();
        auto found = key_->is_empty() ? std::nullopt : only_customer(desk_.shared, key(), picker.matches_from_start());
        if (!found) found = picker.pick(key());
        if (found) {
            show_customer(*found);
            key_->setReadOnly(true);
        }
    } else {
        on_change();
    }
    key_->focus_next();
}

void CustomerFields::choose() {
    const auto chosen = desk_.pickers.customer().pick();
    if (!chosen) return;
    show_customer(*chosen);
    if (locks_after_double_click) key_->setReadOnly(true);
}

}  // namespace customercare
