#include "materialsmaster/screens/replace_dialog.h"

#include "platform/ui/fonts.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"

namespace materialsmaster {
namespace {

using namespace ui::layout;

enum LineIndex { name_line = 0, description_line = 2, remark_line = 4, unit_line = 5, code_line = 6 };

constexpr int search_edit_numbers[] = {1, 9, 3, 11, 5, 7, 13};
constexpr int footer_color = 8388863;

}  // namespace

ReplaceDialog::ReplaceDialog(std::function<bool(const TextReplacement&)> replace) : Dialog{"Form7", "文字列置換"} {
    setFont(ui::font(ui::mincho, 16));
    std::vector<Table::Line> table{{none, "検索文字列", "置換文字列"}};
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const ui::EditOptions options{.width = 336,
                                      .input = i == code_line ? ui::InputMode::closed : ui::InputMode::hiragana};
        const auto edit = [&](int number) { return new ui::Edit{"Edit" + QString::number(number), options}; };
        lines_[i] = {edit(search_edit_numbers[i]), edit(search_edit_numbers[i] + 1)};
        table.push_back({part_captions[replaced_parts[i]], lines_[i].search, lines_[i].replacement});
    }
    auto* run = new ui::Button{"Button1", "実　　　　行", [this, replace = std::move(replace)] {
                                   if (replace(entered())) accept();
                               }};
    ui::Button* cancel = cancel_button("BitBtn2");
    cancel->set_tab_stop(false);
    Column{
        Table{table},
        Space{8},
        Row{half_width_, stretch, run, cancel},
        new ui::Label{"Label9", "文字列の置き換えは、実行と同時に仕上表マスターにも反映されます。",
                      ui::color(footer_color)},
    }
        .fill(this, 16);
    focus().set_order({run, half_width_, lines_[code_line].search, lines_[code_line].replacement});
    on_show += [this] { lines_[name_line].search->set_focus(); };
}

void ReplaceDialog::prepare(const db::Row& material, const QString& field) {
    for (const Line& line : lines_) {
        line.search->clear();
        if (&line != &lines_[code_line]) line.replacement->clear();
    }
    if (field == "NAME01" || field == "NAME02") {
        for (const auto& [line, column] : {std::pair{name_line, "NAME01"}, {description_line, "NAME02"}}) {
            lines_[line].search->set_text(material[column].text());
            lines_[line].replacement->set_text(material[column].text());
        }
    }
    for (const auto& [line, column] : {std::pair{remark_line, "NAME03"}, {unit_line, "TANI"}, {code_line, "B_CD"}}) {
        if (field == column) lines_[line].search->set_text(material[column].text());
    }
}

TextReplacement ReplaceDialog::entered() const {
    TextReplacement replacement{.half_width = half_width_->checked()};
    for (std::size_t i = 0; i < lines_.size(); ++i)
        replacement.rules[i] = {lines_[i].search->text(), lines_[i].replacement->text(),
                                lines_[i].replacement->objectName()};
    return replacement;
}

}  // namespace materialsmaster
