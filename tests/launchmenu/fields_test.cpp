#include "launchmenu/menu_window.h"
#include "support/field_sweep.h"

namespace {

// The menu is a column of buttons that start the other programs: it keeps nothing, and has no field to type into.
TEST(Fields, EveryFieldOfEveryScreen) {
    test::Office office;
    office.start<launchmenu::MenuWindow>();
    QStringList found;
    for (const test::FoundField& field : test::find_fields(office)) found << field.name;
    EXPECT_THAT(found, testing::IsEmpty()) << "a field on the menu, which keeps nothing";
}

}  // namespace
