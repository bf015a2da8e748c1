#include "ordering/screens/slips/terms_dialog.h"

#include "ordering/rules/slips/clauses.h"
#include "ordering/store/slips/slip_texts.h"
#include "platform/system/files.h"
#include "platform/ui/fonts.h"
#include "platform/ui/layout.h"

namespace ordering {

using namespace ui::layout;

TermsDialog::TermsDialog() : Dialog{"Form7", "注文書要領"} {
    // Terms emptied are kept as one empty line, since an empty file stands for the usual terms.
    auto* save = new ui::Button{"BitBtn1", "登　録", [this] {
                                    const QStringList lines = terms_->lines();
                                    sys::write_lines(terms_file, lines.isEmpty() ? QStringList{""} : lines);
                                    accept();
                                }};
    Column{Row{terms_, stretch}, stretch, Row{shape_, stretch, save, cancel_button("BitBtn2")}}.fill(this);
    setMinimumSize(1024, 240);
    terms_->setFont(ui::font(ui::p_mincho, 13));
    terms_->set_lines(standard_terms());
    shape_->on_change += [this] { take_shape(); };
}

void TermsDialog::edit(bool for_landscape) {
    // What an earlier opening left unsaved is not what the slips print.
    terms_->set_lines(own_text(terms_file).value_or(standard_terms()));
    shape_->set_index(for_landscape ? 0 : 1);
    take_shape();
    run();
}

void TermsDialog::take_shape() {
    terms_->setFixedSize(shape_->index() == 0 ? QSize{1001, 97} : QSize{691, 167});
}

}  // namespace ordering
