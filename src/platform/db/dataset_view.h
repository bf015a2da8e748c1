#pragma once

#include <memory>

#include "platform/db/dataset.h"

namespace db {

struct DatasetChange {
    enum class Kind {
        reset,     ///< Opened, reloaded or closed.
        moved,     ///< The cursor, or the flags of a refused step.
        values,    ///< The current row, the state or a format.
        inserted,  ///< The row `number`.
        removed,   ///< The row `number`.
        cancelled  ///< What was entered in the current row, and what is being typed, is dropped.
    };
    Kind kind;
    int number = 0;
};

/// The base of a control that shows a dataset. Either may be destroyed first: a window's members go before its
/// widgets do, and the control is then left with a closed dataset.
class DatasetView {
public:
    DatasetView(const DatasetView&) = delete;
    DatasetView& operator=(const DatasetView&) = delete;

    Dataset& dataset() const { return *dataset_; }

protected:
    explicit DatasetView(Dataset& dataset);
    virtual ~DatasetView();

    virtual void dataset_changed(const DatasetChange& change) = 0;
    /// Sets in the current row what the user is typing, if anything. Throws `Failure` for a text that is not valid.
    virtual void hand_over_typing() {}
    /// Puts the dataset into edit state without taking in what is being typed.
    void start_editing() { dataset_->start_editing(); }

private:
    friend class Dataset;
    void dataset_destroyed();

    Dataset* dataset_;
    std::unique_ptr<Dataset> stand_in_;
};

}  // namespace db
