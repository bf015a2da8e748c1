#include "schedule/screens/master_editor.h"

#include <algorithm>

#include "platform/db/transaction.h"
#include "platform/text/failure.h"
#include "platform/text/stored_text.h"
#include "platform/ui/buttons.h"
#include "platform/ui/layout.h"
#include "platform/ui/messages.h"

namespace schedule {

MasterEditor::MasterEditor(Desk& desk) : Dialog{"Form6", "工期マスター設定"}, desk_{desk} {
    using namespace ui::layout;
    auto* call_up_button = new ui::Button{"SpeedButton8", "工法呼出", [this] { call_up(); }};
    auto* register_button = new ui::Button{"SpeedButton1", "工程登録", [this] { register_shown(); }};
    for (ui::Button* button : {call_up_button, register_button}) ui::set_text_color(button, ui::colors::blue);
    for (const int section : building_sections) {
        sections_.push_back(new MasterPage{desk, section, row_edited_});
        pages_->add(sections_.back());
    }
    pages_->add(holidays_);
    Column{
        Row{"工法CD", code_, "工法名", name_, call_up_button, register_button, stretch,
            cancel_button("CloseButton", "閉じる")},
        Grow{pages_},
    }
        .fill(this);
    resize(1020, 640);
    escape_rejects = false;

    add_row_menu(*this, "N3", [this](RowCommand command) {
        if (shown()) shown()->run(command);
    });
    connect_method_fields();
    on_show += [this] { start(); };
}

void MasterEditor::connect_method_fields() {
    // A code typed in full-width digits shows as the number that it is kept as.
    code_->limits.half_width = true;
    code_->on_change += [this] {
        desk_.master.code = code_->text();
        if (code_->is_empty()) name_->set_text(MasterHeading::unnamed_method);
    };
    code_->on_key += [this](ui::Key& key) {
        if (!key.is(Qt::Key_Down)) return;
        key.consume();
        code_->clear();
    };
    code_->on_return += [this] { look_up_name(); };
    code_->on_double_click += [this] { call_up(); };
    name_->on_change += [this] { desk_.master.name = name_->text(); };
    name_->on_return += [this] { code_->set_focus(); };
}

void MasterEditor::start() {
    sections_.front()->activate();
    holidays_->preset_range();
    show_heading();
    call_up();
}

void MasterEditor::show_heading() {
    const MasterHeading heading = desk_.master;  // the fields write to it as they change
    code_->set_text(heading.code);
    name_->set_text(heading.name);
    for (MasterPage* section : sections_) section->show_name();
}

void MasterEditor::call_up() {
    const auto method = desk_.pick_method();
    if (!method) return;
    // Read before the steps: a registration in between is then refused rather than undone.
    read_versions(method->code);
    const Master master = master_for_editing(desk_.shared, method->code);
    load_work_master(desk_.local, master.steps);

    rows_method_ = method->code;
    desk_.master.take(*method, master.names);
    show_heading();
    for (MasterPage* page : sections_) {
        page->open();
        pages_->set_caption(page, desk_.master.sections[page->section()]);
        keep_as_registered(*page);
    }
    registered_name_ = name_->text();
}

void MasterEditor::keep_as_registered(MasterPage& page) {
    registered_[page.section()] = page.contents();
    registered_names_[page.section()] = page.name();
}

bool MasterEditor::has_unregistered_change() {
    if (!rows_method_) return false;
    // A schedule built from another method shows that one's names here; the rows are this one's still.
    const bool names_are_its_own = code_->text() == QString::number(*rows_method_);
    if (names_are_its_own && name_->text() != registered_name_) return true;
    return std::ranges::any_of(sections_, [&](MasterPage* page) {
        const int section = page->section();
        return page->contents() != registered_[section] ||
               (names_are_its_own && page->name() != registered_names_[section]);
    });
}

void MasterEditor::read_versions(int method) {
    entry_seen_ = method_version(desk_.shared, method);
    for (const int section : building_sections) seen_[section] = section_version(desk_.shared, method, section);
}

void MasterEditor::look_up_name() {
    // What the registration would refuse is refused here already, rather than passed over without a word.
    const auto code = typed_code();
    if (code && *code > 0) name_->set_text(find_method(desk_.shared, *code).value_or(Method{}).name);
}

std::optional<int> MasterEditor::typed_code() {
    // 0 is the built-in method, which is edited like any other; no method has a code below it.
    const auto typed = code_->stored_integer("工法CD", {0, 9999});
    return typed ? std::optional{static_cast<int>(*typed)} : std::nullopt;
}

// A code that no method has yet starts a new method, as a copy of the one called up.
int MasterEditor::code_to_register() {
    const auto typed = typed_code();
    if (!typed) throw text::Refusal{Failure{"「工法CD」を入力してください。"}, code_->objectName()};
    const int code = static_cast<int>(*typed);
    if (!rows_method_) throw Failure{"先に工法呼出で工法を呼び出してください。"};
    // A new method that this PC registered as the connection was lost is still the one on screen.
    if (code != rows_method_ && find_method(desk_.shared, code) && !is_own_method(desk_.shared, code)) {
        throw text::Refusal{
            Failure{"「工法CD」は表示中の工程とは別の工法のコードです。工法呼出で呼び出してから登録してください。"},
            code_->objectName()};
    }
    return code;
}

void MasterEditor::register_shown() {
    const int code = code_to_register();
    // Under a new code the steps start a new method, as they stand.
    const bool called_up = code == rows_method_;
    // What another PC deleted since it was called up comes back, as a new method, only when the user says so.
    const bool deleted = called_up && is_deleted_since(desk_.shared, code, entry_seen_);
    if (deleted) {
        if (!ui::confirm("この工法は他のパソコンで削除されています。\n登録し直しますか？")) return;
        read_versions(code);  // as it is now, which the registration must still find
    }
    // A new method and its first section are one registration: a failure must not leave the method without its rows.
    const bool with_section = shown() && ui::confirm(shown()->label() + "を登録しますか？", ui::Default::yes);
    db::Transaction tx{desk_.shared};
    const db::Value entry =
        register_method(desk_.shared, {code, name_->text()}, called_up ? std::optional{entry_seen_} : std::nullopt);
    const auto registered = with_section
                                ? std::optional{shown()->register_for(
                                      code, called_up ? std::optional{seen_[shown()->section()]} : std::nullopt)}
                                : std::nullopt;
    if (!called_up) read_versions(code);
    tx.commit();
    entry_seen_ = entry;
    // A new method holds only the sections registered under it.
    if (!called_up || deleted) {
        std::ranges::fill(registered_, std::vector<db::Value>{});
        std::ranges::fill(registered_names_, QString{});
    }
    rows_method_ = code;
    registered_name_ = name_->text();
    if (registered) {
        seen_[shown()->section()] = *registered;
        keep_as_registered(*shown());
    }
}

}  // namespace schedule
