#include "sitesetup/rows.h"
#include "sitesetup/sample/subjects.h"

namespace sitesetup::sample {

void add_company(const Books& books) {
    const QString name = "株式会社みどり野工務店";
    const QString president = "代表取締役　青木　誠";
    const QString address = "静岡県緑野市本町2-8-15";
    const QString branch = name + "　湖西支店";
    const QString branch_manager = "支店長　小川　大輔";
    const QString branch_address = "静岡県緑野市湖西町410-3";

    insert_rows(books.tx, "LOOK_KIHON", {"CD", "NAME", "JOUHOU"},
                {
                    // The company, on contracts.
                    {0, name},
                    {103, president},
                    {104, address},
                    {105, "みどり野ビル1階"},
                    // The business year ends with March, and each month with its last day.
                    {201, "3"},
                    {202, "31"},
                    // Traders' accounts close on the 20th and are paid at the end of the next month.
                    {901, db::null, "20"},
                    {902, db::null, "131"},
                    // A house builder: work types follow the materials master.
                    {10001, "JUTAKU"},
                    // The heading of order slips, and that of a branch.
                    {-1003, name},
                    {-1004, president},
                    {32004, "TEL:054-000-1200"},
                    {32005, "FAX:054-000-1201"},
                    {-1009, branch},
                    {-1010, branch_manager},
                    {-1011, branch_address},
                    // The approval boxes of the slips.
                    {-1016, "社長"},
                    {-1017, "部長"},
                    {-1018, "工務"},
                    {-1019, "経理"},
                    {-1020, "担当"},
                });

    insert_rows(
        books.tx, "LOOK_SITEN", {"CD", "NAME", "DAIHYOU", "ZIP", "ADD1", "ADD2", "TEL", "FAX"},
        {
            {Office::head, name, president, "420-9901", address, "みどり野ビル1階", "054-000-1200", "054-000-1201"},
            {Office::branch, branch, branch_manager, "420-9904", branch_address, "", "054-000-3400", "054-000-3401"},
        });
}

}  // namespace sitesetup::sample
