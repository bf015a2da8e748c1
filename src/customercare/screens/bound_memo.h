#pragma once

#include "platform/db/dataset.h"
#include "platform/db/dataset_view.h"
#include "platform/ui/memo.h"

namespace customercare {

/// A read-only memo that shows a field of a dataset's current row.
class BoundMemo : public ui::Memo, public db::DatasetView {
public:
    BoundMemo(const QString& name, db::Dataset& dataset, QString field, int lines = 0)
        : Memo{name, {.lines = lines, .read_only = true, .tab_stop = false}},
          DatasetView{dataset},
          field_{std::move(field)} {}

private:
    void dataset_changed(const db::DatasetChange&) override { set_text(dataset()[field_].text()); }

    QString field_;
};

}  // namespace customercare
