#pragma once

#include <QMap>
#include <QString>

// What `CD_YOUTO`, `CD_BOUKA` and `CD_DOURO` say about a building site.
namespace common {

inline const QMap<int, QString> zonings{
    {1, "第1種低層住居専用地域"},
    {2, "第2種低層住居専用地域"},
    {3, "第1種中高層住居専用地域"},
    {4, "第2種中高層住居専用地域"},
    {5, "第１種住居専用地域"},
    {6, "第２種住居専用地域"},
    {7, "準住居専用地域"},
    {8, "近隣商業地域"},
    {9, "商業地域"},
    {10, "準工業地域"},
    {11, "工業地域"},
    {12, "工業専用地域"},
    {13, "無指定"},
};

inline const QMap<int, QString> fire_zones{{1, "無指定"}, {2, "準防火地域"}, {3, "防火地域"}};

inline const QMap<int, QString> road_kinds{
    {1, "市道"},         {2, "県道"},     {3, "国道"}, {4, "町道"},   {5, "４２項２項道路"},
    {6, "位置指定道路"}, {7, "開発道路"}, {8, "農道"}, {9, "その他"},
};

}  // namespace common
