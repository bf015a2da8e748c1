#pragma once

#include <QLabel>

#include "platform/ui/control.h"

namespace ui {

/// A text that the program changes, colours or listens to. A fixed caption is just a string in the layout.
class Label : public QLabel, public Control {
public:
    explicit Label(const QString& name, const QString& text = {}, QColor color = {});

    Event<> on_click;

    void set_text(const QString& text) { setText(text); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

/// A quiet line of advice beside a field or list.
QLabel* note(const QString& text);
/// The title of a part of a page.
QLabel* heading(const QString& text);

}  // namespace ui
