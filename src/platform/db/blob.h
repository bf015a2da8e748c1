#pragma once

#include <QByteArray>

#include "platform/db/attachment.h"

namespace db {

QByteArray read_blob(Attachment& attachment, isc_tr_handle transaction, ISC_QUAD id);
ISC_QUAD write_blob(Attachment& attachment, isc_tr_handle transaction, QByteArrayView bytes);

}  // namespace db
