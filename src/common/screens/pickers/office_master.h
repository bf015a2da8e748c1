#pragma once

#include <optional>
#include <vector>

#include "common/screens/pickers/list_dialog.h"

namespace common {

/// 本支店マスター登録: the head office and the branches, whose addresses head the estimates and slips.
class OfficeMaster : public ListDialog {
public:
    explicit OfficeMaster(db::Connection& shared);

private:
    ui::Edit* edit_of(const QString& column) const;
    void take() override;
    void register_office();
    void delete_office();
    /// An empty code is 0; one that is no code is refused.
    int typed_code() const;
    void start_afresh();
    db::Value version_called_up(int code) const;
    /// Whether the office called up under this code has been deleted by another PC since.
    bool deleted_since_called_up(int code) const;

    struct CalledUp {
        int code = 0;
        db::Value version;
    };
    std::vector<std::pair<QString, ui::Edit*>> edits_;
    std::optional<CalledUp> called_up_;
};

}  // namespace common
