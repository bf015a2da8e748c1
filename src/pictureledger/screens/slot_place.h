#pragma once

#include <array>

#include "pictureledger/rules/ledger.h"
#include "pictureledger/screens/photo_view.h"
#include "platform/ui/label.h"
#include "platform/ui/memo.h"

namespace pictureledger {

inline constexpr std::array date_captions{"開始予定", "完了予定", "開 始 日", "完 了 日"};

/// A date after its caption, as one text ("開始予定2021年5月15日"). The caption stands in a column of its own, so that
/// the dates of a place line up and none runs into its caption.
class DateLabel : public ui::Label {
public:
    DateLabel(const QString& name, const QString& caption) : Label{name, caption}, caption_{caption} {}

    /// Nothing but the caption for an empty one.
    void show_date(const QString& date) { set_text(caption_ + date); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString caption_;
};

/// One of the three places of a page: a slot's photo with its notes beside it, to look at.
class SlotPlace : public ui::Panel {
public:
    /// 1 to 3.
    explicit SlotPlace(int position);

    PhotoView* const photo;

    void show_notes(const QString& process_name, const Notes& notes);
    void set_selected(bool selected);
    void set_focus() { texts_.front()->set_focus(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    ui::Label* process_;
    std::array<DateLabel*, 4> dates_;
    std::array<ui::Memo*, 3> texts_;
    bool selected_ = false;
};

}  // namespace pictureledger
