#pragma once

#include <array>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/db/dataset_view.h"
#include "platform/ui/edit.h"

class QScrollBar;

namespace customercare {

/// A customer's contacts as cards of two lines, three at a time. The dataset's cursor is the marked card.
class HistoryList : public ui::Panel, public db::DatasetView {
public:
    HistoryList(const QString& name, db::Dataset& history);

    /// A double click on the current contact.
    Event<> on_open;

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Card {
        QWidget* frame = nullptr;
        std::vector<ui::Edit*> edits;
    };

    void dataset_changed(const db::DatasetChange& change) override;
    Card make_card(int place);
    void step(ui::Key& key);
    void show_cards();
    int record_at(int place) const;

    QScrollBar* bar_;
    std::array<Card, 3> cards_;
};

}  // namespace customercare
