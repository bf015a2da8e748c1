#include "platform/db/blob.h"

#include <QScopeGuard>
#include <algorithm>

namespace db {
namespace {

constexpr unsigned short segment_size = 32000;

}  // namespace

QByteArray read_blob(Attachment& attachment, isc_tr_handle transaction, ISC_QUAD id) {
    Status status;
    isc_blob_handle blob{};
    isc_open_blob2(status, attachment.handle(), &transaction, &blob, &id, 0, nullptr);
    attachment.check(status);
    const auto close = qScopeGuard([&] { isc_close_blob(Status{}, &blob); });

    QByteArray bytes;
    char segment[segment_size];
    for (unsigned short size = 0;; bytes.append(segment, size)) {
        const ISC_STATUS outcome = isc_get_segment(status, &blob, &size, segment_size, segment);
        if (outcome == isc_segstr_eof) return bytes;
        if (outcome != isc_segment) attachment.check(status);
    }
}

ISC_QUAD write_blob(Attachment& attachment, isc_tr_handle transaction, QByteArrayView bytes) {
    Status status;
    isc_blob_handle blob{};
    ISC_QUAD id{};
    isc_create_blob2(status, attachment.handle(), &transaction, &blob, &id, 0, nullptr);
    attachment.check(status);
    const auto discard = qScopeGuard([&] {
        if (blob) isc_cancel_blob(Status{}, &blob);
    });

    for (qsizetype done = 0; done < bytes.size(); done += segment_size) {
        const auto size = static_cast<unsigned short>(std::min<qsizetype>(segment_size, bytes.size() - done));
        isc_put_segment(status, &blob, size, bytes.data() + done);
        attachment.check(status);
    }
    isc_close_blob(status, &blob);
    attachment.check(status);
    return id;
}

}  // namespace db
