#pragma once

#include <optional>

#include "common/store/login_file.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"

namespace salesassist {

/// The login of all programs: it writes the login file that the others ask for.
class LoginDialog : public ui::Dialog {
public:
    explicit LoginDialog(db::Connection& shared);

    /// Nothing when the user gives up.
    std::optional<common::LoginFile> ask();

private:
    void log_in();

    db::Connection& shared_;
    std::optional<common::LoginFile> login_;
    ui::Edit* id_ = new ui::Edit{"E_USER_ID", {.width = 220, .max_length = 40, .input = ui::InputMode::closed}};
    ui::Edit* password_ = new ui::Edit{"E_USER_PASS", {.width = 220, .password = true}};
};

}  // namespace salesassist
