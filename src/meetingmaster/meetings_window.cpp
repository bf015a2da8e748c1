#include "meetingmaster/meetings_window.h"

#include <QApplication>
#include <QIcon>

#include "common/screens/program.h"
#include "platform/system/paths.h"
#include "platform/ui/label.h"

namespace meetingmaster {
namespace {

using namespace ui::layout;

const QString icon_file = "HOLVENTA.ico";

const ui::GridColumn columns[] = {
    {.field = "CD", .title = "CD", .width = 57},
    {.field = "NAME", .title = "区分名", .width = 273},
};

}  // namespace

MeetingsWindow::MeetingsWindow()
    : CodeMasterWindow{"面談区分マスター " + common::product_title("HOLVENTA VweX8"), "LOOK_MENDAN", 20, "区分名",
                       "面談区分"} {
    if (sys::file_exists(icon_file)) QApplication::setWindowIcon(QIcon{sys::resolve(icon_file)});
    set_contents(Column{
        Row{"CD", code_, "区分名", name_, ui::note("←　CD・区分名を入力しF・3登録ボタンで登録します。"), stretch},
        Row{Grow{make_list("DBGrid1", columns), 2}, Grow{Column{deletion_note(), stretch}, 3}},
    });
}

}  // namespace meetingmaster
