#pragma once

#include <memory>
#include <vector>

#include "platform/db/attachment.h"
#include "platform/db/descriptor.h"
#include "platform/db/row.h"

namespace db {

/// Where the client library puts one row of a result, and its conversion into values.
class RowBuffer {
public:
    explicit RowBuffer(Descriptor described);
    RowBuffer(const RowBuffer&) = delete;
    RowBuffer& operator=(const RowBuffer&) = delete;

    XSQLDA* descriptor() { return descriptor_.get(); }
    const std::shared_ptr<const Columns>& columns() const { return columns_; }

    Row row(Attachment& attachment, isc_tr_handle transaction);

private:
    Descriptor descriptor_;
    std::shared_ptr<const Columns> columns_;
    std::vector<qint64> data_;  ///< In words, so that every field is aligned.
    std::vector<ISC_SHORT> nulls_;
};

}  // namespace db
