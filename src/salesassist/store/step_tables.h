#pragma once

#include "platform/db/dataset.h"
#include "salesassist/rules/steps.h"

namespace salesassist {

/// The steps on screen, which are edited in the work tables `E_KOUTEI_1` to `E_KOUTEI_4`.
class StepTables {
public:
    enum class EmptyClass { stays_empty, gets_built_in_steps };

    explicit StepTables(db::Connection& local);

    db::Dataset& list(int step_class) { return lists_[step_class]; }

    void ensure_tables();
    void fill(const Steps& steps, EmptyClass empty_class = EmptyClass::stays_empty);
    void clear() { fill({}); }
    /// With whatever is being typed.
    Steps read();

private:
    std::vector<Step> read(int step_class) const;
    void rewrite(int step_class, const std::vector<Step>& steps, int base);
    void add_built_in_steps(int step_class);
    void renumber(int step_class);

    db::Connection& local_;
    PerClass<db::Dataset> lists_;
};

}  // namespace salesassist
