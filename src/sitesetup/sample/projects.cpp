#include "sitesetup/sample/projects.h"

namespace sitesetup::sample {
namespace {

constexpr int days_to_sign = 14;
constexpr int days_to_prepare = 45;
constexpr int days_to_build = 125;

const std::vector<int> outer_walls = {101, 402, 403};
const std::vector<int> kitchen_and_bath = {701, 702, 703};

Project job(const QString& number, Project project, QDate finish, int duration = days_to_build) {
    project.job = number;
    project.finish = finish;
    project.start = finish.addDays(-duration);
    project.contracted = project.start.addDays(-days_to_prepare);
    project.estimated = project.contracted.addDays(-days_to_sign);
    return project;
}

}  // namespace

std::vector<Project> projects(QDate today) {
    const QDate first{today.year(), today.month(), 1};
    const auto months_ago = [&](int months, int day) { return first.addMonths(-months).addDays(day - 1); };
    return {
        job("1001", {1, "渡辺様邸　建替工事", 132.5}, months_ago(120, 18)),
        job("1002", {2, "中村様邸　新築工事", 118.4}, months_ago(60, 9)),
        job("1003", {3, "小林様邸　新築工事", 105.2}, months_ago(24, 22)),
        job("1004", {4, "吉田様邸　新築工事", 96.1}, months_ago(12, 12)),
        job("1005", {5, "山本様邸　水廻り改装工事", 60, kitchen_and_bath}, months_ago(6, 25), 20),
        job("1006", {6, "松本様邸　新築工事", 101.9}, months_ago(3, 15)),
        job("1007", {7, "井上様邸　新築工事", 112.6}, months_ago(1, 20)),
        job("1008", {8, "佐藤様邸　新築工事", 109.3}, first.addMonths(1).addDays(-1)),
        job("1009", {9, "鈴木様邸　建替工事", 125.9}, today.addDays(85)),
        job("1010", {10, "高橋様邸　新築工事", 99.4}, today.addDays(days_to_prepare + days_to_build)),
        {11, "田中様邸　新築工事", 115.9, {}, today.addDays(-6)},
        {13, "山田様邸　外壁改修工事", 108, outer_walls, today.addDays(-3)},
        {12, "伊藤様邸　新築工事", 92.7, {}, today},
    };
}

double tax_rate_on(const Books& books, QDate day) {
    const QString sql = "select first 1 RATE from LOOK_TAX_RATE where E_DATE01 <= :ON_DAY order by E_DATE01 desc";
    return books.shared.value(sql, {{"ON_DAY", day}}).number();
}

}  // namespace sitesetup::sample
