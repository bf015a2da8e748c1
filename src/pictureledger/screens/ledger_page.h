#pragma once

#include <array>

#include "pictureledger/screens/notes_panel.h"
#include "pictureledger/screens/slot_place.h"
#include "pictureledger/store/work_ledger.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"

namespace pictureledger {

/// The slots of the open ledger, three at a time, with the current one enlarged above its notes.
class LedgerPage : public QWidget {
public:
    /// `header` stands above the enlarged photo.
    LedgerPage(WorkLedger& work, const ui::layout::Item& header);

    /// A photo is wanted while no ledger is open.
    Event<> on_ledger_needed;

    void show_process_name(const QString& name) { notes_->process_name->set_text(name); }
    /// After another ledger has been opened, or none: shows its first slot without saving what is on screen. The focus
    /// stays where it is.
    void restart();
    /// Once the slot is left, registered or printed, a date typed in part or one that does not exist is refused; while
    /// it is being typed, it is kept as none.
    void save_slot(bool is_leaving = true);

    void turn_page(int step);
    void step_slot(int step);
    void select_first_of_page() { focus_slot(first_of_page()); }

    /// Into the slot whose photo is at that place of the screen, or else the one last pointed at.
    void drop_photo(const QString& path, QPoint place);
    void empty_clipboard();

private:
    int first_of_page() const { return (current_ - 1) / slots_per_page * slots_per_page + 1; }
    SlotPlace& place_of(int slot) const { return *places_[(slot - 1) % slots_per_page]; }

    void connect_place(int position);
    void make_menu();
    void select(int slot);
    void focus_slot(int slot);
    void show_page();
    void show_notes(const Notes& notes);
    void mark_current();
    void choose_photo();
    void take_file(const QString& path);
    void put_photo(const QByteArray& photo);
    void show_photo(const QImage& image);
    void copy_photo();
    void remove_photo();

    WorkLedger& work_;
    int current_ = 1;
    int pointed_position_ = 0;
    Notes saved_;
    QByteArray clipboard_;

    std::array<SlotPlace*, slots_per_page> places_{new SlotPlace{1}, new SlotPlace{2}, new SlotPlace{3}};
    PhotoView* preview_ = new PhotoView{"Image4", {404, 304}};
    NotesPanel* notes_ = new NotesPanel;
    ui::Menu* menu_ = new ui::Menu{"PopupMenu2", {}, this};
    QAction* paste_ = nullptr;
};

}  // namespace pictureledger
