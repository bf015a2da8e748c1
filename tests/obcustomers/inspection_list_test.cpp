#include <gmock/gmock.h>

#include "obcustomers/reports/inspection_list.h"
#include "obcustomers/store/targets.h"

namespace {

using testing::ElementsAre;

// Each target's row shows its fields as the list displays them, a line each in its cells, with the customer's
// mobile number above the telephone and the reason at the top right; the pages count on at the foot.
TEST(InspectionList, ARowShowsItsTargetsFieldsAsTheListDisplaysThem) {
    db::Dataset targets;
    obcustomers::declare_target_fields(targets);
    std::vector<db::Column> columns;
    for (const char* name :
         {"K_NO", "K_NAME1", "T_NAME01", "ZIP_CD", "K_BASYO1", "K_BASYO2", "T_TEL", "EIGYOU", "KOUMU", "TEKIYOU"}) {
        columns.push_back({name});
    }
    columns.push_back({"T_CD_1", db::Type::integer});
    columns.push_back({"X_DATE07", db::Type::date});
    columns.push_back({"KIN_05", db::Type::number});
    std::vector<std::vector<db::Value>> rows;
    for (int target = 0; target < 30; ++target) {
        rows.push_back({QString{"K%1"}.arg(target), "山田邸新築工事", "山田 太郎", "100-0001", "千代田区1", "",
                        "03-1111-2222", "営業一", "工務三", "1年点検", target, QDate{2021, 4, 30}, 25'000'000.0});
    }
    targets.fill(std::move(columns), std::move(rows));

    std::vector<int> set;
    const report::Document list = obcustomers::inspection_list(
        targets, [](int customer) { return QString{"090-%1"}.arg(customer); }, {2021, 5, 10},
        [&](int count) { set.push_back(count); });
    ASSERT_GT(list.pages.size(), 1);
    EXPECT_EQ(set.size(), 30);
    const report::Page& first = list.pages[0];
    EXPECT_THAT(first.row_of("K0\n山田邸新築工事\n山田 太郎"),
                ElementsAre("K0\n山田邸新築工事\n山田 太郎", "100-0001\n千代田区1\n", "090-0\n03-1111-2222",
                            "営業一\n工務三", "21/04/30", "25,000,000"));
    EXPECT_THAT(first.texts(), testing::IsSupersetOf({"1年点検", "発行日；2021/05/10", "P_1"}));
    EXPECT_THAT(list.pages[1].texts(), testing::Contains("P_2"));
    EXPECT_THAT(list.pages[1].texts(), testing::Not(testing::Contains("K0\n山田邸新築工事\n山田 太郎")));
}

}  // namespace
