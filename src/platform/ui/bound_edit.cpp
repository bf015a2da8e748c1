#include "platform/ui/bound_edit.h"

namespace ui {
namespace {

EditOptions read_only(EditOptions options) {
    options.read_only = true;
    return options;
}

}  // namespace

BoundEdit::BoundEdit(const QString& name, db::Dataset& dataset, QString field, EditOptions options)
    : Edit{name, read_only(std::move(options))}, DatasetView{dataset}, field_{std::move(field)} {
    show_field();
}

void BoundEdit::show_field() {
    set_text(dataset().current().display_text(field_));
}

}  // namespace ui
