#pragma once

#include "platform/db/dataset.h"
#include "platform/db/dataset_view.h"
#include "platform/system/mute.h"

namespace ui {

/// An `Edit` or a `Memo` on a text field of a dataset's current row. What is typed goes into the row at once, and the
/// row is posted when the focus leaves.
template <typename Input>
class BoundInput : public Input, public db::DatasetView {
public:
    template <typename Options>
    BoundInput(const QString& name, db::Dataset& rows, QString field, const Options& options)
        : Input{name, options}, DatasetView{rows}, field_{std::move(field)} {
        this->on_change += [this] {
            if (copying_) return;
            const auto quiet = copying_.hold();
            dataset().set(field_, db::null_if_empty(this->text()));
        };
        this->on_exit += [this] { dataset().post(); };
    }

private:
    void dataset_changed(const db::DatasetChange&) override {
        if (copying_) return;
        const auto quiet = copying_.hold();
        this->set_text(dataset()[field_].text());
    }

    QString field_;
    Mute copying_;
};

}  // namespace ui
