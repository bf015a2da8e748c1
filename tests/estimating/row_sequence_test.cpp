// Random row operations and page changes, followed step by step in a plain tree of names.
#include <random>

#include "estimator.h"

namespace estimating {
namespace {

struct Node {
    QString name;
    std::vector<Node> children;
};

QStringList flattened(const std::vector<Node>& nodes, const QString& path = {}) {
    QStringList paths;
    for (const Node& node : nodes) paths << path + node.name << flattened(node.children, path + node.name + "/");
    return paths;
}

class RowSequence : public testing::TestWithParam<unsigned> {
protected:
    void step() {
        const int choice = below(20);
        go_to_any_row();
        if (choice < 4 || page().empty()) return type_row();
        if (choice < 6) return change_page(-1);
        if (choice == 6) return user_.press(Shift + F7);
        if (choice < 10) return paste();
        if (choice == 10) return copy_previous();
        if (!is_named(cursor())) return;
        if (choice < 15) return change_page(+1);
        if (choice == 15) return remove();
        take_to_clipboard(choice < 18);
    }

    /// Compares the registered lines with the tree, and each parent with its lines.
    void check() {
        user_.open_cover();
        path_.clear();
        const Lines lines = read_lines(user_.local(), all_lines);
        std::size_t reached = 0;
        EXPECT_EQ(flattened(stored_tree(lines, {}, reached)), flattened(tree_));
        EXPECT_EQ(reached, lines.size()) << "lines without a parent, or under two";
        user_.press(F6);
    }

    Estimator user_;

private:
    int below(int limit) { return static_cast<int>(random_() % limit); }
    db::Dataset& rows() { return user_.page().dataset(); }
    int cursor() { return rows().record_number(); }
    bool is_named(int record) { return rows().record(record)["NAME01"].text().startsWith('n'); }

    /// The place in the tree of a row; blank rows and subtotals have none of their own.
    int index_of(int record) {
        int index = 0;
        for (int earlier = 1; earlier < record; ++earlier) index += is_named(earlier);
        return index;
    }

    std::vector<Node>& page() {
        std::vector<Node>* nodes = &tree_;
        for (const int index : path_) nodes = &(*nodes)[index].children;
        return *nodes;
    }

    void go_to_any_row() {
        if (!rows().is_empty()) rows().go_to(1 + below(rows().count()));
    }

    void type_row() {
        const QString name = "n" + QString::number(++names_);
        page().insert(page().begin() + index_of(cursor()), {name});
        user_.press(F4);
        user_.type(QString{"%1\n\n%2\nm\n%3\n"}.arg(name).arg(1 + below(3)).arg(1 + below(999)));
    }

    void change_page(int direction) {
        if (direction < 0 ? path_.empty() : path_.size() == 2) return;
        direction < 0 ? path_.pop_back() : path_.push_back(index_of(cursor()));
        user_.press(direction < 0 ? F5 : F6);
    }

    void remove() {
        page().erase(page().begin() + index_of(cursor()));
        user_.delete_rows();
    }

    void copy_previous() {
        const int index = index_of(cursor());
        if (is_named(cursor() - 1)) page().insert(page().begin() + index, Node{page()[index - 1]});
        user_.press(Shift + F5);
    }

    void take_to_clipboard(bool cuts) {
        const int count = is_named(cursor() + 1) ? 1 + below(2) : 1;
        const auto first = page().begin() + index_of(cursor());
        clipboard_.assign(first, first + count);
        clipboard_depth_ = path_.size();
        if (cuts) page().erase(first, first + count);
        user_.click_cell(cursor(), "№");
        if (count == 2) user_.press(Qt::Key_Down, Qt::ShiftModifier);
        cuts ? user_.cut() : user_.copy();
    }

    void paste() {
        if (!clipboard_.empty() && clipboard_depth_ != path_.size()) {
            for (Node& node : clipboard_) node.children.clear();
            if (path_.size() < 2) user_.expect_question("実行しますか？", test::Driver::Answer::yes);
        }
        page().insert(page().begin() + index_of(cursor()), clipboard_.begin(), clipboard_.end());
        clipboard_.clear();
        user_.control(Qt::Key_V);
    }

    static std::vector<Node> stored_tree(const Lines& lines, const Place& place, std::size_t& reached) {
        std::vector<Node> nodes;
        Lines own;
        for (const Line& line : lines) {
            Line expected = line;
            place.adopt(expected, line.code(place.level));
            if (line.level() != place.level || !changed_values(line, expected).empty()) continue;
            ++reached;
            own.push_back(line);
            if (line.is_subtotal()) continue;
            Node& node = nodes.emplace_back(line.NAME01);
            if (place.level == Level::summary) node.children = stored_tree(lines, {Level::breakdown, line}, reached);
            if (place.level == Level::breakdown)
                node.children = stored_tree(lines, {Level::detail, place.summary, line}, reached);
        }
        if (place.level != Level::summary && !nodes.empty()) {
            const Line& parent = place.parent();
            EXPECT_TRUE(parent.is_parent()) << parent.NAME01.toStdString();
            EXPECT_EQ(parent.KIN_04, parent.M_KAZU * total_of(own).estimate) << parent.NAME01.toStdString();
        }
        return nodes;
    }

    std::mt19937 random_{GetParam()};
    std::vector<Node> tree_;
    std::vector<int> path_;
    std::vector<Node> clipboard_;
    std::size_t clipboard_depth_ = 0;
    int names_ = 0;
};

TEST_P(RowSequence, NoLineIsLostDoubledOrMisplacedAndParentsAreTheSumOfTheirLines) {
    user_.press(F6);
    for (int round = 0; round < 10 && !HasFailure(); ++round) {
        for (int count = 0; count < 30; ++count) step();
        check();
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RowSequence, testing::Values(1, 2));

}  // namespace
}  // namespace estimating
