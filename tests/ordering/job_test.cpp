#include "ordering_office.h"

namespace {

TEST(OrderingJob, ComesBackAsItWasRegistered) {
    test::OrderingOffice office;
    office.call_up("1008");
    const QStringList budget = test::row_texts(office.grid("DBGrid1"));
    ASSERT_GT(budget.size(), 3);
    office.press(ui::keys::F11);
    office.register_job();

    office.restart();
    office.call_up("1008");
    EXPECT_EQ(test::row_texts(office.grid("DBGrid1")), budget);
}

}  // namespace
