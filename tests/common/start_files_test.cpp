#include <gmock/gmock.h>

#include <QFile>

#include "common/screens/program.h"
#include "common/store/databases.h"
#include "common/store/login_file.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/program_folder.h"
#include "platform/system/settings.h"
#include "platform/text/failure.h"

namespace common {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

/// The most that the process has taken since the last `forget_peak`.
double peak_megabytes() {
    QFile status{"/proc/self/status"};
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

void forget_peak() {
    QFile clear{"/proc/self/clear_refs"};
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

/// The lines, and after them as much again of nothing as a file that grew by a fault, without the disk to hold it.
void write_grown(const QString& file, const QByteArray& lines) {
    sys::write_bytes(file, lines);
    QFile grown{sys::resolve(file)};
    ASSERT_TRUE(grown.resize(300 << 20));
}

using StartFiles = InProgramFolder;

// The files that every start reads take what their first lines take, however large they have grown.
TEST_F(StartFiles, AreReadNoFurtherThanTheLinesThatAreNeeded) {
    write_grown("NET.TXT", "..\\HOLVENTA.FDB\r\nEXESV\r\n");
    write_grown("pro_title.inf", "ホルヴェンタ\r\n");
    write_login_file({.staff_code = 4, .login_id = "sato", .proof = "proof", .hand_over = {"PC1", ""}});
    write_grown("USER.inf", sys::read_bytes("USER.inf").value());
    write_grown("holventa.conf", "database_user=HOLVENTA\n");
    QFile::setPermissions("holventa.conf", QFile::ReadOwner | QFile::WriteOwner);

    forget_peak();
    const double before = peak_megabytes();
    EXPECT_EQ(net_line(NetLine::server_name), "EXESV");
    EXPECT_EQ(product_title("x"), "ホルヴェンタ");
    EXPECT_EQ(read_login_file().value().login_id, "sato");
    // What follows the settings may hold any key: settings of no end are refused, by the file's name.
    EXPECT_THAT([] { sys::setting("database_user"); },
                ThrowsMessage<Failure>(
                    HasSubstr("設定ファイルを読み込めません。\n" + sys::resolve("holventa.conf").toStdString())));
    EXPECT_LT(peak_megabytes() - before, 40);
}

}  // namespace
}  // namespace common
