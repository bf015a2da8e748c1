#include "salesassist/screens/login_dialog.h"

#include "common/screens/focus_rules.h"
#include "platform/ui/buttons.h"
#include "platform/ui/layout.h"
#include "platform/ui/messages.h"

namespace salesassist {

using namespace ui::layout;

LoginDialog::LoginDialog(db::Connection& shared) : Dialog{"Form_PASS", "ログイン"}, shared_{shared} {
    Column{
        Table{{"ユーザーID", id_}, {"パスワード", password_}},
        Space{6},
        Row{stretch, new ui::Button{"Button1", "ログイン", [this] { log_in(); }}, cancel_button("Button2")},
    }
        .fill(this, 20);
    common::install_focus_rules(*this, common::FocusRules::tint_only());
    password_->on_return += [this] { log_in(); };
}

std::optional<common::LoginFile> LoginDialog::ask() {
    return run() ? login_ : std::nullopt;
}

void LoginDialog::log_in() {
    login_ = common::authenticate(shared_, id_->text(), password_->text());
    password_->clear();
    if (!login_) {
        ui::inform("ユーザーIDまたはパスワードが違います。");
        return password_->set_focus();
    }
    common::write_login_file(*login_);
    accept();
}

}  // namespace salesassist
