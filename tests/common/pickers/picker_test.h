#pragma once

#include "common/screens/pickers/pickers.h"
#include "common/store/databases.h"
#include "platform/db/schema.h"
#include "support/office.h"

/// An empty site with a window over which the dialogs open.
struct PickerTest : testing::Test {
    explicit PickerTest(const char* rows = "") {
        db::run_script(office.shared(), rows);
        office.start<ui::Window>("Form1", "host").resize(1200, 700);
    }

    QStringList listed(const QString& field, const QString& grid = "DBGrid1") {
        return test::column_texts(office.grid(grid), field);
    }

    QStringList picked(const QString& columns) {
        return test::rows_as_text(local, "select " + columns + " from BUSAI_SEL order by CNT");
    }

    test::Office office;
    common::LocalDatabase local{"..\\LOCAL\\work.fdb"};
    common::Pickers pickers{office.shared(), &local};
};
