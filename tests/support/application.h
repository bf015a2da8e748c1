#pragma once

#include <QApplication>
#include <memory>

namespace test {

/// The application of a test or benchmark: the suite's look on an offscreen display of 1366 × 768.
std::unique_ptr<QApplication> make_application(int& argc, char** argv);

}  // namespace test
