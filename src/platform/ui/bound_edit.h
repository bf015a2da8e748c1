#pragma once

#include "platform/db/dataset_view.h"
#include "platform/ui/edit.h"

namespace ui {

/// A read-only edit that shows a field of a dataset's current row, in its display format.
/// `on_change` tells when that text has become another.
class BoundEdit : public Edit, public db::DatasetView {
public:
    BoundEdit(const QString& name, db::Dataset& dataset, QString field, EditOptions options = {});

private:
    void dataset_changed(const db::DatasetChange&) override { show_field(); }
    void show_field();

    QString field_;
};

}  // namespace ui
