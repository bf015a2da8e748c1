#include "pictureledger/screens/ledger_page.h"

#include "platform/system/files.h"
#include "platform/text/failure.h"
#include "platform/ui/messages.h"

namespace pictureledger {

using namespace ui::layout;

LedgerPage::LedgerPage(WorkLedger& work, const Item& header) : work_{work} {
    Scroll{Row{Column{header, Aligned{Qt::AlignHCenter, preview_}, notes_, stretch}.spacing(4),
               Grow{Column{places_[0], places_[1], places_[2], stretch}.spacing(2)}}}
        .fill(this, 0);
    for (int position = 0; position < slots_per_page; ++position) connect_place(position);
    make_menu();

    notes_->on_edit += [this] { save_slot(false); };
    preview_->on_click += [this] {
        if (preview_->image().isNull()) choose_photo();
    };
    places_.front()->set_selected(true);
}

void LedgerPage::connect_place(int position) {
    SlotPlace& place = *places_[position];
    const auto select_it = [this, position] { select(first_of_page() + position); };
    place.on_enter += select_it;
    place.photo->on_click += select_it;
    place.photo->on_hover += [this, position] { pointed_position_ = position; };
    place.photo->on_double_click += [this] { work_.ledger() ? choose_photo() : on_ledger_needed(); };
    place.photo->on_right_click += [this, select_it] {
        select_it();
        notes_->set_focus();
        menu_->popup(QCursor::pos());
    };
}

void LedgerPage::make_menu() {
    menu_->add("MenuItem1", "削除\tCtrl+D", [this] {
        remove_photo();
        paste_->setEnabled(false);
    });
    menu_->add("N2", "切取\tCtrl+X", [this] {
        copy_photo();
        remove_photo();
    });
    menu_->add("N4", "コピー \tCtrl+C", [this] { copy_photo(); });
    paste_ = menu_->add("N3", "貼付\tCtrl+V", [this] {
        if (!clipboard_.isEmpty()) put_photo(clipboard_);
    });
    menu_->add("N5", "読込\tCtrl+Y", [this] { choose_photo(); });
    empty_clipboard();
}

void LedgerPage::empty_clipboard() {
    clipboard_.clear();
    paste_->setEnabled(false);
}

void LedgerPage::restart() {
    empty_clipboard();
    current_ = 1;
    show_notes(work_.notes(current_));
    show_page();
    mark_current();
}

void LedgerPage::save_slot(bool is_leaving) {
    if (is_leaving && work_.ledger()) notes_->check_dates();
    const Notes notes = notes_->read();
    if (!work_.ledger() || notes == saved_) return;
    work_.save_notes(current_, notes);
    saved_ = notes;
    place_of(current_).show_notes(work_.ledger()->process.name, notes);
}

void LedgerPage::select(int slot) {
    if (slot == current_) return;
    save_slot();
    const Notes notes = work_.notes(slot);
    const int shown_page = first_of_page();
    current_ = slot;
    // The notes first: whatever happens to the photos, those on screen must be this slot's.
    show_notes(notes);
    if (first_of_page() != shown_page) show_page();
    mark_current();
}

void LedgerPage::focus_slot(int slot) {
    select(slot);
    place_of(slot).set_focus();
}

void LedgerPage::turn_page(int step) {
    save_slot();
    const int first = first_of_page() + step * slots_per_page;
    if (first >= 1 && first <= slot_count) focus_slot(first);
}

void LedgerPage::step_slot(int step) {
    // Past either end it comes round within the page.
    const int slot = current_ + step;
    focus_slot(slot < 1 || slot > slot_count ? slot - step * slots_per_page : slot);
}

void LedgerPage::show_page() {
    const QString process = work_.ledger() ? work_.ledger()->process.name : QString{};
    for (SlotPlace* place : places_) place->photo->set_image({});
    QStringList damaged;
    for (int slot = first_of_page(); slot < first_of_page() + slots_per_page; ++slot) {
        place_of(slot).show_notes(process, work_.notes(slot));
        const QByteArray photo = work_.photo(slot);
        if (photo.isEmpty()) continue;
        try {
            place_of(slot).photo->set_image(decode_photo(photo));
        } catch (const Failure& failure) {
            // The others of the page are shown all the same.
            damaged << QString{"写真%1　%2"}.arg(slot).arg(failure.message());
        }
    }
    if (!damaged.isEmpty()) ui::show_error(damaged.join('\n'));
}

void LedgerPage::show_notes(const Notes& notes) {
    notes_->show_notes(notes);
    saved_ = notes_->read();
}

void LedgerPage::mark_current() {
    for (SlotPlace* place : places_) place->set_selected(place == &place_of(current_));
    preview_->set_image(place_of(current_).photo->image());
    pointed_position_ = (current_ - 1) % slots_per_page;
}

void LedgerPage::choose_photo() {
    if (!work_.ledger()) return;
    save_slot();
    const auto path =
        ui::choose_file_to_open("JPEG イメージファイル (*.jpg *.JPG);;JPEG イメージファイル (*.jpeg *.JPEG)");
    if (path) take_file(*path);
}

void LedgerPage::drop_photo(const QString& path, QPoint place) {
    if (!work_.ledger()) return on_ledger_needed();
    int position = pointed_position_;
    for (int i = 0; i < slots_per_page; ++i) {
        if (places_[i]->rect().contains(places_[i]->mapFromGlobal(place))) position = i;
    }
    select(first_of_page() + position);
    take_file(path);
}

void LedgerPage::take_file(const QString& path) {
    if (!has_jpeg_name(path)) return ui::inform("JPGファイルの画像以外は取込出来ません。");
    const auto photo = sys::read_bytes(path);
    if (!photo) throw Failure{"ファイルがありません。\n" + path};
    put_photo(*photo);
}

void LedgerPage::put_photo(const QByteArray& photo) {
    const QImage image = decode_photo(photo);
    save_slot();
    work_.set_photo(current_, photo);
    show_photo(image);
    work_.keep_copy_in_job_folder(current_);
}

void LedgerPage::show_photo(const QImage& image) {
    place_of(current_).photo->set_image(image);
    preview_->set_image(image);
}

void LedgerPage::copy_photo() {
    clipboard_ = work_.photo(current_);
    paste_->setEnabled(true);
}

void LedgerPage::remove_photo() {
    work_.remove_photo(current_);
    show_photo({});
}

}  // namespace pictureledger
