#pragma once

#include <array>
#include <functional>
#include "materialsmaster/rules/text_replacement.h"
#include "platform/db/row.h"
#include "platform/ui/buttons.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"

namespace materialsmaster {

/// 文字列置換. It keeps its texts from one showing to the next.
class ReplaceDialog : public ui::Dialog {
public:
    /// `replace` returns whether the dialog has done its job.
    explicit ReplaceDialog(std::function<bool(const TextReplacement&)> replace);

    /// Empties the texts, but for the new code, and proposes what the material holds in the grid's current column.
    void prepare(const db::Row& material, const QString& field);

private:
    struct Line {
        ui::Edit* search;
        ui::Edit* replacement;
    };

    TextReplacement entered() const;

    std::array<Line, replaced_parts.size()> lines_{};
    ui::CheckBox* half_width_ = new ui::CheckBox{"CheckBox1", "半角"};
};

}  // namespace materialsmaster
