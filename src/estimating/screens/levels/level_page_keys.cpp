// The page's function keys, and its moves up and down through the levels.
#include "estimating/screens/estimate_commands.h"
#include "estimating/screens/levels/level_page.h"
#include "estimating/screens/page_keys.h"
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

/// What the page that the cover leads to says of these keys, whatever their captions.
const std::pair<ui::FunctionKey, const char*> hints_after_cover[] = {
    {F4, "選択された位置に行を挿入します。"},
    {F8, "編集中の行を指定して部材マスターに登録します。"},
    {Shift + F10, "全ての確認日付を解除します。"},
    {Shift + F11, "全ての変更日付を解除します。"},
};

Level next_to(Level level, int step) {
    return static_cast<Level>(static_cast<int>(level) + step);
}

}  // namespace

std::vector<ui::PageKey> LevelPage::keys() {
    const Edition& edition = desk_.edition;
    const LevelKeyTexts& texts = level_key_texts[static_cast<int>(level_)];
    const auto if_editable = [&](const char* caption) { return edition.read_only ? "" : caption; };
    const bool by_work_type = edition.composite_items || (edition.names_by_work_type && level_ == Level::summary);
    const bool under_composite = level_ != Level::summary && levels_.place(level_).parent().is_composite();
    const auto run = [this](void (RowCommands::*command)()) { return [this, command] { (commands_.*command)(); }; };
    const auto mark_all = [this] {
        if (desk_.views.costs_allowed()) commands_.mark_all_upwards();
    };

    std::vector<ui::PageKey> keys{
        page_key(
            F2, by_work_type ? "工種参照" : if_editable("メモ参照"),
            [this, by_work_type] { grid_->fill_name(by_work_type); },
            "名称・摘要欄が空白の場合に参照ウィンドウからメモを取り込む事が出来ます。"),
        page_key(F3, {}, [this] { estimate_commands_.register_estimate(this); }),
        page_key(F4, "行挿入", run(&RowCommands::insert), "任意の行に空行を挿入します。"),
        page_key(
            F5, texts.up, [this] { go_up(); }, texts.up_hint),
        page_key(
            F6, texts.down, [this] { go_down(); }, texts.down_hint),
        page_key(
            F7, edition.composite_items ? "予算集計" : "過去単価参照", [this] { grid_->take_past_price(); },
            "過去の発注・仕入単価を参照します。"),
        page_key(F8, if_editable("部材登録"), {}, "編集中の行を部材マスターに登録します。"),
        page_key(F10, "ﾌｧｲﾙ出力", run(&RowCommands::write_file), texts.file_hint),
        page_key(F12, if_editable("ﾌｧｲﾙ読込"), run(&RowCommands::read_file),
                 "ＣＳＶ形式のファイルを読み込んで貼付します。"),
        page_key(Shift + F1, under_composite ? "歩掛登録" : ""),
        page_key(Shift + F2, edition.composite_items ? "歩掛読込" : ""),
        page_key(Shift + F4, "行削除", run(&RowCommands::remove), "任意の行を削除します。"),
        page_key(Shift + F5, "前行ｺﾋﾟｰ", run(&RowCommands::copy_previous), "一行前の行を挿入コピーします。"),
        page_key(Shift + F6, "見積参照", run(&RowCommands::take_from_estimate)),
        page_key(Shift + F7, "小 計", run(&RowCommands::insert_subtotal), "集計表の任意の行に小径を挿入します。"),
        page_key(Shift + F8, if_editable("部材ALL"), {}, "編集中の全ての行を部材マスターに登録します。"),
        page_key(
            Shift + F9, level_ == Level::detail ? "" : "掛率変更", [this] { estimate_commands_.change_rates(this); },
            rate_hint),
        page_key(Shift + F10, "全選択", mark_all, texts.mark_hint),
        page_key(Shift + F11, {}, [this] { estimate_commands_.clear_change_dates(this); }),
    };
    for (ui::PageKey& key : keys) {
        if (key.key == F7) key.enabled = desk_.views.costs_allowed();
        if (!after_cover_) continue;
        if (key.key == F2 && edition.names_by_work_type) key.caption = "工種参照";
        for (const auto& [which, hint] : hints_after_cover) {
            if (key.key == which) key.hint = hint;
        }
    }
    return keys;
}

void LevelPage::follow_cover() {
    after_cover_ = true;
    show_keys_again();
}

void LevelPage::go_up() {
    level_ == Level::summary ? desk_.go_to_cover() : desk_.go_to_level(next_to(level_, -1));
}

void LevelPage::go_down() {
    grid_->finish_line();
    const Line line = grid_->line();
    if (level_ == Level::detail || line.NAME02 == old_subtotal_description) return;
    if (level_ == Level::breakdown && desk_.edition.costs_locked) return;
    if (!line.has_name() || text::int_or(line.NAME01) <= line_kind::subtotal) {
        return ui::inform(level_key_texts[static_cast<int>(level_)].no_item);
    }
    desk_.go_to_level(next_to(level_, 1));
}

}  // namespace estimating
