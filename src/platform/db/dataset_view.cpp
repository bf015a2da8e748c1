#include "platform/db/dataset_view.h"

namespace db {

DatasetView::DatasetView(Dataset& dataset) : dataset_{&dataset} {
    dataset_->views_.push_back(this);
}

DatasetView::~DatasetView() {
    std::erase(dataset_->views_, this);
}

// The view is not told: its handlers belong to a window that is being taken apart.
void DatasetView::dataset_destroyed() {
    stand_in_ = std::make_unique<Dataset>();
    dataset_ = stand_in_.get();
}

}  // namespace db
