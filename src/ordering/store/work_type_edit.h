#pragma once

#include <functional>
#include <optional>

#include "ordering/rules/budget.h"
#include "ordering/store/work_tables.h"
#include "platform/db/dataset.h"
#include "platform/db/transaction.h"
#include "platform/system/event.h"
#include "platform/system/mute.h"

namespace ordering {

/// One work type of the job, taken out into the edit tables. Its orders are always sums of its lines.
/// Each command is one `JobWrite`: when it fails, tables and datasets stay as they were. A line is written only where
/// it comes out otherwise, and that is the change of the job; the orders follow from the lines, and the job's own
/// tables take the lines as the edit tables hold them.
class WorkTypeEdit {
public:
    explicit WorkTypeEdit(WorkDatabase& local);

    db::Dataset lines;
    db::Dataset orders;
    /// A line's figure was refused as the line was posted: the column where it is mended.
    Event<const QString&> on_refused_figure;

    enum class Opening {
        with_page,  ///< Shows the work type as the job has it, repeated lines once.
        by_choice,  ///< Works its orders out anew, and offers a line where it has none.
    };
    void open(WorkType work_type, const QString& name, Opening opening);
    void close();
    bool is_open() const { return lines.is_open(); }
    WorkType work_type() const { return work_type_; }
    /// Blank where there is none. It takes in what is being typed.
    OrderLine current_line();

    /// Whether the lines hold changes that the job's tables lack.
    bool is_changed() const { return changed_; }
    /// Copies the lines, and the orders as they are shown, to the job.
    void write_back();
    /// The same as the work type is left, with its budget rows made from the lines that the job keeps.
    void settle();

    // Lines. A record is a line's number, from 1. An ordered line is never changed, removed or moved.

    /// Works out the current line's amount. That also happens to every line that is left after typing.
    void compute_line();
    void replace_line(const OrderLine& line);
    void insert_line();
    void append_line();
    /// The lines of the pick list take the current line's place, unless that is to be kept: then they go above it.
    void take_pick_list(bool keep_current);
    void copy_lines(const std::vector<int>& records);
    void cut_lines(const std::vector<int>& records);
    /// It also empties the clipboard.
    void delete_lines(const std::vector<int>& records);
    /// An empty line takes the place of the last one.
    void remove_current_line();
    void move_lines(const std::vector<int>& records, WorkType target);

    // The current order, with all its lines.

    OrderKey current_order() const;
    void assign_trader(int code, const QString& name);
    void clear_trader();
    /// A missing date clears it.
    void set_order_date(QDate date);
    /// What it differs from the execution budget becomes the order's one discount line.
    void set_order_amount(double amount);
    /// Takes its number back, from all orders of the work type that have it.
    void cancel_order();
    /// Makes the stages of the orders shown the ones that outlast a rebuild.
    void remember_stages();

private:
    using Step = std::function<void(JobWrite&)>;
    struct Change {
        OrderLines lines;
        std::optional<Summing> summing;
        bool writes_back = false;
        Step before;
        Step after;
    };

    // work_type_edit.cpp
    OrderLines edited_lines();
    /// Whether the lines came out otherwise: the orders are their sums, and the job takes them as they are.
    bool apply(Change change);
    void change(Change change);
    OrderLines numbered(OrderLines unnumbered) const;
    db::Values scope() const;
    QString line_scope() const;
    QString order_scope() const;
    void fill_line_table(db::Transaction& tx, const OrderLines& edited) const;
    /// Writes those of `edited` that differ from `stored` at their places, and returns the rows changed.
    int store_lines(JobWrite& write, const OrderLines& stored, const OrderLines& edited) const;
    void rebuild_orders(db::Transaction& tx, const std::vector<OrderSum>& sums, Summing summing) const;
    void restore_stages(db::Transaction& tx) const;
    void hand_to_job(db::Transaction& tx, const OrderLines& edited) const;
    void post_line();

    // work_type_commands.cpp
    void splice(int position, int replaced, const OrderLines& added, std::optional<Summing> summing);
    void rekey_orders(const db::Values& old_key, const db::Values& new_key,
                      const std::function<void(OrderLine&)>& change_line);

    WorkDatabase& local_;
    WorkType work_type_;
    QString name_;
    /// "未 設 定" also gathers the lines that have only half a work type.
    bool gathers_unset_ = false;
    /// What `lines` holds, so that adding up after each Enter costs no query.
    OrderLines lines_;
    /// What `orders` was last made from while typing, if nothing has touched it since.
    std::optional<std::vector<OrderSum>> sums_shown_;
    bool changed_ = false;
    Mute computing_;
};

}  // namespace ordering
