#pragma once

#include <optional>

#include "common/screens/pickers/picker_settings.h"
#include "platform/db/dataset.h"
#include "platform/system/mute.h"
#include "platform/ui/bound_edit.h"
#include "platform/ui/buttons.h"
#include "platform/ui/dialog.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"

namespace common {

/// What was current when OK was pressed. All the rows taken are in the pick list.
struct MaterialsTake {
    enum class Kind { nothing, major_categories, materials, middle_categories };

    Kind kind = Kind::nothing;
    int BL_kubun = 0;
    int BM_kubun = 0;
    QString NAME01;  ///< Of a category too. The rest is a material's.
    QString NAME02;
    QString NAME03;
    QString TAN;
    std::optional<int> S_CD;
    QString S_NAME;
    double KIN_01 = 0;
    double KIN_02 = 0;
};

/// 部材選択: walks from the major categories over the middle ones to the materials, and takes rows of any of the three.
class MaterialsPicker : public ui::Dialog {
public:
    MaterialsPicker(db::Connection& shared, db::Connection& local, const PickerSettings& settings);

    /// The categories to open on, 0 for none. Otherwise it opens where the last take left off.
    void start_at(int major, int middle);
    std::optional<MaterialsTake> pick();

    /// The ALL button shows its hint in any case.
    void set_hints_shown(bool shown);
    /// Patterns for the cost and the unit price, in place of whole yen.
    void set_price_formats(const QString& cost, const QString& price);

private:
    using Kind = MaterialsTake::Kind;

    void lay_out();
    void connect_categories();
    void connect_search();
    void open_at_start();
    void open_majors();
    void open_middles();
    void show_list(Kind list);
    void search();
    void reset_categories();
    void restart_categories();
    void take_all();
    void take_current(ui::Grid* grid);
    void take();
    void take_categories(const ui::Grid& grid);
    void take_materials();

    db::Connection& shared_;
    db::Connection& local_;
    const PickerSettings& settings_;
    int start_major_ = 0;
    int start_middle_ = 0;
    Kind shown_ = Kind::nothing;
    Kind entered_ = Kind::nothing;  ///< The list that OK takes from: the search keys show the materials but enter none.
    MaterialsTake taken_;
    Mute setting_up_;

    db::Dataset majors_{shared_};
    db::Dataset middles_{shared_};
    db::Dataset materials_{shared_};
    ui::Grid* major_grid_;
    ui::Grid* middle_grid_;
    ui::Grid* material_grid_;
    ui::BoundEdit* major_name_ = new ui::BoundEdit{"DBComboBox1", majors_, "NAME01"};
    ui::BoundEdit* middle_name_ = new ui::BoundEdit{"DBComboBox2", middles_, "NAME01"};
    ui::Button* ok_ = new ui::Button{"BitBtn2", "OK", [this] { take(); }};
    ui::Button* reset_ = new ui::Button{"Button1", "区分リセット", [this] { reset_categories(); }};
    ui::Button* all_ = new ui::Button{"BitBtn6", "工種ALL", [this] { take_all(); }};
    ui::CheckBox* any_category_ = new ui::CheckBox{"CheckBox4", "区分ＡＬＬ"};
    ui::Label* help_ = new ui::Label{"Memo1", {}, ui::colors::blue};
    ui::Edit* first_key_ = new ui::Edit{"Edit8", {.input = ui::InputMode::hiragana}};
    ui::Edit* second_key_ = new ui::Edit{"Edit1", {.input = ui::InputMode::hiragana}};
    ui::RadioGroup* order_ = new ui::RadioGroup{"RadioGroup1", {}, {"番号順", "名称50音順"}};
};

}  // namespace common
