#include "sitesetup/sample/catalogue.h"
#include "sitesetup/sample/subjects.h"

namespace sitesetup::sample {
namespace {

void add_work_type(const Books& books, int major, int middle, const WorkType& work_type) {
    books.tx.insert("MAS_KOUSYU_02", {{"CNT", middle},
                                      {"BL_KUBUN", major},
                                      {"BM_KUBUN", middle},
                                      {"NAME01", work_type.name},
                                      {"KU_KAMOKU", work_type.account},
                                      {"E_DATE01", books.today}});
    int number = 0;
    for (const Material& material : work_type.materials) {
        ++number;
        books.tx.insert("MAS_BUZAI", {{"BL_KUBUN", major},
                                      {"BM_KUBUN", middle},
                                      {"BS_KUBUN", number},
                                      {"KU_KAMOKU", work_type.account},
                                      {"NAME01", material.name},
                                      {"NAME02", material.description},
                                      {"TANI", material.unit},
                                      {"KIN_01", material.cost},
                                      {"KIN_02", material.price},
                                      {"B_CD", material_code(major, middle, number)},
                                      {"S_CD", work_type.trader},
                                      {"KETA", material.is_measured() ? db::null : db::Value{0}},
                                      {"E_DATE01", books.today}});
    }
}

}  // namespace

void add_materials(const Books& books) {
    int major = 0;
    for (const Category& category : catalogue()) {
        ++major;
        books.tx.insert("MAS_KOUSYU_01",
                        {{"CNT", major}, {"BL_KUBUN", major}, {"NAME01", category.name}, {"E_DATE01", books.today}});
        int middle = 0;
        for (const WorkType& work_type : category.work_types) add_work_type(books, major, ++middle, work_type);
    }
}

}  // namespace sitesetup::sample
