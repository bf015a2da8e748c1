#include "platform/system/terminal.h"

#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <string>

namespace sys {
namespace {

QString read_line() {
    std::string line;
    std::getline(std::cin, line);
    if (line.ends_with('\r')) line.pop_back();
    return QString::fromStdString(line);
}

}  // namespace

QString read_secret(const QString& prompt) {
    termios visible{};
    if (tcgetattr(STDIN_FILENO, &visible) != 0) return read_line();

    termios hidden = visible;
    hidden.c_lflag = (hidden.c_lflag & ~ECHO) | ECHONL;
    tcsetattr(STDIN_FILENO, TCSANOW, &hidden);
    std::cerr << prompt.toStdString();
    const QString secret = read_line();
    tcsetattr(STDIN_FILENO, TCSANOW, &visible);
    return secret;
}

bool input_is_terminal() {
    return isatty(STDIN_FILENO) == 1;
}

bool errors_are_read() {
    return isatty(STDERR_FILENO) == 1;
}

bool output_is_terminal() {
    return isatty(STDOUT_FILENO) == 1;
}

}  // namespace sys
