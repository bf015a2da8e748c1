#pragma once

#include "common/screens/code_master_window.h"

namespace meetingmaster {

/// The meeting categories (面談区分): how a prospective customer first came to us.
class MeetingsWindow : public common::CodeMasterWindow {
public:
    MeetingsWindow();

private:
    void open_list() override { list_.open(table_.query()); }
};

}  // namespace meetingmaster
