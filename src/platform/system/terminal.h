#pragma once

#include <QString>

namespace sys {

/// The next line of standard input. At a terminal it is asked for with the prompt, and not shown as it is typed.
QString read_secret(const QString& prompt);

/// Whether standard input is typed by somebody, rather than piped in.
bool input_is_terminal();
/// Whether standard output is read on a terminal, rather than written to a file or a pipe.
bool output_is_terminal();

/// Whether what is written to standard error reaches a terminal that somebody reads, rather than a log.
bool errors_are_read();

}  // namespace sys
