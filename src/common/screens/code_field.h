#pragma once

#include <QStringList>
#include <functional>
#include <optional>

#include "platform/system/mute.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"

namespace common {

struct CodeWithName {
    int code = 0;
    QString name;
};

/// Where a code field gets its names from. Every function may be left out.
struct CodeOptions {
    using Picker = std::function<std::optional<CodeWithName>()>;

    int code_width = 48;
    int name_width = 0;  ///< 0 takes the room there is.
    int max_length = 0;
    QString hint;

    /// The name of a code, asked as the code changes; no answer leaves the name. An empty code always empties it.
    std::function<std::optional<QString>(int code)> name_of;
    /// `name_of` is asked only while no name is shown.
    bool keeps_name = false;

    /// Opens on a double click.
    Picker pick;
    /// Opens on Enter, unless there are a code and a name already. Then the focus moves on.
    Picker pick_on_enter;
    /// With this, Enter takes what it finds for a typed code, and opens `pick_on_enter` when it finds nothing.
    std::function<std::optional<CodeWithName>(int code)> find;
    /// Delete empties the code and the name.
    bool delete_clears = false;

    /// With this the name is a combo box, filled each time it drops down; without, a read-only edit.
    std::function<QStringList()> names;
    /// The code of a name in the combo box; no answer empties the code.
    std::function<std::optional<int>(const QString& name)> code_of;
    /// `code_of` is asked for a name that is typed, and not only for one chosen from the list.
    bool takes_typed_names = true;
};

/// A code with its name beside it:
///
///     new CodeField{"E_TAN_CD", "E_TANTOU_NAME", {.name_of = staff_name, .pick = pick_staff}}
class CodeField : public ui::Panel {
public:
    CodeField(const QString& code_name, const QString& name_name, CodeOptions options = {});

    /// The code has changed, and the name has followed.
    Event<> on_change;
    /// A picker's choice, or what Enter found, has been written.
    Event<> on_pick;

    ui::Edit* const code_edit;
    /// One of these two is null.
    ui::Edit* const name_edit;
    ui::ComboBox* const name_combo;

    bool is_empty() const { return code_edit->is_empty(); }
    /// 0 when there is none.
    int code() const { return code_edit->integer(); }
    QString name() const;

    /// The name follows. No code empties both.
    void set_code(std::optional<int> code);
    /// Asks for no name.
    void set(const CodeWithName& value) { write(QString::number(value.code), value.name); }
    void clear() { write({}, {}); }
    void set_focus() { code_edit->set_focus(); }

private:
    void set_name(const QString& name);
    void write(const QString& code, const QString& name);
    void take(const std::optional<CodeWithName>& choice);
    void follow_code();
    void follow_name();
    void complete();

    CodeOptions options_;
    Mute writing_;
    Mute following_name_;
};

}  // namespace common
