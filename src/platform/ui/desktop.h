#pragma once

#include <QApplication>
#include <memory>

namespace ui {

/// The application of a program with windows. Without a desktop to show them on, as from a text console or over ssh,
/// it says so on standard error and ends the process with 1, where Qt would abort.
std::unique_ptr<QApplication> open_desktop(int& argc, char** argv);

}  // namespace ui
