#pragma once

#include "platform/ui/dialog.h"

namespace pictureledger {

/// 写真保管場所: whether the photos are kept on the server or on this PC.
class StorageDialog : public ui::Dialog {
public:
    StorageDialog();
};

}  // namespace pictureledger
