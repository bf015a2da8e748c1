// The function keys of each page. One that has no caption may still answer.
#include "estimating/screens/estimating_window.h"
#include "platform/system/paths.h"
#include "platform/text/number.h"
#include "platform/ui/messages.h"

namespace estimating {
namespace {

using namespace ui::keys;

struct LevelKeyTexts {
    const char* up;
    const char* up_hint;
    const char* down;
    const char* down_hint;
    const char* file_hint;
    const char* mark_hint;
    const char* no_item;
};

constexpr LevelKeyTexts level_key_texts[] = {
    {"↑表　題", "表題にページを切り替えます。", "内訳書↓", "内訳書にページを切り替えます。",
     "集計表をＣＳＶファイルに出力します。", "集計表の行を全て選択した状態にします。", "集計表項目がありません。"},
    {"↑集計表", "集計表にページを切り替えます。", "明細書↓", "明細書にページを切り替えます。",
     "表示中の内訳書をＣＳＶファイルに出力します。", "内訳書の行を全て選択した状態にします。",
     "内訳書項目がありません。"},
    {"↑内訳書", "内訳書にページを切り替えます。", "", "", "表示中の明細書をＣＳＶファイルに出力します。",
     "明細書の行を全て選択した状態にします。", ""},
};

const LevelKeyTexts& texts_of(const LevelPage& page) {
    return level_key_texts[static_cast<int>(page.level())];
}

const QString rate_hint = "原価・単価を掛け率で調整します。";

}  // namespace

void EstimatingWindow::set_keys(std::initializer_list<KeySetting> keys) {
    for (const auto& [key, caption, action, hint] : keys) {
        keys_.set(key, caption, action, caption.isEmpty() ? QString{} : hint);
        // A command that this system doesn't have keeps its place, greyed out.
        keys_.set_enabled(key, caption.isEmpty() || action);
    }
}

void EstimatingWindow::set_lasting_keys() {
    // Loading other columns hands what is being typed to the row, which then has to be recomputed.
    const auto switch_view = [this](void (Views::*change)()) {
        return [this, change] {
            if (LevelPage* page = level_page()) page->grid().finish_line();
            (desk_.views.*change)();
        };
    };
    set_keys({
        {F1, "Ｈｅｌｐ", [this] { open_manual(); }, "PDFのマニュアルを呼び出します。"},
        {F11, "印　刷", [this] { commands_.print(level_page()); }, "見積書・実行予算書を印刷します。"},
        {F12, "終　了", [this] { close(); }},
        {Shift + F3, "別工登録", [this] { commands_.register_as_new(level_page()); },
         "見積書を見積番号を変えて新規登録します。"},
        {F9, desk_.views.caption(), switch_view(&Views::show_next), "見積書に画面を切り替えます。"},
        {Shift + F12, "切　替", switch_view(&Views::switch_face_to_face),
         "お客様と対面しながら見積を説明する際に、原価を表示しない様に切り替えボタンで変更出来ます。"},
    });
}

void EstimatingWindow::show_view_keys() {
    keys_.set_caption(F9, desk_.views.caption());
    for (const ui::FunctionKey key : {F7, F9}) keys_.set_enabled(key, desk_.views.costs_allowed());
}

void EstimatingWindow::set_cover_keys() {
    const Edition& edition = desk_.edition;
    const bool has_list = !edition.by_job_number && sys::file_exists(companion_file(Companion::estimate_list, edition));
    set_keys({
        {F2, "見積呼出", [this] { commands_.recall(); }, "見積一覧表から見積を呼び出します。"},
        {F3, "登 録", [this] { commands_.register_estimate(level_page()); }, "編集中の見積を登録します。"},
        {F4, "新規作成", [this] { start_new(); }, "編集中の見積を消して新規入力状態にします。"},
        {F5, has_list ? "見積一覧" : "", [this] { start_companion(Companion::estimate_list); },
         companion_hint(Companion::estimate_list)},
        {F6, "集計表↓", [this] { page_of(Level::summary).activate(); }, "見積集計表へページを切り替えます。"},
        {F8,
         edition.read_only ? "" : "過去単価",
         {},
         "単価マスターの切り替えで単価が変わった場合、直近に出した見積書の単価から単価を上書きする事が出来ます。"},
        {F12, "終　了", [this] { close(); }, "見積システムを終了します。"},
        {Shift + F1, "復 旧"},
        {Shift + F9, "掛率変更", [this] { commands_.change_rates(nullptr); }, rate_hint},
        {Shift + F10, "確認解除", [this] { commands_.clear_confirmation_dates(); }, "確認日付を全てクリアーします。"},
        {Shift + F11, "変更解除", [this] { commands_.clear_change_dates(level_page()); },
         "変更日付を全てクリアーします。"},
        {F7},
        {F10},
        {Shift + F2},
        {Shift + F4},
        {Shift + F5},
        {Shift + F6},
        {Shift + F7},
        {Shift + F8},
    });
    show_view_keys();
}

void EstimatingWindow::set_level_keys(LevelPage& page) {
    const Edition& edition = desk_.edition;
    const Level level = page.level();
    const LevelKeyTexts& texts = texts_of(page);
    const auto if_editable = [&](const char* caption) { return edition.read_only ? "" : caption; };
    const bool by_work_type = edition.composite_items || (edition.names_by_work_type && level == Level::summary);
    const bool under_composite = level != Level::summary && desk_.levels.place(level).parent().is_composite();

    set_keys({
        {F2, by_work_type ? "工種参照" : if_editable("メモ参照"),
         [&page, by_work_type] { page.grid().fill_name(by_work_type); },
         "名称・摘要欄が空白の場合に参照ウィンドウからメモを取り込む事が出来ます。"},
        {F3, {}, [this, &page] { commands_.register_estimate(&page); }},
        {F5, texts.up, [this] { pages_->page(pages_->active_index() - 1)->activate(); }, texts.up_hint},
        {F6, texts.down, [this, &page] { go_down_from(page); }, texts.down_hint},
        {F7, edition.composite_items ? "予算集計" : "過去単価参照", [&page] { page.grid().take_past_price(); },
         "過去の発注・仕入単価を参照します。"},
        {F8, if_editable("部材登録"), {}, "編集中の行を部材マスターに登録します。"},
        {Shift + F1, under_composite ? "歩掛登録" : ""},
        {Shift + F2, edition.composite_items ? "歩掛読込" : ""},
        {Shift + F8, if_editable("部材ALL"), {}, "編集中の全ての行を部材マスターに登録します。"},
        {Shift + F9, level == Level::detail ? "" : "掛率変更", [this, &page] { commands_.change_rates(&page); },
         rate_hint},
        {Shift + F11, {}, [this, &page] { commands_.clear_change_dates(&page); }},
    });
    set_row_keys(page);
    show_view_keys();
}

void EstimatingWindow::set_row_keys(LevelPage& page) {
    const auto run = [&page](void (RowCommands::*command)()) {
        return [&page, command] { (page.commands().*command)(); };
    };
    const auto mark_all = [this, &page] {
        if (desk_.views.costs_allowed()) page.commands().mark_all_upwards();
    };
    set_keys({
        {F4, "行挿入", run(&RowCommands::insert), "任意の行に空行を挿入します。"},
        {F10, "ﾌｧｲﾙ出力", run(&RowCommands::write_file), texts_of(page).file_hint},
        {F12, desk_.edition.read_only ? "" : "ﾌｧｲﾙ読込", run(&RowCommands::read_file),
         "ＣＳＶ形式のファイルを読み込んで貼付します。"},
        {Shift + F4, "行削除", run(&RowCommands::remove), "任意の行を削除します。"},
        {Shift + F5, "前行ｺﾋﾟｰ", run(&RowCommands::copy_previous), "一行前の行を挿入コピーします。"},
        {Shift + F6, "見積参照", run(&RowCommands::take_from_estimate)},
        {Shift + F7, "小 計", run(&RowCommands::insert_subtotal), "集計表の任意の行に小径を挿入します。"},
        {Shift + F10, "全選択", mark_all, texts_of(page).mark_hint},
    });
}

/// The page that the cover leads to differs a little from the same page reached from another.
void EstimatingWindow::adjust_after_cover() {
    tools_menu_->setEnabled(false);
    if (desk_.edition.names_by_work_type) keys_.set_caption(F2, "工種参照");
    const std::pair<ui::FunctionKey, const char*> hints[] = {
        {F4, "選択された位置に行を挿入します。"},
        {F8, "編集中の行を指定して部材マスターに登録します。"},
        {Shift + F10, "全ての確認日付を解除します。"},
        {Shift + F11, "全ての変更日付を解除します。"},
    };
    for (const auto& [key, hint] : hints) keys_.button(key)->set_hint(hint);
}

void EstimatingWindow::start_new() {
    if (desk_.edition.by_job_number) cover_->head().number->setReadOnly(false);
    commands_.start_new();
}

void EstimatingWindow::go_down_from(LevelPage& page) {
    page.grid().finish_line();
    const Line line = page.grid().line();
    if (page.level() == Level::detail || line.NAME02 == old_subtotal_description) return;
    if (page.level() == Level::breakdown && desk_.edition.costs_locked) return;
    if (!line.has_name() || text::int_or(line.NAME01) <= line_kind::subtotal) return ui::inform(texts_of(page).no_item);
    pages_->page(pages_->active_index() + 1)->activate();
}

}  // namespace estimating
