#include "ordering/reports/slips/forms.h"

namespace ordering {

using namespace report;

Document partner_list(const QString& job_name, const std::vector<Partner>& partners) {
    constexpr double edges[] = {0, 200, 708};
    const TextStyle fitted{.shrink = true};
    const TextStyle right{.align = Align::right};

    Band header{24, gothic(10)};
    ruled_cells(header, edges, 0, 25, {.fill = shade});
    column_titles(header, edges, {"工種名", "施工業者"}, 0, 25, header.font);
    header.text({703, 6}, "TEL/担当者", right);

    Form form{.name = "協力業者リスト",
              .margins_mm = {.top = 22, .bottom = 12, .left = 12.4, .right = 10},
              .frame = Pen{},
              .header = header};
    Band title{0, bold(gothic(14))};
    title.text({mm(12.4), mm(14), 709}, job_name + " 協力業者リスト", {.align = Align::centre, .shrink = true});
    form.overlay = title;

    for (const auto& [work_type, trader] : partners) {
        Band& row = form.rows.emplace_back(50, mincho(10));
        ruled_cells(row, edges, 0, 51);
        row.text({6, 18, 190}, work_type, fitted);
        row.text({206, 3, 360}, trader["T_NAME01"].text(), {.font = gothic(11), .shrink = true});
        row.text({216, 20, 350}, trader["T_ADD_1"].text(), fitted);
        row.text({216, 35, 350}, trader["T_ADD_2"].text(), fitted);
        row.text({570, 4, 133}, trader["T_TEL"].text(), right);
        row.text({570, 20, 133}, trader["T_TANTOU"].text(), right);
    }
    return lay_out(form);
}

}  // namespace ordering
