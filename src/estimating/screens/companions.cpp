#include "estimating/screens/companions.h"

#include "common/screens/program.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/programs.h"
#include "platform/system/settings.h"
#include "platform/ui/messages.h"
#include "platform/ui/other_windows.h"

namespace estimating {
namespace {

struct Program {
    const char* file;
    const char* hint = "";
    const char* lite_file = nullptr;
};

constexpr Program programs[] = {
    {"customermaster.exe", "お施主様の情報を登録し得意先マスターを作成します。", "customermasterlite.exe"},
    {"suppliermaster.exe", "仕入先業者の情報を登録し仕入先マスターを作成します。"},
    {"materialsmaster.exe", "工種・部材・単位のマスターデーターを登録します。"},
    {"staffmaster.exe", "社員マスターを登録します。", "staffmasterlite.exe"},
    {"estimatelist.exe", "見積の一覧表を参照します。"},
    {"qapage.exe"},
    {"remotesupport.exe"},
};

}  // namespace

QString companion_file(Companion companion, const Edition& edition) {
    const Program& program = programs[static_cast<int>(companion)];
    return edition.lite_masters && program.lite_file ? program.lite_file : program.file;
}

QString companion_hint(Companion companion) {
    return programs[static_cast<int>(companion)].hint;
}

QString takeoff_hint() {
    return sys::setting("takeoff_product_name", "CAD") + " 拾い出し数量を仕上表に取り込み積算します。";
}

void start_finishing_table() {
    if (!ui::confirm("仕上表システムを起動しますか？")) return;
    sys::remove_file("..\\LOCAL\\finishtabledb.FDB");
    common::start_companion("finishtable.exe");
}

void start_printing(int number) {
    sys::write_lines("見積印刷番号.TXT", {QString::number(number)});
    common::start_companion("estimateprint.exe");
}

void close_print_window() {
    ui::close_other_window("見積印刷");
}

}  // namespace estimating
