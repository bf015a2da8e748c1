#pragma once

#include "common/screens/pickers/pickers.h"
#include "common/store/databases.h"
#include "schedule/screens/method_picker.h"
#include "schedule/store/work_schedule.h"

namespace schedule {

/// What the master editor shows above its rows. Scheduling a job changes it too.
struct MasterHeading {
    static inline const QString unnamed_method = "標準工法";

    QString code;
    QString name = unnamed_method;
    /// Its names when it is created and after its reset; not the tabs' first captions, which are spelled otherwise.
    SectionNames sections{"事前準備",        "基礎工事",          "建方工事",        "設備断熱/外部１",
                          "ＰＢ造作/外部２", "クロス電気/外構１", "仕上造作/外構２", "最終仕上"};

    /// A section that the master does not name keeps the name it had.
    void take(const Method& method, const SectionNames& names) {
        code = QString::number(method.code);
        name = method.name;
        for (const int section : all_sections) {
            if (!names[section].isEmpty()) sections[section] = names[section];
        }
    }
};

/// What the windows and pages of the program share.
class Desk {
public:
    explicit Desk(db::Connection& shared_database, db::MakingWatch* making = nullptr)
        : shared{shared_database}, local{"..\\LOCAL\\schedwork.fdb", making} {}

    std::optional<Method> pick_method() { return (methods_ ? *methods_ : methods_.emplace(shared)).pick(); }

    db::Connection& shared;
    common::LocalDatabase local;
    WorkSchedule work{local};
    common::Pickers pickers{shared};
    MasterHeading master;

private:
    std::optional<MethodPicker> methods_;
};

}  // namespace schedule
